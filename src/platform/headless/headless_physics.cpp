#include "platform/headless/headless_physics.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/oriented_box.h"
#include "platform/engine/physics_components.h"

namespace kerbside {

namespace {

bool IsLiveBox(const Collider& collider) {
    return !collider.IsDestroyed() && collider.enabled && collider.shape == Collider::Shape::Box &&
           collider.Owner().ActiveInHierarchy();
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
                    const OrientedBox::Bounds b = OrientedBox::Of(*c).WorldBounds();
                    triggers_.push_back({c, b.min, b.max});
                }
            triggersFound_ = true;
        }
        const OrientedBox walkerBox = OrientedBox::Of(*walker);
        const OrientedBox::Bounds bounds = walkerBox.WorldBounds();
        for (const TriggerBox& box : triggers_) {
            // A walker's own triggers go with it.
            if (!bounds.Overlaps({box.min, box.max}) || IsWithin(box.trigger->Owner(), walked)) continue;
            if (!walkerBox.Overlaps(OrientedBox::Of(*box.trigger))) continue;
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
