#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// Walks its object towards a destination; the driver moves it.
class NavAgent : public Component {
    KERBSIDE_TYPE(NavAgent)
public:
    bool enabled = true;
    bool isStopped = false;
    float speed = 1.5f;
    Vec3 destination;
    bool hasDestination = false;

    void SetDestination(Vec3 target) {
        destination = target;
        hasDestination = true;
    }
};

}  // namespace kerbside
