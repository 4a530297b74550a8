#include "scenes/player_car_builder.h"

#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "scenes/car_body_mesh.h"
#include "scenes/car_wheel_mesh.h"
#include "scenes/gate_swing.h"
#include "scenes/scene_pieces.h"

namespace kerbside {

namespace {

// In the car's frame: origin at the middle of the lower body, +z forward, +x right. The body's
// mesh keeps inside the collider.
constexpr Vec3 kColliderSize{1.8f, 1.15f, 4.2f};
constexpr Vec3 kColliderCenter{0, 0.25f, 0};
constexpr float kWheelRadius = kCarWheelRadius, kWheelWidth = kCarWheelWidth;
constexpr float kWheelX = 0.8f, kWheelZ = 1.3f;
constexpr float kWheelY = kWheelRadius - kCarRideHeight;

enum class Look { Paint, Trim, Chrome, Carbon, Glass, Headlamp, Xenon, Amber, Tail, Fog };

struct Piece {
    Look look;
    Vec3 position;
    Vec3 size;
    MeshShape shape = MeshShape::Box;
    Quat rotation = {};
};

// A short cylinder lying along z: round lamps and exhaust tips.
const Quat kAlongZ = Quat::AngleAxis(90, Vec3::Right());

Piece Round(Look look, Vec3 position, float diameter, float depth) {
    return {look, position, {diameter, depth, diameter}, MeshShape::Cylinder, kAlongZ};
}

// Each variant is a different model, fitted at the nose, the tail or the lamps.
std::vector<Piece> FrontBumper(int variant) {
    switch (variant) {
        case 1:
            return {{Look::Paint, {0, -0.14f, 2.1f}, {1.8f, 0.26f, 0.2f}},
                    {Look::Trim, {0, -0.1f, 2.21f}, {1.0f, 0.1f, 0.04f}}};
        case 2:
            return {{Look::Trim, {0, -0.13f, 2.12f}, {1.82f, 0.3f, 0.24f}},
                    {Look::Chrome, {0, -0.02f, 2.25f}, {1.6f, 0.04f, 0.04f}}};
        case 3:
            return {{Look::Chrome, {0, -0.08f, 2.14f}, {1.84f, 0.12f, 0.16f}},
                    {Look::Trim, {0, -0.22f, 2.1f}, {1.6f, 0.16f, 0.14f}}};
        case 4:
            return {{Look::Paint, {0, -0.14f, 2.13f}, {1.82f, 0.28f, 0.26f}},
                    {Look::Carbon, {0, -0.29f, 2.2f}, {1.9f, 0.03f, 0.3f}},
                    {Look::Trim, {-0.6f, -0.14f, 2.27f}, {0.3f, 0.12f, 0.04f}},
                    {Look::Trim, {0.6f, -0.14f, 2.27f}, {0.3f, 0.12f, 0.04f}}};
        case 5:  // bull bar
            return {{Look::Trim, {0, -0.16f, 2.1f}, {1.8f, 0.22f, 0.18f}},
                    {Look::Chrome, {-0.45f, 0.05f, 2.3f}, {0.06f, 0.5f, 0.06f}},
                    {Look::Chrome, {0.45f, 0.05f, 2.3f}, {0.06f, 0.5f, 0.06f}},
                    {Look::Chrome, {0, 0.28f, 2.3f}, {1.1f, 0.06f, 0.06f}}};
        case 6:  // rally, with fog lamps
            return {{Look::Trim, {0, -0.12f, 2.12f}, {1.84f, 0.32f, 0.22f}},
                    Round(Look::Fog, {-0.55f, -0.12f, 2.24f}, 0.16f, 0.04f),
                    Round(Look::Fog, {0.55f, -0.12f, 2.24f}, 0.16f, 0.04f)};
        default:  // racing splitter and canards
            return {{Look::Carbon, {0, -0.15f, 2.12f}, {1.86f, 0.26f, 0.24f}},
                    {Look::Carbon, {0, -0.29f, 2.25f}, {2.0f, 0.03f, 0.4f}},
                    {Look::Carbon, {-0.92f, -0.05f, 2.1f}, {0.12f, 0.02f, 0.2f}},
                    {Look::Carbon, {0.92f, -0.05f, 2.1f}, {0.12f, 0.02f, 0.2f}}};
    }
}

std::vector<Piece> BackBumper(int variant) {
    auto exhaust = [](float x) { return Round(Look::Chrome, {x, -0.24f, -2.22f}, 0.09f, 0.16f); };
    switch (variant) {
        case 1:
            return {{Look::Paint, {0, -0.14f, -2.1f}, {1.8f, 0.26f, 0.2f}}, exhaust(0.55f)};
        case 2:
            return {{Look::Trim, {0, -0.13f, -2.12f}, {1.82f, 0.3f, 0.24f}}, exhaust(0.45f), exhaust(0.6f)};
        case 3:
            return {{Look::Chrome, {0, -0.08f, -2.14f}, {1.84f, 0.12f, 0.16f}},
                    {Look::Trim, {0, -0.22f, -2.1f}, {1.6f, 0.16f, 0.14f}}};
        case 4:  // diffuser with centre tips
            return {{Look::Paint, {0, -0.14f, -2.13f}, {1.82f, 0.28f, 0.26f}},
                    {Look::Carbon, {0, -0.27f, -2.18f}, {1.4f, 0.1f, 0.3f}},
                    exhaust(-0.12f),
                    exhaust(0.12f)};
        case 5:  // tow hitch
            return {{Look::Trim, {0, -0.16f, -2.1f}, {1.8f, 0.22f, 0.18f}},
                    {Look::Chrome, {0, -0.25f, -2.3f}, {0.1f, 0.08f, 0.25f}},
                    {Look::Chrome, {0, -0.19f, -2.42f}, {0.1f, 0.1f, 0.1f}, MeshShape::Sphere}};
        case 6:  // rally mud flaps
            return {{Look::Trim, {0, -0.12f, -2.12f}, {1.84f, 0.32f, 0.22f}},
                    {Look::Trim, {-0.8f, -0.4f, -1.72f}, {0.3f, 0.3f, 0.02f}},
                    {Look::Trim, {0.8f, -0.4f, -1.72f}, {0.3f, 0.3f, 0.02f}}};
        default:  // racing fins and quad tips
            return {{Look::Carbon, {0, -0.15f, -2.12f}, {1.86f, 0.26f, 0.24f}},
                    {Look::Carbon, {-0.3f, -0.27f, -2.2f}, {0.02f, 0.12f, 0.34f}},
                    {Look::Carbon, {0.3f, -0.27f, -2.2f}, {0.02f, 0.12f, 0.34f}},
                    exhaust(-0.7f),
                    exhaust(-0.58f),
                    exhaust(0.58f),
                    exhaust(0.7f)};
    }
}

std::vector<Piece> LightSet(int variant) {
    constexpr float front = 2.06f, back = -2.06f, y = 0.13f;
    auto pair = [](Piece p) {
        Piece mirrored = p;
        mirrored.position.x = -p.position.x;
        return std::vector<Piece>{p, mirrored};
    };
    auto join = [](std::vector<Piece> a, const std::vector<Piece>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<Piece> tails = pair({Look::Tail, {0.65f, y, back}, {0.3f, 0.12f, 0.04f}});
    switch (variant) {
        case 1:
            return join(pair({Look::Headlamp, {0.6f, y, front}, {0.36f, 0.14f, 0.04f}}), tails);
        case 2:  // twin round lamps
            return join(join(pair(Round(Look::Headlamp, {0.5f, y, front}, 0.16f, 0.04f)),
                             pair(Round(Look::Headlamp, {0.72f, y, front}, 0.16f, 0.04f))),
                        pair(Round(Look::Tail, {0.65f, y, back}, 0.16f, 0.04f)));
        case 3:  // slim strips, a full-width tail bar
            return join(pair({Look::Headlamp, {0.55f, y + 0.04f, front}, {0.5f, 0.05f, 0.04f}}),
                        {{Look::Tail, {0, y + 0.02f, back}, {1.5f, 0.05f, 0.04f}}});
        case 4:
            return join(pair({Look::Xenon, {0.6f, y, front}, {0.38f, 0.12f, 0.04f}}), tails);
        case 5:  // amber retro with indicators
            return join(join(pair({Look::Amber, {0.58f, y, front}, {0.3f, 0.16f, 0.04f}}),
                             pair({Look::Amber, {0.82f, y - 0.1f, front}, {0.1f, 0.06f, 0.04f}})),
                        pair({Look::Tail, {0.65f, y, back}, {0.22f, 0.22f, 0.04f}}));
        case 6:  // pop-up pods on the bonnet
            return join(join(pair({Look::Paint, {0.6f, 0.34f, 1.85f}, {0.36f, 0.1f, 0.3f}}),
                             pair({Look::Headlamp, {0.6f, 0.34f, 2.01f}, {0.3f, 0.07f, 0.02f}})),
                        tails);
        default:  // roof light bar
            return join(join(pair({Look::Headlamp, {0.6f, y, front}, {0.36f, 0.14f, 0.04f}}),
                             {{Look::Trim, {0, 0.88f, 0.45f}, {1.2f, 0.1f, 0.15f}},
                              {Look::Xenon, {-0.3f, 0.88f, 0.53f}, {0.4f, 0.06f, 0.02f}},
                              {Look::Xenon, {0.3f, 0.88f, 0.53f}, {0.4f, 0.06f, 0.02f}}}),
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
    return m.trim;
}

SceneObject& BuildVariant(Engine& engine, SceneObject& car, const CarMaterials& m, const std::string& name,
                          const std::vector<Piece>& pieces, bool fitted) {
    SceneObject& variant = engine.CreateObject(name, &car);
    for (const Piece& p : pieces)
        MakePiece(engine, &variant, "Piece", p.shape, p.position, p.size, MaterialFor(m, p.look), p.rotation);
    variant.SetActive(fitted);
    return variant;
}

struct GateLayout {
    const char* name;
    const char* flag;  // holds it open
    Vec3 axis;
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
    SceneObject& piece = MakePiece(engine, &parent, name, MeshShape::Custom, -parentAt, {1, 1, 1}, std::move(material));
    piece.GetComponent<MeshRenderer>()->mesh = std::move(mesh);
    return piece;
}

// A door mirror at the front of the door's window: a stalk, a housing and its glass.
void AddMirror(Engine& engine, SceneObject& door, Vec3 hinge, const CarMaterials& m) {
    const float side = hinge.x < 0 ? -1.0f : 1.0f;
    const Vec3 root = CarBodySurface(0.70f, side * body_around::kBelt);
    SceneObject& mirror = MakeGroup(engine, &door, "Mirror", root - hinge);
    MakePiece(engine, &mirror, "Stalk", MeshShape::Box, {side * 0.05f, 0.04f, 0}, {0.1f, 0.03f, 0.05f}, m.trim);
    MakePiece(engine, &mirror, "Housing", MeshShape::Box, {side * 0.13f, 0.06f, 0}, {0.13f, 0.085f, 0.07f}, m.trim);
    MakePiece(engine, &mirror, "Glass", MeshShape::Box, {side * 0.13f, 0.06f, -0.037f}, {0.11f, 0.065f, 0.006f},
              m.chrome);
}

SceneObject& BuildGate(Engine& engine, SceneObject& car, const CarMaterials& m, const GateLayout& gate,
                       const CarGateMeshes& shape) {
    SceneObject& hinge = MakeGroup(engine, &car, gate.name, shape.hinge);
    auto& animator = hinge.AddComponent<Animator>();
    animator.SetBool(gate.flag, false);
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
    parts.controller = &car.AddComponent<CarController>();

    MakeBodyPiece(engine, car, {}, "Cabin", shape.glass, m.glass);
    MakePiece(engine, &car, "Grille", MeshShape::Box, {0, 0.07f, kCarNoseZ + 0.008f}, {0.5f, 0.09f, 0.016f}, m.trim);

    const char* wheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const Vec3 wheelSpots[4] = {{-kWheelX, kWheelY, kWheelZ},
                                {kWheelX, kWheelY, kWheelZ},
                                {-kWheelX, kWheelY, -kWheelZ},
                                {kWheelX, kWheelY, -kWheelZ}};
    for (int i = 0; i < 4; ++i) {
        SceneObject& wheel = MakePiece(engine, &car, wheelNames[i], MeshShape::Wheel, wheelSpots[i],
                                       {kWheelWidth, 2 * kWheelRadius, 2 * kWheelRadius}, m.tyre);
        // A mesh, not a wheel shape: the vehicle package takes every wheel-shaped child for a wheel.
        MakeBodyPiece(engine, wheel, {}, "Rim", CarRimMesh(), m.chrome);
        parts.wheels[size_t(i)] = &wheel;
    }

    for (int v = 1; v <= kCarPartVariants; ++v) {
        size_t i = size_t(v - 1);
        std::string n = std::to_string(v);
        bool fitted = fitFirstParts && v == 1;
        parts.frontBumpers[i] = &BuildVariant(engine, car, m, "FrontBumper" + n, FrontBumper(v), fitted);
        parts.backBumpers[i] = &BuildVariant(engine, car, m, "BackBumper" + n, BackBumper(v), fitted);
        parts.lights[i] = &BuildVariant(engine, car, m, "Light" + n, LightSet(v), fitted);
    }

    for (size_t i = 0; i < std::size(kGates); ++i)
        parts.gates[i] = &BuildGate(engine, car, m, kGates[i], shape.gates[i]);
    parts.door = parts.gates[2];
    for (size_t front : {0u, 2u}) AddMirror(engine, *parts.gates[front], shape.gates[front].hinge, m);

    SceneObject& headLight = MakeGroup(engine, &car, "HeadLight", {0, 0.1f, 2.15f}, Quat::Euler(8, 0, 0));
    auto& beam = headLight.AddComponent<Light>();
    beam.kind = Light::Kind::Spot;
    beam.color = {1, 0.97f, 0.88f, 1};
    beam.intensity = 2.5f;
    beam.range = 45;
    beam.spotAngle = 70;
    headLight.SetActive(false);
    parts.headLight = &headLight;

    parts.passengerSeat = &MakeGroup(engine, &car, "PassengerSeat", {0.4f, 0.05f, 0.2f});
    return parts;
}

}  // namespace kerbside
