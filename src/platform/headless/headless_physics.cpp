#include "platform/headless/headless_physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/physics_components.h"

namespace kerbside {

namespace {

bool IsLiveBox(const Collider& collider) {
    return !collider.IsDestroyed() && collider.enabled && collider.shape == Collider::Shape::Box &&
           collider.Owner().ActiveInHierarchy();
}

struct Bounds {
    Vec3 min, max;
};

// The box's bounds in the world, turned with its object.
Bounds WorldBounds(const Collider& collider) {
    const SceneObject& object = collider.Owner();
    Vec3 scale = object.localScale;
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        scale = Vec3::Scale(scale, p->localScale);
    const Vec3 half = Vec3::Scale(collider.size, scale) / 2;
    const Quat rotation = object.Rotation();
    const Vec3 x = rotation * Vec3::Right(), y = rotation * Vec3::Up(), z = rotation * Vec3::Forward();
    const Vec3 extent{
        std::fabs(x.x * half.x) + std::fabs(y.x * half.y) + std::fabs(z.x * half.z),
        std::fabs(x.y * half.x) + std::fabs(y.y * half.y) + std::fabs(z.y * half.z),
        std::fabs(x.z * half.x) + std::fabs(y.z * half.y) + std::fabs(z.z * half.z),
    };
    const Vec3 center = object.TransformPoint(collider.center);
    return {center - extent, center + extent};
}

bool Overlapping(const Bounds& a, const Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y &&
           a.min.z < b.max.z && b.min.z < a.max.z;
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
                    const Bounds b = WorldBounds(*c);
                    triggers_.push_back({c, b.min, b.max});
                }
            triggersFound_ = true;
        }
        const Bounds bounds = WorldBounds(*walker);
        for (const TriggerBox& box : triggers_) {
            // A walker's own triggers go with it.
            if (!Overlapping(bounds, {box.min, box.max}) || IsWithin(box.trigger->Owner(), walked)) continue;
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

}  // namespace kerbside
