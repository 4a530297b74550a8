#include "mission/back_on_road.h"

#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "platform/vehicle/car_controller.h"

namespace kerbside {

KERBSIDE_REFLECT(BackOnRoad, Behaviour) {
    KERBSIDE_FIELDS(tracks, rideHeight, dropHeight);
    KERBSIDE_OPS(ResetCar);
    t.Property("upsideDownOrOnSide", &BackOnRoad::UpsideDownOrOnSide);
    t.Property("stuck", &BackOnRoad::Stuck);
}

namespace {
// Throttle or brake (the brake reverses a standing car) at least this far down is asking to move.
constexpr float kAskingToMove = 0.1f;
}  // namespace

void BackOnRoad::Awake() {
    car_ = Owner().GetComponent<CarController>();
    body_ = Owner().GetComponent<RigidBody>();
    StartWatch();
}

void BackOnRoad::StartWatch() {
    watchFrom_ = Owner().Position();
    watchSince_ = GetEngine().Time().time;
    stuck_ = false;
}

bool BackOnRoad::UpsideDownOrOnSide() const {
    return Vec3::Dot(Owner().Rotation() * Vec3::Up(), Vec3::Up()) < kUprightCos;
}

bool BackOnRoad::Stuck() const {
    return stuck_;
}

void BackOnRoad::Update() {
    // Game time: a pause or a held car is no time spent trying.
    const bool asking = car_ && car_->canControl &&
                        (car_->input.throttle >= kAskingToMove || car_->input.brake >= kAskingToMove);
    if (!asking || (Owner().Position() - watchFrom_).Length() > kStuckDistance) {
        StartWatch();
        return;
    }
    if (GetEngine().Time().time - watchSince_ >= kStuckSeconds) stuck_ = true;
}

bool BackOnRoad::CanReset() const {
    if (!car_ || !car_->canControl || (body_ && body_->kinematic)) return false;
    return NeedsReset();
}

const std::vector<RoadPoint>& BackOnRoad::Points() const {
    for (size_t i = 0; i < tracks.size() && i < trackPoints.size(); ++i)
        if (tracks[i] && tracks[i]->ActiveInHierarchy() && !trackPoints[i].empty()) return trackPoints[i];
    return cityPoints;
}

bool BackOnRoad::ResetCar() {
    const auto& points = Points();
    if (!CanReset() || points.empty()) return false;
    const Vec3 at = Owner().Position();
    const RoadPoint* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const RoadPoint& p : points) {
        // Along the ground: a car on its roof or on a ramp is as near as its place on the map.
        const float dx = p.position.x - at.x, dz = p.position.z - at.z;
        const float d = dx * dx + dz * dz;
        if (d < best) best = d, nearest = &p;
    }
    Vec3 along{nearest->direction.x, 0, nearest->direction.z};
    if (along.Length() < 1e-4f) along = Vec3::Forward();
    Owner().SetPosition(nearest->position + Vec3::Up() * (rideHeight + dropHeight));
    Owner().SetRotation(Quat::LookRotation(along.Normalized()));
    // A placed body with no velocity is put down at rest by the physics.
    if (body_) body_->velocity = {};
    car_->speed = 0;
    StartWatch();
    return true;
}

}  // namespace kerbside
