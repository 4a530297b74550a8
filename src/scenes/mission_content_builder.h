#pragma once

#include <array>
#include <vector>

#include "platform/engine/engine.h"
#include "scenes/player_car_builder.h"
#include "scenes/world_materials.h"

namespace kerbside {

inline constexpr int kGiftPackGroups = 5, kDiamondGroups = 5, kPassengerSets = 4;

// One passenger mission's pieces, by mission number.
struct PassengerSet {
    SceneObject* pickUpSet = nullptr;    // shown by the offer: the waiting passenger and the pick-up place
    SceneObject* passenger = nullptr;    // tagged "Human": boarding, walker, navigation agent, "IsWalk"
    SceneObject* pickUpPlace = nullptr;  // trigger tagged "PickUpPossition" beside the passenger
    SceneObject* pickUpPoint = nullptr;  // where the distance is measured to before the pick-up
    SceneObject* destination = nullptr;  // inactive until the pick-up; holds the "DropPoint" trigger
    SceneObject* seated = nullptr;       // the passenger on the car's seat, inactive; "IsSit"
};

// What the missions of the city use, placed along its streets.
struct MissionContent {
    SceneObject* root = nullptr;                                 // "Missions", under "City"
    std::array<SceneObject*, kGiftPackGroups> giftPackGroups{};  // inactive; items tagged "MissionsThings"
    std::array<SceneObject*, kDiamondGroups> diamondGroups{};
    std::vector<SceneObject*> items;  // every gift pack and diamond, each with a minimap marker
    std::array<PassengerSet, kPassengerSets> passengers{};
    // Hidden when a mission ends or is declined: item groups, pick-up sets and destinations.
    std::vector<SceneObject*> missionGroups;
    SceneObject* rain = nullptr;  // inactive weather effects that follow the camera
    SceneObject* snow = nullptr;
    SceneObject* doorTrigger = nullptr;  // on the car: where the walking passenger reaches the door
};

// The mission items, the passenger sets, the weather effects and the car's boarding pieces.
MissionContent BuildMissionContent(Engine& engine, SceneObject& city, const PlayerCarParts& car,
                                   const WorldMaterials& materials);

}  // namespace kerbside
