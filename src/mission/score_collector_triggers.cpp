#include "mission/passenger_pick_up.h"
#include "mission/score_collector.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "services/ads_manager.h"
#include "state/car_customizer.h"
#include "state/scene_refs.h"
#include "world/breakaway_prop.h"

namespace kerbside {

void ScoreCollector::OnTriggerEnter(SceneObject& other) {
    ReactToTrigger(other);
}

void ScoreCollector::ReactToTrigger(SceneObject& other) {
    Engine& engine = Owner().GetEngine();
    const std::string& tag = other.Tag();
    // The tags tested differ from one another, so at most one of these branches applies to an
    // object.
    if (tag == "CheckPoint") {
        StartSequence(MusicCheckPoint());
        StartSequence(RewardTextEnable());
        // Switched off so that driving through again does not pay another 100.
        other.SetActive(false);
        ChangeCoins(100);
    }
    if (tag == "Petrol") {
        SetActive(PetrolScreen, true);
        Freeze(true);
    }
    if (tag == "Destination") IsDestination = true;
    if (tag == "Water") {
        // Each water body fails a mission once per scene.
        if (auto* box = other.GetComponent<Collider>()) box->enabled = false;
        StartSequence(FailC());
        // Water offers no extra time, unlike the time-out in TimerForLevel, which switches this
        // button on.
        SetActive(WatchAdButton, false);
        engine.Time().timeScale = 0.00001;
    }
    if (tag == "GiftPack") OfferGiftPack();
    if (tag == "Diamond") OfferDiamond();
    if (tag == "Passenger") {
        // Every passenger walks to the car, also after a ride that failed once they had reached it.
        passengerPickUp::IsGateOpen = false;
        // The way leads to the passenger first, not to the drop point of a ride that failed later.
        PossitonOfPassenger = false;
        OfferPassenger();
    }
    if (tag == "Mission") {
        engine.Time().timeScale = 0.00001;
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowBannerAtTop();
        SetActive(MissionList, true);
        other.SetActive(false);
        SetActive(Checkpoint, false);
    }
    if (tag == "MissionsThings") {
        // The two counters run in opposite directions: with a target of 5, two items leave
        // CollectPointCounter at 3, objectCounter at 2 and the display at "3/5".
        --CollectPointCounter;
        ++objectCounter;
        ShowProgress();
        StartSequence(MusicCheckPoint());
        PossitonOfPassenger = false;
        passengerPickUp::IsGateOpen = false;
    }
    if (tag == "PickUpPossition") {
        IsPassengerPick = true;
        // From here on ShowPassengerDistance measures to the destination and keeps it switched on.
        PossitonOfPassenger = true;
        if (SceneObject* place = engine.FindWithTag("PickUpPossition")) place->SetActive(false);
        SetActive(AdjustmentButton, false);
    }
    if (tag == "DropPoint") {
        ++objectCounter;
        if (SceneObject* goal = Entry(Destination, PassengerMissionNo, "Destination")) goal->SetActive(true);
        PossitonOfPassenger = false;
        passengerPickUp::IsGateOpen = false;
        Freeze(true);
        if (SceneObject* seated = Entry(PassJoan, PassengerMissionNo, "PassJoan")) seated->SetActive(false);
    }
}

bool ScoreCollector::CostsCoins(const Contact& contact) {
    return contact.other && contact.relativeVelocity.Length() > kCoinPenaltySpeed &&
           contact.other->CompareTag("CityThing");
}

void ScoreCollector::OnContact(const Contact& contact) {
    if (!CostsCoins(contact)) return;
    // A prop knocked over costs once; lying in the road it is only a bump.
    if (auto* prop = contact.other->GetComponent<BreakawayProp>(); prop && !prop->TakePenalty()) return;
    if (!ChangeCoins(-kImpactPenalty)) return;
    ++impactsCharged;
    StartSequence(RewardTextMinusEnable());
}

}  // namespace kerbside
