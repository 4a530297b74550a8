/*
 * Assembles the player's car and hands back pointers to the parts that other code works with.
 * Bumpers and lamps are first described as plain lists of Piece values in the car's frame;
 * BuildVariant then turns each list into a group of objects. Every variant is built, and at most
 * the first of each kind starts shown. Doors, bonnet and boot hang on hinge objects, with their
 * meshes shifted back so that they fit the body when closed.
 */
#include "scenes/player_car_builder.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/nav_obstacle.h"
#include "scenes/car_body_mesh.h"
#include "scenes/car_part_mesh.h"
#include "scenes/car_wheel_mesh.h"
#include "scenes/gate_swing.h"
#include "scenes/scene_pieces.h"

namespace kerbside {

namespace {

// In the car's frame: origin at the middle of the lower body, +z forward, +x right. The body's
// mesh keeps inside the collider.
constexpr Vec3 kColliderSize{1.8f, 1.15f, 4.2f};
// With a height of 1.15 the box runs from y = -0.325 to 0.825. The space under it is left to the
// wheels.
constexpr Vec3 kColliderCenter{0, 0.25f, 0};
constexpr float kWheelRadius = kCarWheelRadius, kWheelWidth = kCarWheelWidth;
constexpr float kWheelX = 0.8f, kWheelZ = 1.3f;
// The car's origin is kCarRideHeight above the ground and a wheel's centre one radius above it, so
// the difference puts the tyres exactly on the ground.
constexpr float kWheelY = kWheelRadius - kCarRideHeight;

// What a piece is made of, without naming a material, so the lists need no CarMaterials;
// MaterialFor looks it up. A new entry needs a case there, or it is drawn as trim.
enum class Look { Paint, Trim, Chrome, Carbon, Glass, Headlamp, Xenon, Amber, Tail, Fog };

// The variant lists fill this by position, so the order of the fields matters. `look`, `position`
// and `size` are given in every list; the rest may be left out for a plain box.
struct Piece {
    Look look;
    Vec3 position;
    Vec3 size;
    MeshShape shape = MeshShape::Box;
    Quat rotation = {};
    float corner = 0;  // above 0, a box with its upright edges rounded this much
};

// A short cylinder lying along z: round lamps and exhaust tips.
const Quat kAlongZ = Quat::AngleAxis(90, Vec3::Right());

// A cylinder stands along y, so its depth goes in the middle of the size, and kAlongZ then lays it
// down to face forward.
Piece Round(Look look, Vec3 position, float diameter, float depth) {
    return {look, position, {diameter, depth, diameter}, MeshShape::Cylinder, kAlongZ};
}

// The Custom shape is the sign for BuildVariant to make a rounded mesh from `size` and `corner`.
Piece Rounded(Look look, Vec3 position, Vec3 size, float corner) {
    return {look, position, size, MeshShape::Custom, {}, corner};
}

// The same piece at the other end of the car.
Piece AtTail(Piece p) {
    // Only the position is mirrored. Size and rotation stay, which suits pieces that look the same
    // from front and back.
    p.position.z = -p.position.z;
    return p;
}

// Mirrors the position across the car's middle, not the rotation. A piece at x = 0 would come out
// twice in the same place.
std::vector<Piece> Both(const Piece& p) {
    Piece mirrored = p;
    mirrored.position.x = -p.position.x;
    return {p, mirrored};
}

std::vector<Piece> Join(std::vector<Piece> a, const std::vector<Piece>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The bumpers' bars sit against the nose (z = 2) and wrap round its corners.
Piece Bar(Look look, float y, float height, float depth, float width = 1.78f) {
    // The back face is sunk 4 cm into the nose so no gap shows: with the nose at 2, a depth of
    // 0.22 spans 1.96 to 2.18. The corner is held to half the depth, since two corners have to fit
    // into it.
    return Rounded(look, {0, y, kCarNoseZ + depth / 2 - 0.04f}, {width, height, depth}, std::min(0.12f, depth / 2));
}

// Each variant is a different model, fitted at the nose, the tail or the lamps.
std::vector<Piece> FrontBumper(int variant) {
    // Trim on a bar has its z written out, so it must move when the bar's depth changes. In case 1
    // the bar ends at 2.18 and the strip is centred there, half of it standing out. Numbers
    // outside 1 to 6 get the default, so the list is never empty.
    switch (variant) {
        case 1:
            return {Bar(Look::Paint, -0.14f, 0.24f, 0.22f, 1.76f),
                    Rounded(Look::Trim, {0, -0.13f, 2.18f}, {0.9f, 0.08f, 0.03f}, 0.012f)};
        case 2:
            return {Bar(Look::Trim, -0.13f, 0.28f, 0.24f),
                    Rounded(Look::Chrome, {0, -0.03f, 2.2f}, {1.5f, 0.035f, 0.03f}, 0.015f)};
        case 3:
            return {Bar(Look::Chrome, -0.07f, 0.1f, 0.2f), Bar(Look::Trim, -0.2f, 0.14f, 0.16f, 1.6f)};
        // The lip reaches z = 2.29, 7 cm beyond the bar, and overlaps the bar's lower edge by 5 mm
        // so the two look joined.
        case 4:
            return Join({Bar(Look::Paint, -0.14f, 0.27f, 0.26f),
                         Rounded(Look::Carbon, {0, -0.285f, 2.14f}, {1.82f, 0.03f, 0.3f}, 0.1f)},
                        Both(Rounded(Look::Trim, {0.6f, -0.14f, 2.22f}, {0.3f, 0.12f, 0.03f}, 0.015f)));
        // A corner of 0.025 on uprights 0.05 thick makes them round posts; they end just inside
        // the cross tube.
        case 5:  // bull bar
            return Join({Bar(Look::Trim, -0.16f, 0.22f, 0.18f, 1.76f),
                         Rounded(Look::Chrome, {0, 0.25f, 2.28f}, {1.0f, 0.05f, 0.05f}, 0.025f)},
                        Both(Rounded(Look::Chrome, {0.45f, 0.03f, 2.28f}, {0.05f, 0.46f, 0.05f}, 0.025f)));
        case 6:  // rally, with fog lamps
            return Join({Bar(Look::Trim, -0.12f, 0.3f, 0.22f, 1.8f)},
                        Both(Round(Look::Fog, {0.55f, -0.12f, 2.19f}, 0.16f, 0.04f)));
        default:  // racing splitter and canards
            return Join({Bar(Look::Carbon, -0.15f, 0.26f, 0.24f, 1.8f),
                         Rounded(Look::Carbon, {0, -0.29f, 2.18f}, {1.9f, 0.03f, 0.36f}, 0.12f)},
                        Both({Look::Carbon, {0.88f, -0.06f, 2.12f}, {0.12f, 0.02f, 0.16f}}));
    }
}

// The bars are those of the front, moved by AtTail; the other pieces are written directly with
// negative z, so they must not go through AtTail as well.
std::vector<Piece> BackBumper(int variant) {
    // Takes a signed x and makes a single tip, so one-sided exhausts are possible.
    auto exhaust = [](float x) { return Round(Look::Chrome, {x, -0.24f, -2.17f}, 0.09f, 0.14f); };
    // The default width repeats Bar's; change both together to keep the front and back bars alike.
    auto bar = [](Look look, float y, float height, float depth, float width = 1.78f) {
        return AtTail(Bar(look, y, height, depth, width));
    };
    switch (variant) {
        case 1:
            return {bar(Look::Paint, -0.14f, 0.24f, 0.22f, 1.76f), exhaust(0.55f)};
        case 2:
            return {bar(Look::Trim, -0.13f, 0.28f, 0.24f), exhaust(0.45f), exhaust(0.6f)};
        case 3:
            return {bar(Look::Chrome, -0.07f, 0.1f, 0.2f), bar(Look::Trim, -0.2f, 0.14f, 0.16f, 1.6f)};
        case 4:  // diffuser with centre tips
            return {bar(Look::Paint, -0.14f, 0.27f, 0.26f),
                    Rounded(Look::Carbon, {0, -0.265f, -2.14f}, {1.4f, 0.08f, 0.3f}, 0.04f), exhaust(-0.12f),
                    exhaust(0.12f)};
        // The ball sits at the rear end of the shank and is sunk 3 cm into it.
        case 5:  // tow hitch
            return {bar(Look::Trim, -0.16f, 0.22f, 0.18f, 1.76f),
                    {Look::Chrome, {0, -0.25f, -2.25f}, {0.1f, 0.08f, 0.25f}},
                    {Look::Chrome, {0, -0.19f, -2.37f}, {0.1f, 0.1f, 0.1f}, MeshShape::Sphere}};
        // The flaps hang 0.44 behind the rear axle at z = -1.3.
        case 6:  // rally mud flaps
            return Join({bar(Look::Trim, -0.12f, 0.32f, 0.22f, 1.8f)},
                        Both({Look::Trim, {0.8f, -0.42f, -1.74f}, {0.3f, 0.3f, 0.02f}}));
        default:  // racing fins and quad tips
            return Join(Join({bar(Look::Carbon, -0.15f, 0.26f, 0.24f, 1.8f)},
                             Both({Look::Carbon, {0.3f, -0.27f, -2.18f}, {0.02f, 0.12f, 0.3f}})),
                        {exhaust(-0.7f), exhaust(-0.58f), exhaust(0.58f), exhaust(0.7f)});
    }
}

// Lamps sit on the flat of the nose and the tail, above the bumpers.
std::vector<Piece> LightSet(int variant) {
    // Half of a lamp's 0.03 depth in front of the nose, so its back face lies flush on it. Tail
    // lamps use the same value and are flipped by AtTail, which relies on the tail being as far
    // from the origin as the nose.
    constexpr float front = kCarNoseZ + 0.015f, y = 0.07f, tailY = 0.11f;
    const std::vector<Piece> tails =
        Both(AtTail(Rounded(Look::Tail, {0.62f, tailY, front}, {0.32f, 0.11f, 0.03f}, 0.03f)));
    const std::vector<Piece> headlamps = Both(Rounded(Look::Headlamp, {0.6f, y, front}, {0.34f, 0.12f, 0.03f}, 0.03f));
    switch (variant) {
        case 1:
            return Join(headlamps, tails);
        case 2:  // twin round lamps
            return Join(Join(Both(Round(Look::Headlamp, {0.48f, y, front}, 0.14f, 0.03f)),
                             Both(Round(Look::Headlamp, {0.7f, y, front}, 0.14f, 0.03f))),
                        Both(AtTail(Round(Look::Tail, {0.62f, tailY, front}, 0.15f, 0.03f))));
        case 3:  // slim strips, a full-width tail bar
            return Join(Both(Rounded(Look::Headlamp, {0.55f, y + 0.04f, front}, {0.5f, 0.045f, 0.03f}, 0.02f)),
                        {AtTail(Rounded(Look::Tail, {0, tailY + 0.02f, front}, {1.5f, 0.05f, 0.03f}, 0.02f))});
        case 4:
            return Join(Both(Rounded(Look::Xenon, {0.6f, y, front}, {0.36f, 0.11f, 0.03f}, 0.05f)), tails);
        case 5:  // amber retro with indicators
            return Join(Join(Both(Rounded(Look::Amber, {0.56f, y, front}, {0.28f, 0.13f, 0.03f}, 0.02f)),
                             Both(Rounded(Look::Amber, {0.77f, y - 0.03f, front}, {0.08f, 0.05f, 0.03f}, 0.01f))),
                        Both(AtTail(Rounded(Look::Tail, {0.62f, tailY, front}, {0.2f, 0.2f, 0.03f}, 0.09f))));
        // The pod's front face is at z = 1.87; the thin lamp starts there, so it shows in front of
        // the paint.
        case 6:  // pop-up pods on the bonnet
            return Join(Join(Both(Rounded(Look::Paint, {0.6f, 0.28f, 1.72f}, {0.34f, 0.08f, 0.3f}, 0.03f)),
                             Both({Look::Headlamp, {0.6f, 0.28f, 1.875f}, {0.28f, 0.055f, 0.01f}})),
                        tails);
        // The bar's front is at z = 0.02, where the lamp strips begin. The feet reach 1 cm up into
        // the bar, so it doesn't seem to float.
        default:  // roof light bar
            return Join(Join(headlamps,
                             Join({Rounded(Look::Trim, {0, 0.835f, -0.05f}, {1.2f, 0.08f, 0.14f}, 0.04f)},
                                  Join(Both({Look::Xenon, {0.3f, 0.835f, 0.025f}, {0.4f, 0.05f, 0.01f}}),
                                       Both({Look::Trim, {0.5f, 0.785f, -0.05f}, {0.06f, 0.04f, 0.1f}})))),
                        tails);
    }
}

std::shared_ptr<Material> MaterialFor(const CarMaterials& m, Look look) {
    switch (look) {
        case Look::Paint:
            return m.paint;
        case Look::Trim:
            return m.trim;
        case Look::Chrome:
            return m.chrome;
        case Look::Carbon:
            return m.carbon;
        case Look::Glass:
            return m.glass;
        case Look::Headlamp:
            return m.headlamp;
        case Look::Xenon:
            return m.xenonLamp;
        case Look::Amber:
            return m.amberLamp;
        case Look::Tail:
            return m.tailLamp;
        case Look::Fog:
            return m.fogLamp;
    }
    // Reached only by a value that has no case above.
    return m.trim;
}

// Makes one group per variant, so a whole bumper or lamp set is switched by its one object.
// Positions need no conversion, as the group sits at the car's origin.
SceneObject& BuildVariant(Engine& engine, SceneObject& car, const CarMaterials& m, const std::string& name,
                          const std::vector<Piece>& pieces, bool fitted) {
    SceneObject& variant = engine.CreateObject(name, &car);
    for (const Piece& p : pieces) {
        bool rounded = p.shape == MeshShape::Custom;
        // A rounded mesh already has its final size, so its scale stays 1; scaling it too would
        // apply the size twice and distort the corners.
        SceneObject& piece = MakePiece(engine, &variant, "Piece", p.shape, p.position, rounded ? Vec3{1, 1, 1} : p.size,
                                       MaterialFor(m, p.look), p.rotation);
        if (rounded) piece.GetComponent<MeshRenderer>()->mesh = RoundedBoxMesh(p.size, p.corner);
    }
    variant.SetActive(fitted);
    return variant;
}

struct GateLayout {
    const char* name;
    const char* flag;  // holds it open
    Vec3 axis;
    // The sign sets the direction. A positive turn about up carries the rear edge of a left door
    // towards -x, which is outwards; the right doors need the opposite sign.
    float openDegrees;
};

// In CarBody().gates' order. The doors hinge at their front edge and swing out; the bonnet and
// the boot lift.
const GateLayout kGates[6] = {
    {"LeftFrontDoor", "IsGateLeft", Vec3::Up(), 65}, {"LeftBackDoor", "IsGateLeft", Vec3::Up(), 65},
    {"Door", "IsGateRight", Vec3::Up(), -65},        {"RightBackDoor", "IsGateRight", Vec3::Up(), -65},
    {"Bonnet", "IsBonut", Vec3::Right(), -40},       {"Boot", "IsBack", Vec3::Right(), 45},
};

// A piece drawing a mesh made in the car's frame, under `parent` which sits at `parentAt` in it.
SceneObject& MakeBodyPiece(Engine& engine, SceneObject& parent, Vec3 parentAt, const char* name,
                           std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material) {
    // Taking away the parent's position leaves the mesh where it was made. Under a hinge at (1, 0,
    // 2) the piece sits at (-1, 0, -2), so the parts line up when closed and still turn about the
    // hinge.
    SceneObject& piece = MakePiece(engine, &parent, name, MeshShape::Custom, -parentAt, {1, 1, 1}, std::move(material));
    piece.GetComponent<MeshRenderer>()->mesh = std::move(mesh);
    return piece;
}

// A door mirror at the front of the door's window: a stalk, a housing and its glass.
void AddMirror(Engine& engine, SceneObject& door, Vec3 hinge, const CarMaterials& m) {
    const float side = hinge.x < 0 ? -1.0f : 1.0f;
    // Found on the body in the car's frame, then made relative to the hinge, so the mirror swings
    // with the door.
    const Vec3 root = CarBodySurface(0.70f, side * body_around::kBelt);
    SceneObject& mirror = MakeGroup(engine, &door, "Mirror", root - hinge);
    MakePiece(engine, &mirror, "Stalk", MeshShape::Box, {side * 0.05f, 0.04f, 0}, {0.1f, 0.03f, 0.05f}, m.trim);
    MakePiece(engine, &mirror, "Housing", MeshShape::Box, {side * 0.13f, 0.06f, 0}, {0.13f, 0.085f, 0.07f}, m.trim);
    // The housing ends at z = -0.035, so the glass stands just behind it, facing the driver.
    MakePiece(engine, &mirror, "Glass", MeshShape::Box, {side * 0.13f, 0.06f, -0.037f}, {0.11f, 0.065f, 0.006f},
              m.chrome);
}

// The object itself sits at the hinge, so turning it swings whatever hangs below. Animator and
// GateSwing get the same flag name from the table, and both left doors share one flag, as do both
// right doors.
SceneObject& BuildGate(Engine& engine, SceneObject& car, const CarMaterials& m, const GateLayout& gate,
                       const CarGateMeshes& shape) {
    SceneObject& hinge = MakeGroup(engine, &car, gate.name, shape.hinge);
    auto& animator = hinge.AddComponent<Animator>();
    animator.SetBool(gate.flag, false);
    // Just the right front door carries this second flag. Building a string compares the text, not
    // the pointers.
    if (std::string(gate.name) == "Door") animator.SetBool("IsDoorOpen", false);
    auto& swing = hinge.AddComponent<GateSwing>();
    swing.flag = gate.flag;
    swing.axis = gate.axis;
    swing.openDegrees = gate.openDegrees;
    MakeBodyPiece(engine, hinge, shape.hinge, "Panel", shape.panel, m.paint);
    // The door's window swings with it; the cabin's own glass stays behind it.
    if (shape.window) MakeBodyPiece(engine, hinge, shape.hinge, "Window", shape.window, m.glass);
    return hinge;
}

}  // namespace

// Parts are made in an order others rely on: materials before anything drawn, and gates before the
// mirrors that hang on them. Without `fitFirstParts` no bumper or lamp set is shown, so the caller
// has to switch one on.
PlayerCarParts BuildPlayerCar(Engine& engine, Vec3 position, float yawDegrees, bool kinematic,
                              bool fitFirstParts) {
    PlayerCarParts parts;
    parts.materials = MakeCarMaterials();
    const CarMaterials& m = parts.materials;

    SceneObject& car = engine.CreateObject("PlayerCar");
    parts.car = &car;
    car.SetTag("Player");
    car.localPosition = position;
    car.localRotation = Yaw(yawDegrees);
    const CarBodyMeshes& shape = CarBody();
    auto& body = car.AddComponent<MeshRenderer>();
    body.shape = MeshShape::Custom;
    body.mesh = shape.body;
    body.material = m.paint;
    parts.body = &car.AddComponent<RigidBody>();
    parts.body->kinematic = kinematic;
    parts.body->mass = kCarMass;
    parts.collider = &AddSolid(car, kColliderSize, kColliderCenter);
    // Walkers wait for the car and keep out of its body.
    car.AddComponent<NavObstacle>();
    parts.controller = &car.AddComponent<CarController>();

    MakeBodyPiece(engine, car, {}, "Cabin", shape.glass, m.glass);
    MakeBodyPiece(engine, car, {}, "Openings", shape.openings, m.trim);
    MakePiece(engine, &car, "Grille", MeshShape::Box, {0, 0.07f, kCarNoseZ + 0.008f}, {0.5f, 0.09f, 0.016f}, m.trim);

    // Names and spots run in step, and parts.wheels keeps the same order: front left, front right,
    // rear left, rear right, with left at -x.
    const char* wheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const Vec3 wheelSpots[4] = {{-kWheelX, kWheelY, kWheelZ},
                                {kWheelX, kWheelY, kWheelZ},
                                {-kWheelX, kWheelY, -kWheelZ},
                                {kWheelX, kWheelY, -kWheelZ}};
    for (int i = 0; i < 4; ++i) {
        // The width comes first because the axle lies along x; the two diameters follow.
        SceneObject& wheel = MakePiece(engine, &car, wheelNames[i], MeshShape::Wheel, wheelSpots[i],
                                       {kWheelWidth, 2 * kWheelRadius, 2 * kWheelRadius}, m.tyre);
        // A mesh, not a wheel shape: the vehicle package takes every wheel-shaped child for a wheel.
        MakeBodyPiece(engine, wheel, {}, "Rim", CarRimMesh(), m.chrome);
        parts.wheels[size_t(i)] = &wheel;
    }

    for (int v = 1; v <= kCarPartVariants; ++v) {
        // Variants are named from 1 but stored from 0, so "FrontBumper1" is frontBumpers[0].
        size_t i = size_t(v - 1);
        std::string n = std::to_string(v);
        bool fitted = fitFirstParts && v == 1;
        parts.frontBumpers[i] = &BuildVariant(engine, car, m, "FrontBumper" + n, FrontBumper(v), fitted);
        parts.backBumpers[i] = &BuildVariant(engine, car, m, "BackBumper" + n, BackBumper(v), fitted);
        parts.lights[i] = &BuildVariant(engine, car, m, "Light" + n, LightSet(v), fitted);
    }

    // kGates and shape.gates are matched by index alone; reordering one of them would put a panel
    // on another gate's hinge and flag.
    for (size_t i = 0; i < std::size(kGates); ++i)
        parts.gates[i] = &BuildGate(engine, car, m, kGates[i], shape.gates[i]);
    // Index 2 is "Door", the right front door, and must follow any change to the table's order.
    parts.door = parts.gates[2];
    // 0 and 2 are the two front doors.
    for (size_t front : {0u, 2u}) AddMirror(engine, *parts.gates[front], shape.gates[front].hinge, m);

    // A spot light, off until the player switches it on.
    SceneObject& headLight = MakeGroup(engine, &car, "HeadLight", {0, 0.1f, 2.15f}, Quat::Euler(8, 0, 0));
    // The 8 degree pitch tips the beam down towards the road ahead. The lamp is switched through
    // its object, not through this component.
    auto& beam = headLight.AddComponent<Light>();
    beam.kind = Light::Kind::Spot;
    beam.color = {1, 0.97f, 0.88f, 1};
    beam.intensity = 2.5f;
    beam.range = 45;
    beam.spotAngle = 70;
    headLight.SetActive(false);

    parts.passengerSeat = &MakeGroup(engine, &car, "PassengerSeat", {0.4f, 0.05f, 0.2f});
    return parts;
}

}  // namespace kerbside
