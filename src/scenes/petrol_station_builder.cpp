/*
 * Builds one station as a group in its own frame, with the road side at +z, so that the site's yaw
 * turns everything together. The block is split into a low forecourt in front and a higher
 * pavement behind, and the colliders follow the same split. Kiosk, pillars and pumps are solid;
 * the trigger over the pumps also carries the minimap marker.
 */
#include "scenes/petrol_station_builder.h"

#include <string>

#include "platform/engine/map_marker.h"
#include "scenes/blob_shadow.h"
#include "scenes/kerb_colliders.h"
#include "scenes/scene_pieces.h"

namespace kerbside {

namespace {

constexpr float kForecourtDepth = 20;  // from the kerb inwards
// Middle of the forecourt along z; canopy, pumps and trigger are all centred on it.
constexpr float kForecourtMid = kBlockHalf - kForecourtDepth / 2;
constexpr float kCanopyHeight = 5;
constexpr Vec3 kTriggerSize{20, 3, 10};
constexpr float kForecourtHeight = 0.04f;

// The forecourt and the pavement behind it meet with a centimetre's step; every edge to the road is
// a slope.
void AddForecourtColliders(Engine& engine, SceneObject& station) {
    // `join` is the z where forecourt and pavement meet. The flat tops stop at `inner`, short of
    // the block's edge, but reach kKerbSlopeOverlap into the strip of the slopes, so no gap opens
    // between them.
    const float half = kBlockHalf, join = half - kForecourtDepth;
    const float inner = half - kKerbWidth + kKerbSlopeOverlap;
    AddRaisedTop(engine, station, {0, 0, (join + inner) / 2}, {2 * inner, kForecourtHeight, inner - join});
    AddRaisedTop(engine, station, {0, 0, (join - inner) / 2}, {2 * inner, kPavementHeight, inner + join});
    AddKerbSlope(engine, station, {-half, 0, half}, {half, 0, half}, {0, 0, -1}, kForecourtHeight);
    AddKerbSlope(engine, station, {-half, 0, -half}, {half, 0, -half}, {0, 0, 1}, kPavementHeight);
    // Each side edge is split at `join`, because its slope has to end at a different height on
    // either part.
    for (float s : {-1.0f, 1.0f}) {
        AddKerbSlope(engine, station, {s * half, 0, join}, {s * half, 0, half}, {-s, 0, 0}, kForecourtHeight);
        AddKerbSlope(engine, station, {s * half, 0, -half}, {s * half, 0, join}, {-s, 0, 0}, kPavementHeight);
    }
}

}  // namespace

SceneObject& BuildPetrolStation(Engine& engine, SceneObject* parent, int number, const Pose& site,
                                const WorldMaterials& m) {
    SceneObject& station = MakeGroup(engine, parent, "PetrolStation" + std::to_string(number), site.position,
                                     Yaw(site.yawDegrees));
    const float width = 2 * kBlockHalf;
    const float backDepth = 2 * kBlockHalf - kForecourtDepth;
    // The forecourt meets the road without a kerb, so the car drives straight in.
    MakePiece(engine, &station, "Forecourt", MeshShape::Box, {0, kForecourtHeight / 2, kForecourtMid},
              {width, kForecourtHeight, kForecourtDepth}, m.forecourt);
    MakePiece(engine, &station, "Pavement", MeshShape::Box,
              {0, kPavementHeight / 2, -kBlockHalf + backDepth / 2}, {width, kPavementHeight, backDepth},
              m.pavement);
    AddForecourtColliders(engine, station);

    SceneObject& kiosk =
        MakePiece(engine, &station, "Kiosk", MeshShape::Box, {0, 2, -8}, {14, 4, 8}, m.facades[4]);
    AddSolid(kiosk, {14, 4, 8});
    // The kiosk's children are placed from its centre: its front face is at z = 4, so 4.01 keeps
    // the window just in front of it.
    MakePiece(engine, &kiosk, "Window", MeshShape::Box, {0, -0.4f, 4.01f}, {10, 2, 0.05f}, m.glass);
    MakePiece(engine, &kiosk, "Sign", MeshShape::Box, {0, 2.5f, 3.6f}, {8, 1, 0.3f}, m.shopSign);

    // Half the 0.6 thickness is added, which puts the underside at kCanopyHeight, where the
    // pillars end.
    SceneObject& canopy = MakePiece(engine, &station, "Canopy", MeshShape::Box,
                                    {0, kCanopyHeight + 0.3f, kForecourtMid}, {26, 0.6f, 12}, m.canopy);
    // Slightly wider and deeper than the canopy, so it shows as a stripe instead of sharing its
    // faces.
    MakePiece(engine, &canopy, "Band", MeshShape::Box, {0, 0, 0}, {26.1f, 0.3f, 12.1f}, m.pump);
    for (float x : {-11.0f, 11.0f})
        for (float z : {-4.5f, 4.5f}) {
            SceneObject& pillar =
                MakePiece(engine, &station, "Pillar", MeshShape::Box,
                          {x, kCanopyHeight / 2, kForecourtMid + z}, {0.5f, kCanopyHeight, 0.5f}, m.canopy);
            AddSolid(pillar, {0.5f, kCanopyHeight, 0.5f});
        }
    for (float x : {-4.0f, 4.0f}) {
        MakePiece(engine, &station, "Island", MeshShape::Box, {x, 0.1f, kForecourtMid}, {1.2f, 0.2f, 4.4f},
                  m.concrete);
        // The pump is 1.8 high and centred at 1.1, so its foot is at 0.2, the top of the island.
        // The shadow below uses the same 0.2.
        SceneObject& pump = MakePiece(engine, &station, "Pump", MeshShape::Box, {x, 1.1f, kForecourtMid},
                                      {0.8f, 1.8f, 0.6f}, m.pump);
        pump.SetTag("CityThing");
        AddSolid(pump, {0.8f, 1.8f, 0.6f});
        AddBlobShadow(engine, pump, {1.2f, 0, 1.0f}, site.position.y + 0.2f);
    }

    // Reaches 5 either way from the forecourt's middle, while the forecourt reaches 10: a car has
    // to pull in towards the pumps to touch it.
    SceneObject& trigger =
        MakeTrigger(engine, &station, "PetrolTrigger", "Petrol", {0, 0, kForecourtMid}, kTriggerSize);
    auto& marker = trigger.AddComponent<MapMarker>();
    marker.icon = "Petrol";
    marker.color = {1, 0.55f, 0.1f, 1};
    return station;
}

}  // namespace kerbside
