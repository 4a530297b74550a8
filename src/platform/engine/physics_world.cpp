#include "platform/engine/physics_world.h"

#include "platform/engine/physics_components.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/terrain.h"

namespace kerbside {

namespace {

struct Colliders {
    bool any = false;  // the object has colliders that decide whether it is in the world
    bool on = false;   // and one of them is switched on
};

// A trigger below a body is an object of its own in the world; solid colliders below it make one
// body with it, down to the next body.
void Gather(const SceneObject& object, bool own, Colliders& out) {
    for (const auto& c : object.Components()) {
        const auto* collider = dynamic_cast<const Collider*>(c.get());
        if (!collider || collider->IsDestroyed() || (!own && collider->isTrigger)) continue;
        out.any = true;
        if (collider->enabled && object.ActiveInHierarchy()) out.on = true;
    }
}

void GatherBelow(const SceneObject& body, Colliders& out) {
    for (const auto& child : body.Children()) {
        if (child->IsDestroyed() || child->GetComponent<RigidBody>()) continue;
        Gather(*child, false, out);
        GatherBelow(*child, out);
    }
}

}  // namespace

bool TakesPartInPhysics(const SceneObject& object) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return false;
    Colliders colliders;
    Gather(object, true, colliders);
    if (object.GetComponent<RigidBody>()) GatherBelow(object, colliders);
    // Without a collider only ground made from a terrain is in a physics world.
    return colliders.any ? colliders.on : object.GetComponent<Terrain>() != nullptr;
}

void DeliverPhysicsEvents(const std::vector<PhysicsEvent>& events, PhysicsEventSink& sink) {
    for (const PhysicsEvent& e : events) {
        SceneObject* a = e.a.Get();
        SceneObject* b = e.b.Get();
        if (!a || !b || !TakesPartInPhysics(*a) || !TakesPartInPhysics(*b)) continue;
        if (e.contact)
            sink.Contacted(*a, *b, e.relativeVelocity);
        else
            sink.TriggerEntered(*a, *b);
    }
}

}  // namespace kerbside
