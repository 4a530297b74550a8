#include "platform/engine/physics_world.h"

#include "platform/engine/scene_object.h"

namespace kerbside {

void DeliverPhysicsEvents(const std::vector<PhysicsEvent>& events, PhysicsEventSink& sink) {
    for (const PhysicsEvent& e : events) {
        SceneObject* a = e.a.Get();
        SceneObject* b = e.b.Get();
        if (!a || !b) continue;
        if (e.contact)
            sink.Contacted(*a, *b, e.relativeVelocity);
        else
            sink.TriggerEntered(*a, *b);
    }
}

}  // namespace kerbside
