/*
 * Delivers queued contacts and trigger entries once per step, and works out from box geometry
 * which walked objects have newly entered a trigger. Step takes the queue, FindWalkersEntering
 * appends its finds behind the queued events, and DeliverPhysicsEvents gets the whole batch. An
 * entry is new only by comparison with the step before, so overlapping_ carries the touching pairs
 * from one step to the next. FirstStaticHit uses none of this state and reads the engine's
 * colliders afresh on each call.
 */
#include "platform/headless/headless_physics.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/oriented_box.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"

namespace kerbside {

namespace {

// Leaves isTrigger to the caller: MeetTriggers wants it false on the walker's side and true on the
// other.
bool IsLiveBox(const Collider& collider) {
    return !collider.IsDestroyed() && collider.enabled && collider.shape == Collider::Shape::Box &&
           collider.Owner().ActiveInHierarchy();
}

// A solid collider that the desktop's physics keeps still: none of its objects up the hierarchy
// carries a body (it would be part of it) or a navigation agent (it would walk).
bool IsStillSolid(const Collider& collider) {
    if (collider.isTrigger || collider.IsDestroyed() || !collider.enabled ||
        !collider.Owner().ActiveInHierarchy())
        return false;
    // The climb starts at the collider's own object and ends at the root. Presence alone counts:
    // whether the body or agent is enabled is not asked.
    for (const SceneObject* o = &collider.Owner(); o; o = o->Parent())
        if (o->GetComponent<RigidBody>() || o->GetComponent<NavAgent>()) return false;
    return true;
}

// The box a still collider stands in: its own size, or for a mesh collider its mesh's.
OrientedBox SolidBoxOf(const Collider& collider) {
    OrientedBox box = OrientedBox::Of(collider);
    if (collider.shape != Collider::Shape::Mesh) return box;
    if (const auto* mesh = collider.Owner().GetComponent<MeshRenderer>()) {
        const Vec3 half = Vec3::Scale(mesh->size, collider.Owner().LossyScale()) / 2;
        // Only the half sizes are replaced; centre and axes stay the collider's. A mirrored object
        // has a negative scale, and a negative half size would make the parallel test in
        // SegmentEnters reject every start.
        box.half[0] = std::fabs(half.x), box.half[1] = std::fabs(half.y), box.half[2] = std::fabs(half.z);
    }
    return box;
}

// Where along from..to (0..1) the segment enters the box; a start inside meets it at once.
std::optional<float> SegmentEnters(const OrientedBox& box, Vec3 from, Vec3 to) {
    // Each axis narrows the stretch enter..leave that lies between its two faces. With half size 1
    // and a path from x = -3 to x = 5, the faces are met at 2/8 and 4/8, so the result is 0.25. A
    // box behind the start or past the end leaves enter above leave.
    float enter = 0, leave = 1;
    const Vec3 o = from - box.center, d = to - from;
    for (int i = 0; i < 3; ++i) {
        const float start = Vec3::Dot(o, box.axes[i]), along = Vec3::Dot(d, box.axes[i]);
        // Parallel to these faces the segment is between them all the way or not at all, and
        // dividing by `along` would blow up. A segment of no length takes this path on all three
        // axes and gives 0 when its point is inside.
        if (std::fabs(along) < 1e-9f) {
            if (std::fabs(start) > box.half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-box.half[i] - start) / along, t2 = (box.half[i] - start) / along;
        // Moving against the axis meets the far face first.
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

}  // namespace

void HeadlessPhysics::QueueTriggerEnter(SceneObject& body, SceneObject& trigger) {
    queue_.push_back({&body, &trigger, false, {}});
}

void HeadlessPhysics::QueueContact(SceneObject& a, SceneObject& b, Vec3 relativeVelocity) {
    queue_.push_back({&a, &b, true, relativeVelocity});
}

// The time step is not used: each call delivers everything queued before it.
void HeadlessPhysics::Step(double, PhysicsEventSink& sink) {
    // Reactions may queue more; those wait for the next step, as they would in a real one.
    delivering_.swap(queue_);
    // Comes before delivery, so entries are judged on positions that this batch's reactions have
    // not yet changed.
    if (engine_) FindWalkersEntering();
    DeliverPhysicsEvents(delivering_, sink);
    // Without this the next swap would put delivered events back into queue_.
    delivering_.clear();
}

void HeadlessPhysics::FindWalkersEntering() {
    overlappingNow_.clear();
    triggersFound_ = false;
    const auto& agents = engine_->NavAgents();
    for (size_t i = 0; i < agents.size(); ++i) {
        const NavAgent& agent = *agents[i];
        const SceneObject& walked = agent.Owner();
        // A skipped agent's pairs drop out of overlappingNow_, so one switched back on inside a
        // trigger enters it again.
        if (agent.IsDestroyed() || !walked.ActiveInHierarchy()) continue;
        MeetTriggers(walked, walked);
    }
    // Pairs not found this time are forgotten here, which lets a walker that left a trigger enter
    // it anew later.
    std::swap(overlapping_, overlappingNow_);
}

// Recurses down the hierarchy from the agent's object; `walked` stays that top object throughout,
// for the test on own triggers.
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
            if (!bounds.Overlaps({box.min, box.max}) || box.trigger->Owner().IsWithin(walked)) continue;
            // The world bounds above are a cheap first test, but those of a turned box reach past
            // its corners, so the oriented boxes decide.
            if (!walkerBox.Overlaps(OrientedBox::Of(*box.trigger))) continue;
            auto same = [&](const Overlap& o) { return o.walker == walker && o.trigger == box.trigger; };
            // An agent below another agent's object has its colliders visited twice in a step; the
            // pair must still count once.
            if (std::any_of(overlappingNow_.begin(), overlappingNow_.end(), same)) continue;
            overlappingNow_.push_back({walker, box.trigger});
            // A walker that stays in a trigger for three steps is reported in the first of them
            // only.
            if (std::none_of(overlapping_.begin(), overlapping_.end(), same))
                delivering_.push_back({&walker->Owner(), &box.trigger->Owner(), false, {}});
        }
    }
    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i)
        if (!children[i]->IsDestroyed() && children[i]->ActiveInHierarchy())
            MeetTriggers(*children[i], walked);
}

// The result is a fraction of the way, not metres: 0.25 on an 8 m segment is 2 m from the start.
// All solids are tried because their order says nothing about distance, and a start inside one
// gives 0.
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
