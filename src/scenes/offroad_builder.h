#pragma once

#include <array>

#include "platform/engine/engine.h"
#include "scenes/world_materials.h"

namespace kerbside {

inline constexpr int kOffroadTrackCount = 4;

// What the level set-up wires to: the tracks by track number and the car's start pose on each,
// under "OffRoadTracks", built inactive for the level set-up to show.
struct OffroadContent {
    std::array<SceneObject*, kOffroadTrackCount> tracks{};      // "Track1".."Track4", all inactive
    std::array<SceneObject*, kOffroadTrackCount> startPoses{};  // "StartPose1".."StartPose4"
};

// The offroad area beyond the city's west edge: a walled heightfield of hills and four tracks,
// each with checkpoints ("CheckPoint" triggers under arches), ramps, marker posts and one
// "Destination" trigger.
OffroadContent BuildOffroad(Engine& engine, const WorldMaterials& materials);

}  // namespace kerbside
