#include "platform/engine/nav_obstacle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/oriented_box.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

KERBSIDE_REFLECT(NavObstacle, Component) {
    KERBSIDE_FIELDS(enabled);
    t.Property("live", &NavObstacle::Live);
}

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A walker stopped at a footprint's edge stands this much short of it, so it is not on it.
constexpr float kEdgeGap = 1e-3f;

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

const Collider* SolidBox(const SceneObject& object) {
    for (const auto& component : object.Components())
        if (auto* box = dynamic_cast<const Collider*>(component.get());
            box && !box->IsDestroyed() && box->enabled && !box->isTrigger && box->shape == Collider::Shape::Box)
            return box;
    return nullptr;
}

Vec3 Turned(Vec3 v, float degrees) {
    return Quat::AngleAxis(degrees, Vec3::Up()) * v;
}

}  // namespace

bool NavObstacle::FootprintNow(Footprint& out) const {
    if (IsDestroyed() || !enabled || !Owner().ActiveInHierarchy()) return false;
    const Collider* box = SolidBox(Owner());
    if (!box) return false;
    const OrientedBox solid = OrientedBox::Of(*box);
    // Seen from above along the box's flattest axis of the two that are not its most upright, so a
    // box on its side still stands for what it covers; its whole extent counts, tilted or not.
    int upright = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(solid.axes[i].y) > std::fabs(solid.axes[upright].y)) upright = i;
    const int side = upright == 0 ? 1 : 0;
    out.center = Flat(solid.center);
    out.right = Flat(solid.axes[side]).Normalized();
    out.forward = Vec3::Cross(out.right, Vec3::Up());
    out.halfWidth = out.halfLength = 0;
    for (int i = 0; i < 3; ++i) {
        out.halfWidth += solid.half[i] * std::fabs(Vec3::Dot(solid.axes[i], out.right));
        out.halfLength += solid.half[i] * std::fabs(Vec3::Dot(solid.axes[i], out.forward));
    }
    return true;
}

bool NavObstacle::Live() const {
    Footprint unused;
    return FootprintNow(unused);
}

bool NavObstacle::Covers(Vec3 point, float margin) const {
    Footprint f;
    return FootprintNow(f) && f.Covers(point, margin);
}

float NavObstacle::DistanceAlong(Vec3 from, Vec3 heading, float margin) const {
    Footprint f;
    return FootprintNow(f) ? f.DistanceAlong(from, heading, margin) : kInfinity;
}

bool NavObstacle::Footprint::Covers(Vec3 point, float margin) const {
    const Vec3 d = Flat(point) - center;
    return std::fabs(Vec3::Dot(d, right)) < halfWidth + margin &&
           std::fabs(Vec3::Dot(d, forward)) < halfLength + margin;
}

float NavObstacle::Footprint::DistanceAlong(Vec3 from, Vec3 heading, float margin) const {
    const Vec3 d = Flat(from) - center;
    const float origin[2] = {Vec3::Dot(d, right), Vec3::Dot(d, forward)};
    const float along[2] = {Vec3::Dot(heading, right), Vec3::Dot(heading, forward)};
    const float half[2] = {halfWidth + margin, halfLength + margin};
    // Where the way enters and leaves each pair of the grown box's sides.
    float enter = 0, leave = kInfinity;
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(along[i]) < 1e-7f) {
            if (std::fabs(origin[i]) >= half[i]) return kInfinity;
            continue;
        }
        float t0 = (-half[i] - origin[i]) / along[i], t1 = (half[i] - origin[i]) / along[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter < leave ? enter : kInfinity;
}

NavObstacle::Way NavObstacle::GiveWay(const std::vector<NavObstacle*>& obstacles, Vec3 from, Vec3 goal,
                                      float step, float radius, float lookAhead) {
    const Vec3 toGoal = Flat(goal - from);
    const float goalDistance = toGoal.Length();
    Way way{std::max(0.0f, std::min(step, goalDistance)), false};
    if (!(goalDistance > 0)) return way;
    const Vec3 heading = toGoal / goalDistance;
    for (const NavObstacle* obstacle : obstacles) {
        Footprint f;
        if (!obstacle->FootprintNow(f)) continue;
        // Out of reach of this step and of the look ahead: nothing to give way to.
        const float reach = std::max(way.distance, lookAhead) + radius + f.halfWidth + f.halfLength;
        if (Flat(f.center - from).Length() > reach) continue;
        if (f.Covers(from, radius)) {
            // It came onto the walker: the walker may only leave it, not go further in.
            if (Vec3::Dot(heading, Flat(from) - f.center) <= 0) way = {0, true};
            continue;
        }
        // Never into it: at most up to its edge.
        const float edge = f.DistanceAlong(from, heading, radius);
        if (edge < kInfinity) way.distance = std::min(way.distance, std::max(0.0f, edge - kEdgeGap));
        // What the walker goes to is not in its way.
        if (f.Covers(goal, radius)) continue;
        for (float degrees : {0.0f, kConeDegrees, -kConeDegrees}) {
            const float ahead = f.DistanceAlong(from, Turned(heading, degrees), radius);
            if (ahead < lookAhead && ahead < goalDistance) way.waiting = true;
        }
    }
    if (way.waiting) way.distance = 0;
    return way;
}

}  // namespace kerbside
