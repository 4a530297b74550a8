/*
 * Turns the city layout's lamps, trees, props and fire barrels into scene objects, each kind under
 * its own group below the city. The builders share one path: MakePiece stands a root piece on its
 * spot, which is tagged and given a solid, and MakeBreakaway then adds the sleeping body and blob
 * shadow. Root pieces are placed by their centre, half their height above the ground, and the
 * smaller parts hang from them at offsets from that centre. Only the fire barrels are handed back
 * to the caller.
 */
#include "scenes/street_furniture_builder.h"

#include <string>

#include "scenes/blob_shadow.h"
#include "scenes/city_layout.h"
#include "scenes/scene_pieces.h"
#include "scenes/tree_mesh.h"
#include "world/breakaway_prop.h"
#include "world/flicker_light.h"

namespace kerbside {

namespace {

// The post's centre, its solid, the arm and the head are all worked out from this height, so a
// change here moves them together.
constexpr float kLampHeight = 6;
constexpr float kLampReach = 1.8f;  // the arm over the road
constexpr float kTrunkHeight = 2.6f;
// Light enough to knock over, heavy enough that the car feels the knock.
constexpr float kLampMass = 90, kTreeMass = 120, kBenchMass = 40, kBinMass = 15, kHydrantMass = 50,
                kSignMass = 12, kConeMass = 12, kBarrelMass = 25, kFireBarrelMass = 40;
constexpr float kFireBarrelHeight = 0.9f;
constexpr Color kLampLight{1, 0.9f, 0.72f, 1};
// A steady lamp uses these as they are; a faulty one takes its flicker bounds as multiples of
// them.
constexpr float kLampIntensity = 1.4f, kLampRange = 16;

// A body that sleeps where it stands until a car knocks it over, and its blob shadow, which goes
// with it when it falls.
BreakawayProp& MakeBreakaway(Engine& engine, SceneObject& prop, float mass, Vec3 shadowSize, float groundY) {
    auto& body = prop.AddComponent<RigidBody>();
    body.mass = mass;
    body.startsAsleep = true;
    auto& breakaway = prop.AddComponent<BreakawayProp>();
    // The shadow lies at groundY, the foot of the prop, not at the prop's own centre. It is the
    // first entry in the list, and the returned reference lets a caller add more.
    breakaway.hideWhenDown.emplace_back(&AddBlobShadow(engine, prop, shadowSize, groundY));
    return breakaway;
}

void BuildLamp(Engine& engine, SceneObject& group, const StreetLamp& lamp, const WorldMaterials& m) {
    const Vec3 at = lamp.pose.position;
    SceneObject& post = MakePiece(engine, &group, "StreetLamp", MeshShape::Box, {at.x, at.y + kLampHeight / 2, at.z},
                                  {0.2f, kLampHeight, 0.2f}, m.lampPost, Yaw(lamp.pose.yawDegrees));
    post.SetTag("CityThing");
    AddSolid(post, {0.3f, kLampHeight, 0.3f});
    MakeBreakaway(engine, post, kLampMass, {0.8f, 0, 0.8f}, at.y);
    // Offsets count from the post's centre, 3 above the ground, so the arm sits at 3 + 2.9 = 5.9.
    // Centred at half its reach, it runs along the post's own z from 0 to 1.8, where the head is,
    // and the lamp's yaw decides which way that points.
    MakePiece(engine, &post, "Arm", MeshShape::Box, {0, kLampHeight / 2 - 0.1f, kLampReach / 2},
              {0.12f, 0.12f, kLampReach}, m.lampPost);
    SceneObject& head = MakePiece(engine, &post, "Lamp", MeshShape::Box,
                                  {0, kLampHeight / 2 - 0.25f, kLampReach}, {0.4f, 0.16f, 0.7f}, m.lampGlow);
    // A faulty lamp flickers only if it is also lit, since the flicker drives the light added
    // here.
    if (lamp.lit) {
        auto& light = head.AddComponent<Light>();
        light.kind = Light::Kind::Point;
        light.color = kLampLight;
        light.intensity = kLampIntensity;
        light.range = kLampRange;
        if (lamp.faulty) {
            // A tired tube: it dips and recovers around its own light, white to pale yellow.
            auto& flicker = head.AddComponent<FlickerLight>();
            // With the base values the intensity bounds come to 0.7 and 1.54, and the range bounds
            // to 12.8 and 16.
            flicker.minIntens = 0.5f * kLampIntensity;
            flicker.maxIntens = 1.1f * kLampIntensity;
            flicker.minRange = 0.8f * kLampRange;
            flicker.maxRange = kLampRange;
            flicker.col_Main = kLampLight;
            flicker.col_Blend1 = {1, 1, 1, 1};
            flicker.col_Blend2 = {1, 0.93f, 0.7f, 1};
            flicker.lampSpeed = 0.15f;
        }
    }
}

void BuildTree(Engine& engine, SceneObject& group, Vec3 spot, const WorldMaterials& m) {
    SceneObject& tree = MakePiece(engine, &group, "Tree", MeshShape::Cylinder,
                                  {spot.x, spot.y + kTrunkHeight / 2, spot.z}, {0.45f, kTrunkHeight, 0.45f}, m.trunk);
    tree.SetTag("CityThing");
    AddSolid(tree, {0.5f, kTrunkHeight, 0.5f});
    MakeBreakaway(engine, tree, kTreeMass, {3.6f, 0, 3.6f}, spot.y);
    // The crown's centre is 1.3 + 1.4 = 2.7 above the trunk's centre, or 4 above the ground. The
    // solid is sized to the trunk alone. A Custom shape gets its mesh from the assignment at the
    // end of this statement.
    MakePiece(engine, &tree, "Crown", MeshShape::Custom, {0, kTrunkHeight / 2 + 1.4f, 0}, {3.8f, 3.4f, 3.8f},
              m.leaves)
        .GetComponent<MeshRenderer>()
        ->mesh = TreeCrownMesh();
}

// The patch each prop darkens on the pavement: a little wider than its foot.
Vec3 PropShadowSize(PropKind kind) {
    switch (kind) {
        case PropKind::Bench:
            return {2.2f, 0, 0.9f};
        case PropKind::Bin:
            return {0.85f, 0, 0.85f};
        case PropKind::Hydrant:
            return {0.6f, 0, 0.6f};
        case PropKind::Sign:
            return {0.5f, 0, 0.5f};
        case PropKind::Cone:
            return {0.7f, 0, 0.7f};
        case PropKind::Barrel:
            break;
    }
    // Barrels leave the switch to reach this, and so would a kind that has no case of its own.
    return {1.0f, 0, 1.0f};
}

float PropMass(PropKind kind) {
    switch (kind) {
        case PropKind::Bench:
            return kBenchMass;
        case PropKind::Bin:
            return kBinMass;
        case PropKind::Hydrant:
            return kHydrantMass;
        case PropKind::Sign:
            return kSignMass;
        case PropKind::Cone:
            return kConeMass;
        case PropKind::Barrel:
            break;
    }
    return kBarrelMass;
}

// The root differs by kind, but each case must set it and give it a solid; the tag, mass and
// shadow are then added once for all kinds.
void BuildProp(Engine& engine, SceneObject& group, const Prop& prop, const WorldMaterials& m) {
    Vec3 at = prop.pose.position;
    Quat turn = Yaw(prop.pose.yawDegrees);
    SceneObject* root = nullptr;
    switch (prop.kind) {
        case PropKind::Bench:
            root = &MakePiece(engine, &group, "Bench", MeshShape::Box, {at.x, at.y + 0.45f, at.z},
                              {1.8f, 0.1f, 0.5f}, m.benchWood, turn);
            AddSolid(*root, {1.8f, 0.9f, 0.5f});
            MakePiece(engine, root, "Back", MeshShape::Box, {0, 0.3f, -0.22f}, {1.8f, 0.45f, 0.06f},
                      m.benchWood);
            // The legs are centred 0.45 - 0.22 = 0.23 above the ground and are 0.45 tall, so they
            // reach from just above the pavement into the seat.
            MakePiece(engine, root, "Legs", MeshShape::Box, {0, -0.22f, 0}, {1.6f, 0.45f, 0.08f}, m.metal);
            break;
        case PropKind::Bin:
            root = &MakePiece(engine, &group, "Bin", MeshShape::Box, {at.x, at.y + 0.5f, at.z},
                              {0.5f, 1.0f, 0.5f}, m.bin, turn);
            AddSolid(*root, {0.5f, 1.0f, 0.5f});
            break;
        case PropKind::Hydrant:
            root = &MakePiece(engine, &group, "Hydrant", MeshShape::Cylinder, {at.x, at.y + 0.4f, at.z},
                              {0.3f, 0.8f, 0.3f}, m.hydrant, turn);
            AddSolid(*root, {0.35f, 0.8f, 0.35f});
            break;
        case PropKind::Sign:
            root = &MakePiece(engine, &group, "Sign", MeshShape::Box, {at.x, at.y + 1.25f, at.z},
                              {0.08f, 2.5f, 0.08f}, m.lampPost, turn);
            AddSolid(*root, {0.2f, 2.5f, 0.2f});
            MakePiece(engine, root, "Face", MeshShape::Box, {0, 1.0f, 0.05f}, {0.7f, 0.7f, 0.04f},
                      m.signFace);
            break;
        case PropKind::Cone:
            root = &MakePiece(engine, &group, "Cone", MeshShape::Cylinder, {at.x, at.y + 0.35f, at.z},
                              {0.3f, 0.7f, 0.3f}, m.cone, turn);
            AddSolid(*root, {0.35f, 0.7f, 0.35f});
            // Centred 0.35 - 0.32 = 0.03 up and 0.06 thick, the foot rests on the ground.
            MakePiece(engine, root, "Foot", MeshShape::Box, {0, -0.32f, 0}, {0.45f, 0.06f, 0.45f}, m.cone);
            break;
        case PropKind::Barrel:
            root = &MakePiece(engine, &group, "Barrel", MeshShape::Cylinder, {at.x, at.y + 0.45f, at.z},
                              {0.6f, 0.9f, 0.6f}, m.barrel, turn);
            AddSolid(*root, {0.6f, 0.9f, 0.6f});
            break;
    }
    // The root is dereferenced without a check, so a new PropKind needs a case above or this is a
    // null pointer.
    root->SetTag("CityThing");
    MakeBreakaway(engine, *root, PropMass(prop.kind), PropShadowSize(prop.kind), at.y);
}

// A rusty barrel with a flame above its rim, lit by its flickering fire.
SceneObject& BuildFireBarrel(Engine& engine, SceneObject& group, int number, Vec3 at,
                             const WorldMaterials& m) {
    SceneObject& barrel =
        MakePiece(engine, &group, "FireBarrel" + std::to_string(number), MeshShape::Cylinder,
                  {at.x, at.y + kFireBarrelHeight / 2, at.z}, {0.6f, kFireBarrelHeight, 0.6f}, m.fireBarrel);
    barrel.SetTag("CityThing");
    AddSolid(barrel, {0.6f, kFireBarrelHeight, 0.6f});
    // This reference is used again after the flame and glow are made, so it relies on components
    // staying put while objects are added.
    BreakawayProp& breakaway = MakeBreakaway(engine, barrel, kFireBarrelMass, {1.0f, 0, 1.0f}, at.y);
    // Tipped over, it spills its fire and goes out.
    SceneObject& flame = MakePiece(engine, &barrel, "Flame", MeshShape::Sphere,
                                   {0, kFireBarrelHeight / 2 + 0.2f, 0}, {0.5f, 0.6f, 0.5f}, m.flame);
    // The glow hangs from the barrel, not from the flame, so each needs its own entry in
    // hideWhenDown. It sits 0.45 + 0.6 = 1.05 above the barrel's centre, 1.5 above the ground.
    SceneObject& glow = MakeGroup(engine, &barrel, "FireLight", {0, kFireBarrelHeight / 2 + 0.6f, 0});
    breakaway.hideWhenDown.emplace_back(&flame);
    breakaway.hideWhenDown.emplace_back(&glow);
    auto& light = glow.AddComponent<Light>();
    light.kind = Light::Kind::Point;
    light.color = {1, 0.55f, 0.15f, 1};
    // The starting intensity and range lie inside the flicker's bounds below, 1.1 to 2.6 and 5 to
    // 8.
    light.intensity = 1.8f;
    light.range = 7;
    // Quick and warm: orange to red, a fire's small range.
    auto& flicker = glow.AddComponent<FlickerLight>();
    flicker.lampSpeed = 0.06f;
    flicker.intens_Speed = 14;
    flicker.range_Speed = 14;
    flicker.col_Speed = 6;
    flicker.minIntens = 1.1f;
    flicker.maxIntens = 2.6f;
    flicker.minRange = 5;
    flicker.maxRange = 8;
    // Reads the light's colour back, so that must be set first.
    flicker.col_Main = light.color;
    flicker.col_Blend1 = {1, 0.6f, 0.1f, 1};
    flicker.col_Blend2 = {1, 0.18f, 0.04f, 1};
    return barrel;
}

}  // namespace

std::vector<SceneObject*> BuildStreetFurniture(Engine& engine, SceneObject& city, const WorldMaterials& m) {
    SceneObject& lamps = MakeGroup(engine, &city, "StreetLamps");
    for (const StreetLamp& lamp : StreetLamps()) BuildLamp(engine, lamps, lamp, m);
    SceneObject& trees = MakeGroup(engine, &city, "Trees");
    for (Vec3 spot : StreetTrees()) BuildTree(engine, trees, spot, m);
    SceneObject& props = MakeGroup(engine, &city, "Props");
    for (const Prop& prop : StreetProps()) BuildProp(engine, props, prop, m);
    SceneObject& fires = MakeGroup(engine, &city, "Fires");
    std::vector<SceneObject*> barrels;
    int number = 0;
    // The number goes up before each call, so names start at FireBarrel1 and follow the layout's
    // order, as does the returned list. Its plain pointers own nothing and are good only while the
    // barrels exist.
    for (Vec3 spot : FireBarrels()) barrels.push_back(&BuildFireBarrel(engine, fires, ++number, spot, m));
    return barrels;
}

}  // namespace kerbside
