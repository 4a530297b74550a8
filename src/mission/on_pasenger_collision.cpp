#include "mission/on_pasenger_collision.h"

#include "mission/passenger_pick_up.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"

namespace kerbside {

KERBSIDE_REFLECT(OnPasengerCollision, Behaviour) {
    KERBSIDE_FIELDS(PP);
}

void OnPasengerCollision::OnTriggerEnter(SceneObject& other) {
    if (!other.CompareTag("GateOpen")) return;
    Engine& engine = GetEngine();
    // Only a walking passenger boards; one brushing past the door while waiting does not.
    SceneObject* human = engine.FindWithTag("Human");
    const Animator* animator = human ? human->GetComponent<Animator>() : nullptr;
    if (!animator || !animator->GetBool("IsWalk")) return;

    passengerPickUp::IsGateOpen = true;
    // The arrival counts once.
    if (auto* box = Owner().GetComponent<Collider>()) box->enabled = false;
    PP = engine.FindObjectOfType<passengerPickUp>();
    // Run here, not on the passenger: the run takes the passenger's own object off the street.
    if (PP) StartSequence(PP->PassengerHandler());
}

}  // namespace kerbside
