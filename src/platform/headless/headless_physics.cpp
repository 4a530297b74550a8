#include "platform/headless/headless_physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"

namespace kerbside {

namespace {

bool IsLiveBox(const Collider& collider) {
    return !collider.IsDestroyed() && collider.enabled && collider.shape == Collider::Shape::Box &&
           collider.Owner().ActiveInHierarchy();
}

// A box collider in the world, turned with its object.
struct OrientedBox {
    Vec3 center;
    Vec3 axes[3];
    float half[3];
};

OrientedBox BoxOf(const Collider& collider) {
    const SceneObject& object = collider.Owner();
    const Vec3 half = Vec3::Scale(collider.size, object.LossyScale()) / 2;
    const Quat rotation = object.Rotation();
    return {object.TransformPoint(collider.center),
            {rotation * Vec3::Right(), rotation * Vec3::Up(), rotation * Vec3::Forward()},
            {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)}};
}

struct Bounds {
    Vec3 min, max;
};

// The box's bounds in the world: a quick first test, which a turned box fills only in part.
Bounds WorldBounds(const OrientedBox& box) {
    Vec3 extent;
    for (int i = 0; i < 3; ++i) {
        const Vec3 a = box.axes[i] * box.half[i];
        extent = extent + Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    }
    return {box.center - extent, box.center + extent};
}

bool Overlapping(const Bounds& a, const Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y &&
           a.min.z < b.max.z && b.min.z < a.max.z;
}

// The boxes themselves, as the desktop's physics meets them: apart when some axis separates them,
// of the fifteen that can (each box's three face normals, and the nine crossings of their edges).
bool Overlapping(const OrientedBox& a, const OrientedBox& b) {
    // A small slack keeps the crossed axes of near-parallel edges from reading as separating.
    constexpr float kParallel = 1e-6f;
    float r[3][3], absR[3][3], t[3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vec3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    const Vec3 d = b.center - a.center;
    for (int i = 0; i < 3; ++i) t[i] = Vec3::Dot(d, a.axes[i]);
    for (int i = 0; i < 3; ++i) {
        const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::fabs(t[i]) >= a.half[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >= ra + b.half[j]) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= ra + rb) return false;
        }
    return true;
}

// A solid collider that the desktop's physics keeps still: none of its objects up the hierarchy
// carries a body (it would be part of it) or a navigation agent (it would walk).
bool IsStillSolid(const Collider& collider) {
    if (collider.isTrigger || collider.IsDestroyed() || !collider.enabled ||
        !collider.Owner().ActiveInHierarchy())
        return false;
    for (const SceneObject* o = &collider.Owner(); o; o = o->Parent())
        if (o->GetComponent<RigidBody>() || o->GetComponent<NavAgent>()) return false;
    return true;
}

// The box a still collider stands in: its own size, or for a mesh collider its mesh's.
OrientedBox SolidBoxOf(const Collider& collider) {
    OrientedBox box = BoxOf(collider);
    if (collider.shape != Collider::Shape::Mesh) return box;
    if (const auto* mesh = collider.Owner().GetComponent<MeshRenderer>()) {
        const Vec3 half = Vec3::Scale(mesh->size, collider.Owner().LossyScale()) / 2;
        box.half[0] = std::fabs(half.x), box.half[1] = std::fabs(half.y), box.half[2] = std::fabs(half.z);
    }
    return box;
}

// Where along from..to (0..1) the segment enters the box; a start inside meets it at once.
std::optional<float> SegmentEnters(const OrientedBox& box, Vec3 from, Vec3 to) {
    float enter = 0, leave = 1;
    const Vec3 o = from - box.center, d = to - from;
    for (int i = 0; i < 3; ++i) {
        const float start = Vec3::Dot(o, box.axes[i]), along = Vec3::Dot(d, box.axes[i]);
        if (std::fabs(along) < 1e-9f) {
            if (std::fabs(start) > box.half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-box.half[i] - start) / along, t2 = (box.half[i] - start) / along;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

bool IsWithin(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

void HeadlessPhysics::QueueTriggerEnter(SceneObject& body, SceneObject& trigger) {
    queue_.push_back({&body, &trigger, false, {}});
}

void HeadlessPhysics::QueueContact(SceneObject& a, SceneObject& b, Vec3 relativeVelocity) {
    queue_.push_back({&a, &b, true, relativeVelocity});
}

void HeadlessPhysics::Step(double, PhysicsEventSink& sink) {
    // Reactions may queue more; those wait for the next step, as they would in a real one.
    delivering_.swap(queue_);
    if (engine_) FindWalkersEntering();
    DeliverPhysicsEvents(delivering_, sink);
    delivering_.clear();
}

void HeadlessPhysics::FindWalkersEntering() {
    overlappingNow_.clear();
    triggersFound_ = false;
    const auto& agents = engine_->NavAgents();
    for (size_t i = 0; i < agents.size(); ++i) {
        const NavAgent& agent = *agents[i];
        const SceneObject& walked = agent.Owner();
        if (agent.IsDestroyed() || !walked.ActiveInHierarchy()) continue;
        MeetTriggers(walked, walked);
    }
    std::swap(overlapping_, overlappingNow_);
}

void HeadlessPhysics::MeetTriggers(const SceneObject& object, const SceneObject& walked) {
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* walker = dynamic_cast<Collider*>(components[i].get());
        if (!walker || walker->isTrigger || !IsLiveBox(*walker)) continue;
        if (!triggersFound_) {
            // Gathered once a step, and only while something walks.
            triggers_.clear();
            const auto& colliders = engine_->Colliders();
            for (size_t j = 0; j < colliders.size(); ++j)
                if (Collider* c = colliders[j]; c->isTrigger && IsLiveBox(*c)) {
                    const Bounds b = WorldBounds(BoxOf(*c));
                    triggers_.push_back({c, b.min, b.max});
                }
            triggersFound_ = true;
        }
        const OrientedBox walkerBox = BoxOf(*walker);
        const Bounds bounds = WorldBounds(walkerBox);
        for (const TriggerBox& box : triggers_) {
            // A walker's own triggers go with it.
            if (!Overlapping(bounds, {box.min, box.max}) || IsWithin(box.trigger->Owner(), walked)) continue;
            if (!Overlapping(walkerBox, BoxOf(*box.trigger))) continue;
            auto same = [&](const Overlap& o) { return o.walker == walker && o.trigger == box.trigger; };
            if (std::any_of(overlappingNow_.begin(), overlappingNow_.end(), same)) continue;
            overlappingNow_.push_back({walker, box.trigger});
            if (std::none_of(overlapping_.begin(), overlapping_.end(), same))
                delivering_.push_back({&walker->Owner(), &box.trigger->Owner(), false, {}});
        }
    }
    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i)
        if (!children[i]->IsDestroyed() && children[i]->ActiveInHierarchy())
            MeetTriggers(*children[i], walked);
}

std::optional<float> HeadlessPhysics::FirstStaticHit(Vec3 from, Vec3 to) const {
    if (!engine_) return std::nullopt;
    std::optional<float> first;
    for (const Collider* collider : engine_->Colliders()) {
        if (!IsStillSolid(*collider)) continue;
        if (auto at = SegmentEnters(SolidBoxOf(*collider), from, to); at && (!first || *at < *first))
            first = at;
    }
    return first;
}

}  // namespace kerbside
