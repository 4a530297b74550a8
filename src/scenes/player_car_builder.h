#pragma once

#include <array>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "platform/vehicle/car_controller.h"
#include "scenes/car_assets.h"

namespace kerbside {

// The car's origin sits this high above flat ground when it stands on its wheels.
inline constexpr float kCarRideHeight = 0.62f;
inline constexpr float kCarMass = 1200;

// What the scenes and later behaviours wire to: the part arrays are indexed by part number - 1.
struct PlayerCarParts {
    SceneObject* car = nullptr;  // "PlayerCar", tagged "Player"; its own renderer shows the paint
    CarController* controller = nullptr;
    RigidBody* body = nullptr;
    Collider* collider = nullptr;
    CarMaterials materials;
    std::array<SceneObject*, 4> wheels{};  // front-left, front-right, rear-left, rear-right
    std::array<SceneObject*, kCarPartVariants> frontBumpers{}, backBumpers{}, lights{};
    // The animated parts in the garage's order: left front door, left back door, right front door
    // ("Door", the passenger's), right back door, bonnet, boot.
    std::array<SceneObject*, 6> gates{};
    SceneObject* door = nullptr;
    SceneObject* passengerSeat = nullptr;
};

// The player's car, the same in the garage and on the road. A kinematic car stands still (the
// showroom); otherwise the physics drives it. With fitFirstParts variant 1 of every part shows;
// without, every variant starts hidden, for whoever fits the bought ones.
PlayerCarParts BuildPlayerCar(Engine& engine, Vec3 position, float yawDegrees, bool kinematic,
                              bool fitFirstParts = true);

}  // namespace kerbside
