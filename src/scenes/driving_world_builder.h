#pragma once

#include "platform/engine/engine.h"
#include "scenes/city_builder.h"
#include "scenes/city_layout.h"
#include "scenes/offroad_builder.h"
#include "scenes/player_car_builder.h"
#include "scenes/world_materials.h"

namespace kerbside {

struct DrivingWorld {
    SceneObject* sun = nullptr;     // "DirectionalLight", the light the weather dims
    SceneObject* camera = nullptr;  // "MainCamera", tagged "MainCamera", behind the car
    CityContent city;
    OffroadContent offroad;
    // The looks the world was built with, for what is placed in it later.
    WorldMaterials materials;
};

// Where the car starts in the driving scene, above the ground on its wheels.
Pose DrivingStartPose();

// Everything of the driving scene around the car: light, sky and fog, the camera, the city
// (shown) and the offroad tracks (hidden until the level set-up picks a mode).
DrivingWorld BuildDrivingWorld(Engine& engine, const PlayerCarParts& car);

}  // namespace kerbside
