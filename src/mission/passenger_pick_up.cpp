/*
 * Boards a passenger in two passes of one sequence. Update consumes
 * ScoreCollector::IsPassengerPick and starts PassengerHandler: with IsGateOpen false it freezes
 * the car and sends the passenger walking after the delay, with it true it hides the passenger and
 * raises IsPassengerSit for ScoreCollector.
 */
#include "mission/passenger_pick_up.h"

#include "mission/patrol.h"
#include "mission/score_collector.h"
#include "platform/engine/animator.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/physics_components.h"

namespace kerbside {

KERBSIDE_REFLECT(passengerPickUp, Behaviour) {
    KERBSIDE_FIELDS(PlayerCar);
    KERBSIDE_STATICS(IsGateOpen, IsPassengerSit);
    KERBSIDE_ROUTINES(PassengerHandler);
}

void passengerPickUp::Update() {
    if (!ScoreCollector::IsPassengerPick) return;
    // Cleared before the sequence starts, so one pick-up starts one sequence instead of one each
    // frame.
    ScoreCollector::IsPassengerPick = false;
    StartSequence(PassengerHandler());
}

Sequence passengerPickUp::PassengerHandler() {
    SceneObject& passenger = Owner();
    if (!IsGateOpen) {
        // The car has just arrived: it waits while the passenger walks over.
        if (PlayerCar)
            if (auto* body = PlayerCar->GetComponent<RigidBody>()) body->kinematic = true;
        co_await WaitSeconds{kWalkDelaySeconds};
        if (auto* animator = passenger.GetComponent<Animator>()) animator->SetBool("IsWalk", true);
        if (auto* walker = passenger.GetComponent<Patrol>()) walker->SetEnabled(true);
        co_return;
    }
    // The passenger has reached the car: off the street, to be seated.
    if (auto* walker = passenger.GetComponent<Patrol>()) walker->SetEnabled(false);
    if (auto* agent = passenger.GetComponent<NavAgent>()) agent->enabled = false;
    // ScoreCollector::Update clears this and starts PassengerCont.
    IsPassengerSit = true;
    passenger.SetActive(false);
}

}  // namespace kerbside
