#pragma once

#include "platform/engine/engine.h"
#include "scenes/city_builder.h"
#include "scenes/world_materials.h"

namespace kerbside {

// Height of a marker's anchor over its start point: just over the beacon.
inline constexpr float kMarkerAnchorHeight = 6.5f;
inline constexpr float kMarkerSize = 24;

// "MissionMarkers": a canvas of small boxes in the kinds' colours, one kept over each mission
// start point (the board has its own screen), shown while the point is in play, ahead and near.
// Build it before the HUD's canvas, so the HUD draws over the markers.
SceneObject& BuildMissionMarkers(Engine& engine, const CityContent& city, const WorldMaterials& materials);

}  // namespace kerbside
