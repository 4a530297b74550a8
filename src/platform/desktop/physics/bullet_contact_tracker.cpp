/*
 * Scan reads Bullet's manifolds after each substep, filters out pairs that should not count, and
 * queues an event for each pair not already in pairs_. The map holds the scan in which a pair last
 * touched, which lets brief gaps pass without a second event. Events collect until TakeEvents
 * empties the queue.
 */
#include "platform/desktop/physics/bullet_contact_tracker.h"

#include <utility>

#include "platform/desktop/physics/physics_entry.h"
#include "platform/desktop/physics/physics_tuning.h"

namespace kerbside {

namespace {

// A manifold can exist while its objects are merely close, so at least one point must be within
// the touch distance.
bool Touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() <= physics_tuning::kTouchDistance) return true;
    return false;
}

// A walker's own triggers go with it, as they do on the headless driver.
bool Carries(const PhysicsEntry& walker, const PhysicsEntry& trigger) {
    const SceneObject* walked = walker.walkedBy.Get();
    const SceneObject* object = trigger.object.Get();
    return walked && object && object->IsWithin(*walked);
}

// The velocity from before the substep is used because solving the contact has already changed the
// current one. Triggers, kinematic bodies and other kinds count as still.
Vec3 VelocityBefore(const PhysicsEntry& entry) {
    return entry.kind == PhysicsEntry::Kind::Body && !entry.kinematic ? FromBt(entry.velocityBeforeSubstep)
                                                                      : Vec3{};
}

}  // namespace

void BulletContactTracker::Scan(btDispatcher& dispatcher) {
    ++scan_;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (!Touching(manifold)) continue;
        const btCollisionObject* a = manifold.getBody0();
        const btCollisionObject* b = manifold.getBody1();
        auto* ea = static_cast<const PhysicsEntry*>(a->getUserPointer());
        auto* eb = static_cast<const PhysicsEntry*>(b->getUserPointer());
        if (!ea || !eb) continue;
        const bool triggerA = ea->kind == PhysicsEntry::Kind::Trigger;
        const bool triggerB = eb->kind == PhysicsEntry::Kind::Trigger;
        if (triggerA && triggerB) continue;
        // A trigger does not report the body that owns it.
        if ((triggerA && ea->ownerBody == eb) || (triggerB && eb->ownerBody == ea)) continue;
        if ((triggerA && Carries(*eb, *ea)) || (triggerB && Carries(*ea, *eb))) continue;
        if (!ea->IsMoving() && !eb->IsMoving()) continue;

        // Ordering the two addresses gives (a, b) and (b, a) the same key.
        auto key =
            a < b ? std::pair<const void*, const void*>(a, b) : std::pair<const void*, const void*>(b, a);
        auto [it, began] = pairs_.try_emplace(key, scan_);
        // Refreshed for old pairs too, before the early continue; otherwise a lasting touch would
        // expire and be reported again.
        it->second = scan_;
        if (!began) continue;
        if (triggerA || triggerB) {
            const PhysicsEntry& trigger = triggerA ? *ea : *eb;
            const PhysicsEntry& body = triggerA ? *eb : *ea;
            // Trigger events list the entering object first and the trigger second, whichever
            // order Bullet gave.
            events_.push_back({body.object, trigger.object, false, {}});
        } else {
            events_.push_back({ea->object, eb->object, true, VelocityBefore(*ea) - VelocityBefore(*eb)});
        }
    }
    // A pair last seen in scan 100 survives until the gap exceeds kTouchEndSubsteps; touching
    // again before then only refreshes it.
    std::erase_if(pairs_, [&](const auto& pair) {
        return scan_ - pair.second > uint64_t(physics_tuning::kTouchEndSubsteps);
    });
}

// Only the pairs are dropped; events already queued for the object are still delivered.
void BulletContactTracker::Forget(const btCollisionObject& object) {
    const void* o = &object;
    std::erase_if(pairs_, [o](const auto& pair) { return pair.first.first == o || pair.first.second == o; });
}

std::vector<PhysicsEvent> BulletContactTracker::TakeEvents() {
    return std::exchange(events_, {});
}

}  // namespace kerbside
