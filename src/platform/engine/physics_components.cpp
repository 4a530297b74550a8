#include "platform/engine/physics_components.h"

namespace kerbside {

KERBSIDE_REFLECT(RigidBody, Component) {
    t.Field("kinematic", &RigidBody::kinematic).Field("mass", &RigidBody::mass);
    t.Field("useGravity", &RigidBody::useGravity).Field("velocity", &RigidBody::velocity);
}

KERBSIDE_REFLECT(Collider, Component) {
    t.Field("enabled", &Collider::enabled).Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center).Field("size", &Collider::size);
}

}  // namespace kerbside
