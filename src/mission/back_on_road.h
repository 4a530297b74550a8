#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

class CarController;
class RigidBody;

// A point of a road or track on the ground, and the way along it.
struct RoadPoint {
    Vec3 position;
    Vec3 direction;
};

// On the player's car: tells when the car is upside down, on its side or stuck, and on request
// puts it back on its wheels at the nearest road point, facing along the road, at rest. The
// points of the first shown track are used while one is shown, else the city's.
class BackOnRoad : public Behaviour {
    KERBSIDE_TYPE(BackOnRoad)
public:
    // Below this the car's up leans more than 60 degrees from the world's: it is not on its wheels.
    static constexpr float kUprightCos = 0.5f;
    // Asking to move for this long without getting this far counts as stuck.
    static constexpr float kStuckSeconds = 5, kStuckDistance = 2;

    std::vector<RoadPoint> cityPoints;
    std::vector<Ref<SceneObject>> tracks;
    std::vector<std::vector<RoadPoint>> trackPoints;  // by track, in world space
    // The car's origin above the ground on its wheels, and the drop it is let fall from.
    float rideHeight = 0.62f;
    float dropHeight = 0.3f;

    bool UpsideDownOrOnSide() const;
    bool Stuck() const;
    bool NeedsReset() const { return UpsideDownOrOnSide() || Stuck(); }
    // False while the game holds the car still (a panel, boarding), or when it is on its wheels
    // and moving.
    bool CanReset() const;
    // The key, pad and on-screen button's operation; false and nothing done when refused.
    bool ResetCar();

protected:
    void Awake() override;
    void Update() override;

private:
    const std::vector<RoadPoint>& Points() const;
    void StartWatch();

    CarController* car_ = nullptr;
    RigidBody* body_ = nullptr;
    Vec3 watchFrom_;
    double watchSince_ = 0;
    bool stuck_ = false;
};

}  // namespace kerbside
