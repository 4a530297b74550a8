#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// On a mission item: once the car has touched it, the item cannot be taken again and vanishes.
class CollisionDetection : public Behaviour {
    KERBSIDE_TYPE(CollisionDetection)
public:
    Sequence AfterCollision();

    static constexpr double kVanishSeconds = 0.3;

protected:
    void OnTriggerEnter(SceneObject& other) override;
};

}  // namespace kerbside
