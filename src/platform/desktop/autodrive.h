#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace kerbside {

class CarController;
class SceneObject;

// Drives the player car by itself along a closed loop of road waypoints (smoke tests, demos).
class Autodrive {
public:
    explicit Autodrive(std::vector<Vec3> route) : route_(std::move(route)) {}
    void Drive(SceneObject& car, CarController& controller);

    static constexpr float kCruiseKmh = 40;

private:
    std::vector<Vec3> route_;
    size_t next_ = 0;
    bool started_ = false;
};

}  // namespace kerbside
