#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/desktop/physics/bullet_includes.h"
#include "platform/engine/engine_object.h"
#include "platform/engine/math.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// Turns Bullet's contact manifolds into beginnings: a pair of objects that starts touching is
// reported once, and again only after it has been apart for a while.
class BulletContactTracker {
public:
    // After each substep.
    void Scan(btDispatcher& dispatcher);
    // The object leaves the world: its pairs end now, so it can enter again when it comes back.
    void Forget(const btCollisionObject& object);
    std::vector<PhysicsEvent> TakeEvents();
    size_t TouchingPairs() const { return pairs_.size(); }

private:
    struct PairHash {
        size_t operator()(const std::pair<const void*, const void*>& p) const {
            return std::hash<const void*>{}(p.first) * 31 ^ std::hash<const void*>{}(p.second);
        }
    };
    std::unordered_map<std::pair<const void*, const void*>, uint64_t, PairHash> pairs_;  // last scan touching
    std::vector<PhysicsEvent> events_;
    uint64_t scan_ = 0;
};

}  // namespace kerbside
