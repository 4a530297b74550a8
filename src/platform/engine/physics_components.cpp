/*
 * Lists the reflected fields of bodies and colliders; a collider's shape is not among them.
 */
#include "platform/engine/physics_components.h"

namespace kerbside {

KERBSIDE_REFLECT(RigidBody, Component) {
    KERBSIDE_FIELDS(kinematic, mass, useGravity, startsAsleep, velocity);
}

KERBSIDE_REFLECT(Collider, Component) {
    KERBSIDE_FIELDS(enabled, isTrigger, center, size);
}

}  // namespace kerbside
