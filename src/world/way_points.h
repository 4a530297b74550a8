#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// Walks its object round a closed route of waypoints at a steady speed, in game time, facing
// where it goes. It gives way to the engine's obstacles (the player's car) as a navigation agent
// does: it waits while one stands just ahead on its way, and never walks into one.
class WayPoints : public Behaviour {
    KERBSIDE_TYPE(WayPoints)
public:
    std::vector<Ref<SceneObject>> wayPointList;
    int32_t currentWayPoint = 0;
    // World units per second of game time.
    float speed = 4;

    // An obstacle held the walker up in its last step.
    bool GivingWay() const { return givingWay_; }

protected:
    void Update() override;

private:
    void walk();
    Ref<SceneObject> targetWayPoint;
    bool givingWay_ = false;
};

}  // namespace kerbside
