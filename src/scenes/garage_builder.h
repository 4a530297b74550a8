#pragma once

#include "platform/engine/engine.h"
#include "scenes/city_layout.h"

namespace kerbside {

struct Garage {
    SceneObject* room = nullptr;       // "Garage": floor, walls, ceiling, lights and fittings
    SceneObject* turntable = nullptr;  // "Turntable", the disc the car stands on
};

// Where the showroom car stands: on the turntable, on its wheels.
Pose GarageCarPose();

// The showroom of the menu scene, lit by ceiling spots aimed at the turntable.
Garage BuildGarage(Engine& engine);

}  // namespace kerbside
