/*
 * Builds the showroom: a closed, lit room centred on the origin, with a turntable in the middle
 * for the car. BuildGarage sets the scene's ambient light and sky, makes the materials, then
 * places slabs, trim, furniture and lamps under one room object. It returns the room and the
 * turntable, while the car itself is placed by the caller with GarageCarPose. Both functions use
 * the same turntable height, which keeps the car standing on the disc.
 */
#include "scenes/garage_builder.h"

#include "scenes/player_car_builder.h"
#include "scenes/scene_pieces.h"
#include "scenes/surface_textures.h"
#include "scenes/world_materials.h"

namespace kerbside {

namespace {

// Half sizes, measured from the origin to the inner faces: the room is 20 by 20 inside and 6 high,
// with the floor's top at 0.
constexpr float kRoomHalfWidth = 10, kRoomHalfDepth = 10, kRoomHeight = 6;
constexpr float kWallThickness = 0.3f;
constexpr float kTurntableHeight = 0.2f, kTurntableDiameter = 6.5f;
constexpr float kCarYaw = -35;  // three-quarter view from the cameras

// A box that is drawn and also solid, with one size for both so that they agree. Trim and lamps
// use MakePiece alone and are not solid.
void Slab(Engine& engine, SceneObject& room, const char* name, Vec3 at, Vec3 size,
          const std::shared_ptr<Material>& material) {
    SceneObject& slab = MakePiece(engine, &room, name, MeshShape::Box, at, size, material);
    AddSolid(slab, size);
}

// A spot light turned towards a target. The two points must differ, as their difference gives the
// direction. The car's lamps hang 6.4 to 7.1 away from it, well within the range of 16.
void Spot(Engine& engine, SceneObject& room, const char* name, Vec3 at, Vec3 target, float intensity) {
    SceneObject& lamp = MakeGroup(engine, &room, name, at, Quat::LookRotation(target - at));
    auto& light = lamp.AddComponent<Light>();
    light.kind = Light::Kind::Spot;
    light.color = {1, 0.97f, 0.92f, 1};
    light.intensity = intensity;
    light.range = 16;
    light.spotAngle = 50;
}

}  // namespace

// The floor's top is at 0, so the turntable's height plus the ride height puts the wheels on the
// disc.
Pose GarageCarPose() {
    return {{0, kTurntableHeight + kCarRideHeight, 0}, kCarYaw};
}

Garage BuildGarage(Engine& engine) {
    Garage garage;
    RenderSettings& render = engine.Render();
    // Soft all round, so the walls read; the spots on the car carry the showroom look. Lighting is
    // worked out per vertex, so big slabs take their light from the ambient more than the spots.
    render.ambientIntensity = 1.0f;
    render.ambientColor = {0.5f, 0.5f, 0.55f, 1};
    render.skyColor = {0.06f, 0.06f, 0.08f, 1};

    const GarageTextureSet& textures = GarageTextures();
    auto floor = MakeMaterial("GarageFloor", Color::FromBytes(88, 92, 100));
    floor->mainTexture = textures.floor;
    // Mapped by place in the world and not by the size of the piece, so the pattern keeps its
    // scale on slabs of any shape.
    floor->mapping = Material::Mapping::World;
    floor->textureScale = 2;
    auto wall = MakeMaterial("GarageWall", Color::FromBytes(158, 168, 184));
    wall->mainTexture = textures.wall;
    wall->mapping = Material::Mapping::World;
    wall->textureScale = 4;
    auto accent = MakeMaterial("GarageAccent", Color::FromBytes(220, 60, 40));
    auto metal = MakeMaterial("GarageMetal", Color::FromBytes(170, 174, 180));
    metal->mainTexture = textures.turntable;  // the cap's disc shows the whole square
    auto trim = MakeMaterial("GarageTrim", Color::FromBytes(40, 42, 46));
    auto panel = MakeGlowMaterial("CeilingPanel", Color::FromBytes(255, 250, 240), 0.9f);
    auto strip = MakeGlowMaterial("StripLight", Color::FromBytes(235, 245, 255), 1.0f);
    auto rubber = MakeMaterial("TyreStack", Color::FromBytes(30, 30, 32));

    SceneObject& room = engine.CreateObject("Garage");
    garage.room = &room;
    const float w = kRoomHalfWidth, d = kRoomHalfDepth, h = kRoomHeight, t = kWallThickness;
    // Separate slabs, so each wall shows its face to the inside of the room.
    Slab(engine, room, "Floor", {0, -t / 2, 0}, {2 * w, t, 2 * d}, floor);
    // Half the thickness is added outwards, so the inner faces lie exactly on the room's measures:
    // the left wall's centre is at -10.15 and its inner face at -10.
    Slab(engine, room, "Ceiling", {0, h + t / 2, 0}, {2 * w, t, 2 * d}, wall);
    Slab(engine, room, "BackWall", {0, h / 2, -d - t / 2}, {2 * w, h, t}, wall);
    Slab(engine, room, "FrontWall", {0, h / 2, d + t / 2}, {2 * w, h, t}, wall);
    Slab(engine, room, "LeftWall", {-w - t / 2, h / 2, 0}, {t, h, 2 * d}, wall);
    Slab(engine, room, "RightWall", {w + t / 2, h / 2, 0}, {t, h, 2 * d}, wall);
    // Its back lies on the wall and its front stands 0.02 before it, so the two visible faces do
    // not share a plane and flicker.
    MakePiece(engine, &room, "Stripe", MeshShape::Box, {0, 1.2f, -d + 0.01f}, {2 * w, 0.4f, 0.02f}, accent);
    // A dark skirting round the floor and a light strip along the top of three walls.
    const float skirt = 0.25f, inset = 0.02f;
    MakePiece(engine, &room, "Skirting", MeshShape::Box, {0, skirt / 2, -d + inset}, {2 * w, skirt, 0.04f}, trim);
    // The left wall for -1 and the right wall for 1; the back wall has its own pieces, before and
    // after this loop.
    for (float s : {-1.0f, 1.0f}) {
        MakePiece(engine, &room, "Skirting", MeshShape::Box, {s * (w - inset), skirt / 2, 0}, {0.04f, skirt, 2 * d},
                  trim);
        MakePiece(engine, &room, "StripLight", MeshShape::Box, {s * (w - 0.06f), h - 0.35f, 0},
                  {0.08f, 0.12f, 2 * d - 1}, strip);
    }
    MakePiece(engine, &room, "StripLight", MeshShape::Box, {0, h - 0.35f, -d + 0.06f}, {2 * w - 1, 0.12f, 0.08f},
              strip);
    for (float x : {-5.0f, 0.0f, 5.0f})
        MakePiece(engine, &room, "CeilingPanel", MeshShape::Box, {x, h - 0.03f, 0}, {2.4f, 0.06f, 1.2f},
                  panel);
    Slab(engine, room, "ToolCabinet", {-w + 0.5f, 0.9f, -d + 2}, {0.9f, 1.8f, 2.4f}, accent);
    // The wheel's width runs along x, so a quarter turn about the forward axis lays it flat.
    // Centres rise by 0.25 from 0.14 to 0.89, and tyres 0.24 thick keep 0.01 between them.
    for (int k = 0; k < 4; ++k)
        MakePiece(engine, &room, "TyreStack", MeshShape::Wheel,
                  {w - 1.2f, 0.14f + 0.25f * float(k), -d + 1.5f}, {0.24f, 0.68f, 0.68f}, rubber,
                  Quat::AngleAxis(90, Vec3::Forward()));

    SceneObject& turntable =
        MakePiece(engine, &room, "Turntable", MeshShape::Cylinder, {0, kTurntableHeight / 2, 0},
                  {kTurntableDiameter, kTurntableHeight, kTurntableDiameter}, metal);
    AddSolid(turntable, {kTurntableDiameter, kTurntableHeight, kTurntableDiameter});
    // A child of the turntable, so it turns with it. It reaches 0.15 further out all round and
    // ends 0.04 below the top, leaving the disc's surface clear.
    MakePiece(engine, &turntable, "Rim", MeshShape::Cylinder, {0, -0.02f, 0},
              {kTurntableDiameter + 0.3f, kTurntableHeight - 0.04f, kTurntableDiameter + 0.3f}, accent);
    garage.turntable = &turntable;

    // The point the three spots aim at, about the middle of the car's body above the turntable.
    const Vec3 car{0, 0.8f, 0};
    Spot(engine, room, "ShowroomSpot1", {0, h - 0.2f, 4}, car, 1.3f);
    Spot(engine, room, "ShowroomSpot2", {-4, h - 0.2f, -3}, car, 1.1f);
    Spot(engine, room, "ShowroomSpot3", {4, h - 0.2f, -3}, car, 1.1f);
    SceneObject& fill = MakeGroup(engine, &room, "ShowroomFill", {0, h - 1, 6});
    auto& fillLight = fill.AddComponent<Light>();
    fillLight.kind = Light::Kind::Point;
    fillLight.intensity = 0.7f;
    fillLight.range = 30;
    return garage;
}

}  // namespace kerbside
