#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace kerbside {

class RigidBody : public Component {
    KERBSIDE_TYPE(RigidBody)
public:
    // A kinematic body is not moved by forces: the game freezes the car this way.
    bool kinematic = false;
    float mass = 1;
    bool useGravity = true;
    // A body put down at rest stays asleep until something touches it: a standing prop neither
    // settles nor jitters where it was placed, and a knock wakes it.
    bool startsAsleep = false;
    Vec3 velocity;
};

class Collider : public Component {
    KERBSIDE_TYPE(Collider)
public:
    enum class Shape { Box, Sphere, Mesh };
    Shape shape = Shape::Box;
    bool enabled = true;
    bool isTrigger = false;
    Vec3 center;
    Vec3 size{1, 1, 1};
};

}  // namespace kerbside
