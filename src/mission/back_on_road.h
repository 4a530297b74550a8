#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

class CarController;
class Collider;
class RigidBody;

// A point of a road or track on the ground, and the way along it.
struct RoadPoint {
    Vec3 position;
    Vec3 direction;
    // On a track, the leg it lies on: leg n runs from the start (n = 0) or the n-th checkpoint to
    // the next checkpoint or the destination. -1 on a city road.
    int leg = -1;
};

// On the player's car: tells when the car is off its wheels, standing or stuck, and on request
// puts it back on its wheels, facing along the road, at rest, with its body clear of every trigger
// of the scene (shown or hidden: a hidden one may be shown around it). On the first shown track it
// goes onto the track just after the last checkpoint passed in order, before the next one, so a
// reset never skips a checkpoint; in the city onto the nearest road point.
class BackOnRoad : public Behaviour {
    KERBSIDE_TYPE(BackOnRoad)
public:
    // Below this the car's up leans more than 60 degrees from the world's: it is not on its wheels.
    static constexpr float kUprightCos = 0.5f;
    // Asking to move for this long without getting this far counts as stuck.
    static constexpr float kStuckSeconds = 5, kStuckDistance = 2;
    // Slower than this many km/h for this many game seconds counts as standing.
    static constexpr float kStandingSpeed = 2, kStandingSeconds = 2;
    // Below this time scale the game's clock is held: paused, the mission board, a result shown.
    static constexpr double kHeldTimeScale = 0.01;
    // The car's box is put down at least this far from every trigger.
    static constexpr float kTriggerClearance = 0.5f;

    std::vector<RoadPoint> cityPoints;
    std::vector<Ref<SceneObject>> tracks;
    std::vector<std::vector<RoadPoint>> trackPoints;  // by track, in world space, in driving order
    // The car's origin above the ground on its wheels, and the drop it is let fall from.
    float rideHeight = 0.62f;
    float dropHeight = 0.3f;
    // Resets done since the scene started, and the road point the last one put the car over.
    int32_t resets = 0;
    Vec3 lastResetPoint;

    bool UpsideDownOrOnSide() const;
    // Upside down, on its side, or with no wheel on the ground.
    bool OffItsWheels() const;
    bool Stuck() const;
    bool Standing() const;
    bool NeedsReset() const { return OffItsWheels() || Standing() || Stuck(); }
    // The game holds the car still: control taken away, a kinematic body (boarding, a panel such
    // as the petrol station's) or the game's clock held.
    bool HeldByTheGame() const;
    bool CanReset() const { return !HeldByTheGame() && NeedsReset(); }
    // The key, pad and on-screen button's operation; false and nothing done when refused or when
    // no place is clear.
    bool ResetCar();

    // Where a reset would put the car now: the road point its origin goes above, facing along it;
    // false when none is clear.
    bool ResetPlace(RoadPoint& place) const;
    // Whether the car's body, its origin at `position` turned by `rotation`, would reach within
    // `clearance` of a trigger of the scene, shown or hidden (the car's own go with it).
    bool MeetsATrigger(Vec3 position, Quat rotation, float clearance) const;

protected:
    void Awake() override;
    void Update() override;

private:
    // The shown track's number, or -1 in the city.
    int ShownTrack() const;
    // The leg of the shown track the car is on by the checkpoints passed in order.
    int LegOnTrack(int track) const;
    Vec3 LandingAt(const RoadPoint& point) const;
    static Quat FacingAlong(const RoadPoint& point);
    bool ClearAt(const RoadPoint& point) const;
    void StartWatch();

    CarController* car_ = nullptr;
    RigidBody* body_ = nullptr;
    Collider* box_ = nullptr;
    Vec3 watchFrom_;
    double watchSince_ = 0;
    double standingSince_ = 0;
    bool stuck_ = false;
};

}  // namespace kerbside
