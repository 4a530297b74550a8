#include "mission/back_on_road.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/oriented_box.h"
#include "platform/engine/physics_components.h"
#include "platform/vehicle/car_controller.h"

namespace kerbside {

KERBSIDE_REFLECT(BackOnRoad, Behaviour) {
    KERBSIDE_FIELDS(tracks, rideHeight, dropHeight);
    KERBSIDE_READONLY(resets, lastResetPoint);
    // Game time the car last went kStandingSpeed or faster (or was put back).
    t.ReadOnly("standingSince", &BackOnRoad::standingSince_);
    KERBSIDE_OPS(ResetCar);
    t.Property("upsideDownOrOnSide", &BackOnRoad::UpsideDownOrOnSide);
    t.Property("offItsWheels", &BackOnRoad::OffItsWheels);
    t.Property("stuck", &BackOnRoad::Stuck);
    t.Property("standing", &BackOnRoad::Standing);
    t.Property("heldByTheGame", &BackOnRoad::HeldByTheGame);
    t.Property("canReset", &BackOnRoad::CanReset);
}

namespace {

// Throttle or brake (the brake reverses a standing car) at least this far down is asking to move.
constexpr float kAskingToMove = 0.1f;

}  // namespace

void BackOnRoad::Awake() {
    car_ = Owner().GetComponent<CarController>();
    body_ = Owner().GetComponent<RigidBody>();
    for (const auto& component : Owner().Components())
        if (auto* box = dynamic_cast<Collider*>(component.get()); box && !box->isTrigger && !box_) box_ = box;
    StartWatch();
}

void BackOnRoad::StartWatch() {
    watchFrom_ = Owner().Position();
    watchSince_ = standingSince_ = GetEngine().Time().time;
    stuck_ = false;
}

bool BackOnRoad::UpsideDownOrOnSide() const {
    return Vec3::Dot(Owner().Rotation() * Vec3::Up(), Vec3::Up()) < kUprightCos;
}

bool BackOnRoad::OffItsWheels() const {
    return UpsideDownOrOnSide() || (car_ && car_->WheelsOnGround() == 0);
}

bool BackOnRoad::Stuck() const {
    return stuck_;
}

bool BackOnRoad::Standing() const {
    return GetEngine().Time().time - standingSince_ >= kStandingSeconds;
}

bool BackOnRoad::HeldByTheGame() const {
    return !car_ || !car_->canControl || (body_ && body_->kinematic) ||
           GetEngine().Time().timeScale < kHeldTimeScale;
}

void BackOnRoad::Update() {
    // Game time: a pause or a held car is no time spent trying.
    const double now = GetEngine().Time().time;
    if (!car_ || std::fabs(car_->speed) >= kStandingSpeed) standingSince_ = now;
    const bool asking = car_ && car_->canControl &&
                        (car_->input.throttle >= kAskingToMove || car_->input.brake >= kAskingToMove);
    if (!asking || (Owner().Position() - watchFrom_).Length() > kStuckDistance) {
        watchFrom_ = Owner().Position();
        watchSince_ = now;
        stuck_ = false;
        return;
    }
    if (now - watchSince_ >= kStuckSeconds) stuck_ = true;
}

int BackOnRoad::ShownTrack() const {
    for (size_t i = 0; i < tracks.size() && i < trackPoints.size(); ++i)
        if (tracks[i] && tracks[i]->ActiveInHierarchy() && !trackPoints[i].empty()) return int(i);
    return -1;
}

int BackOnRoad::LegOnTrack(int track) const {
    // Checkpoints go out as they are passed, in build order along the track.
    int leg = 0;
    for (const auto& piece : tracks[size_t(track)]->Children()) {
        if (!piece->CompareTag("CheckPoint")) continue;
        if (piece->ActiveSelf()) break;
        ++leg;
    }
    return leg;
}

Vec3 BackOnRoad::LandingAt(const RoadPoint& point) const {
    return point.position + Vec3::Up() * (rideHeight + dropHeight);
}

Quat BackOnRoad::FacingAlong(const RoadPoint& point) {
    Vec3 along{point.direction.x, 0, point.direction.z};
    if (along.Length() < 1e-4f) along = Vec3::Forward();
    return Quat::LookRotation(along.Normalized());
}

bool BackOnRoad::MeetsATrigger(Vec3 position, Quat rotation, float clearance) const {
    if (!box_) return false;
    OrientedBox body = OrientedBox::Placed(*box_, position, rotation);
    for (float& half : body.half) half += clearance;
    const OrientedBox::Bounds bounds = body.WorldBounds();
    const auto& colliders = GetEngine().Colliders();
    for (size_t i = 0; i < colliders.size(); ++i) {
        const Collider& trigger = *colliders[i];
        if (trigger.IsDestroyed() || !trigger.isTrigger || trigger.Owner().IsWithin(Owner())) continue;
        const OrientedBox volume = OrientedBox::Of(trigger);
        if (bounds.Overlaps(volume.WorldBounds()) && body.Overlaps(volume)) return true;
    }
    return false;
}

bool BackOnRoad::ClearAt(const RoadPoint& point) const {
    return !MeetsATrigger(LandingAt(point), FacingAlong(point), kTriggerClearance);
}

bool BackOnRoad::ResetPlace(RoadPoint& place) const {
    if (const int track = ShownTrack(); track >= 0) {
        const auto& points = trackPoints[size_t(track)];
        const int leg = LegOnTrack(track);
        // Just after the last checkpoint passed: the first clear point on the way to the next.
        for (const RoadPoint& p : points)
            if (p.leg == leg && ClearAt(p)) return place = p, true;
        // None there: back along the track, never on past the next checkpoint.
        for (auto p = points.rbegin(); p != points.rend(); ++p)
            if (p->leg < leg && ClearAt(*p)) return place = *p, true;
        return false;
    }
    const Vec3 at = Owner().Position();
    std::vector<std::pair<float, const RoadPoint*>> byDistance;
    byDistance.reserve(cityPoints.size());
    for (const RoadPoint& p : cityPoints) {
        // Along the ground: a car on its roof or on a ramp is as near as its place on the map.
        const float dx = p.position.x - at.x, dz = p.position.z - at.z;
        byDistance.emplace_back(dx * dx + dz * dz, &p);
    }
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, p] : byDistance)
        if (ClearAt(*p)) return place = *p, true;
    return false;
}

bool BackOnRoad::ResetCar() {
    RoadPoint place;
    if (!CanReset() || !ResetPlace(place)) return false;
    Owner().SetPosition(LandingAt(place));
    Owner().SetRotation(FacingAlong(place));
    // A placed body with no velocity is put down at rest by the physics.
    if (body_) body_->velocity = {};
    car_->speed = 0;
    StartWatch();
    ++resets;
    lastResetPoint = place.position;
    return true;
}

}  // namespace kerbside
