#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "scenes/signal_builder.h"
#include "scenes/world_materials.h"

namespace kerbside {

// What later behaviours and the driving scene wire to.
struct CityContent {
    SceneObject* root = nullptr;  // "City", the parent of all city content
    std::vector<SignalJunction> junctions;
    // Mission start points and the mission board, in MissionPoints() order; each carries a
    // minimap marker.
    std::vector<SceneObject*> missionPoints;
    std::vector<SceneObject*> petrolTriggers;
    SceneObject* water = nullptr;
    std::vector<SceneObject*> pedestrianRoutes;  // "PedestrianRoute<n>", waypoints as children
    // "Pedestrian<n>", walking their routes; a route has several, each starting at its own waypoint.
    std::vector<SceneObject*> pedestrians;
    std::vector<SceneObject*> fires;  // "FireBarrel<n>", each with a flickering light
};

// The junction whose X- approach never gets a green: a side street that waits for a gap.
inline constexpr int kJunctionWithoutXNegPhase = 3;
// Walkers per pedestrian route at the medium graphics level, spread evenly round it, and their pace in metres per second.
inline constexpr int kWalkersPerRoute = 3;
inline constexpr float kWalkingPace = 1.4f;

// The whole city from the city layout: ground, roads, pavements, buildings, street furniture,
// signals, petrol stations, the lake, the highway, the station and the mission points.
CityContent BuildCity(Engine& engine, const WorldMaterials& materials);

}  // namespace kerbside
