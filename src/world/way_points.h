#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// Walks its object round a closed route of waypoints at a steady speed, in game time, facing
// where it goes.
class WayPoints : public Behaviour {
    KERBSIDE_TYPE(WayPoints)
public:
    std::vector<Ref<SceneObject>> wayPointList;
    int32_t currentWayPoint = 0;
    // World units per second of game time.
    float speed = 4;

protected:
    void Update() override;

private:
    void walk();
    Ref<SceneObject> targetWayPoint;
};

}  // namespace kerbside
