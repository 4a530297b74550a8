#include "scenes/mission_group_reset.h"

#include "mission/patrol.h"
#include "platform/engine/animator.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/physics_components.h"

namespace kerbside {

KERBSIDE_REFLECT(MissionGroupReset, Behaviour) {
    KERBSIDE_FIELDS(pieces, passenger);
}

void MissionGroupReset::Awake() {
    // The group is first shown by the first offer, before anyone has moved.
    if (!passenger) return;
    waitsAt_ = passenger->localPosition;
    facing_ = passenger->localRotation;
}

void MissionGroupReset::OnEnable() {
    for (const auto& piece : pieces) {
        if (!piece) continue;
        piece->SetActive(true);
        if (auto* collider = piece->GetComponent<Collider>()) collider->enabled = true;
    }
    if (!passenger) return;
    passenger->SetActive(true);
    passenger->localPosition = waitsAt_;
    passenger->localRotation = facing_;
    if (auto* animator = passenger->GetComponent<Animator>()) animator->SetBool("IsWalk", false);
    if (auto* walker = passenger->GetComponent<Patrol>()) walker->SetEnabled(false);
    // Boarding switched the agent off; standing at its own spot it waits for the walker.
    if (auto* agent = passenger->GetComponent<NavAgent>()) {
        agent->enabled = true;
        agent->SetDestination(passenger->Position());
    }
}

}  // namespace kerbside
