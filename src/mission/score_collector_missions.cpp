/*
 * Takes a mission from offer to reward, and carries the timed notices and advert results around
 * it. An offer first cancels what the previous mission left running, then sets Timer, TotalCounter
 * and MissionReward and opens the description with the game frozen. CompleteMission uses the flag
 * set by the offer to advance and save that kind's mission number, then pays MissionReward.
 * Waiting is done in sequences, and those that a new offer can overtake compare a counter copied
 * before the wait with its present value.
 */
#include <span>
#include <string>

#include "mission/advert_then_screen.h"
#include "mission/mission_catalogue.h"
#include "mission/score_collector.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/map_marker.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "services/ads_manager.h"
#include "state/car_customizer.h"
#include "state/game_manager.h"
#include "state/scene_refs.h"

namespace kerbside {

// CollectPointCounter holds the items still to take, so a target of 5 reads 5/5 at the offer and
// 3/5 after two items.
void ScoreCollector::ShowProgress() {
    if (TotalMissionsObject)
        TotalMissionsObject->text = std::to_string(CollectPointCounter) + "/" + std::to_string(TotalCounter);
}

void ScoreCollector::EndCountdown() {
    // TimerForLevel holds a copy of this number, so a running countdown finds it changed after its
    // current wait and ends without another tick or time-out.
    ++countdownMission_;
}

// Settles a decline that is still waiting in NomissThings. The new number makes that sequence give
// up when it wakes, and the hiding it had yet to do happens here at once.
void ScoreCollector::EndDeclinedOffer() {
    ++offers_;
    if (!declinePending_) return;
    declinePending_ = false;
    HideMissionGroups();
}

void ScoreCollector::HideMissionGroups() {
    for (const auto& group : TotalMissionList) SetActive(group, false);
}

// What tells the two item kinds apart in an offer.
struct ItemKind {
    // A view of the catalogue, indexed by mission number; the entries stay where they are defined.
    std::span<const ItemMission> catalogue;
    const char* listName;
    const char* firstOpening;  // mission 0's description
    const char* opening;       // the later missions'
    const char* rewardLabel;
};

namespace {

constexpr ItemKind kGiftPacks{kGiftPackCatalogue, "GiftPackMission", "Collect GiftPack Within Given Time  ",
                              "Find GiftPack Within Given Time ", "\n\n REWARD   "};
constexpr ItemKind kDiamonds{kDiamondCatalogue, "DiamondMissionList",
                             "Collect Diamond Within Given Time in City  ",
                             "Find Diamond Within Given Time In City ", "\n\nREWARD   "};

}  // namespace

void ScoreCollector::OfferGiftPack() {
    IsGiftPAckMission = true;
    SetActive(Gift, true);
    OfferItems(kGiftPacks, GiftPackMission, GiftPackMiss);
}

void ScoreCollector::OfferDiamond() {
    IsDiamondMission = true;
    SetActive(Diamond, true);
    OfferItems(kDiamonds, DiamondMissionList, DiamondMissionNo);
}

void ScoreCollector::OfferItems(const ItemKind& kind, const std::vector<Ref<SceneObject>>& groups,
                                int32_t n) {
    EndCountdown();
    // Must come before the new group is activated, since it may hide every group in
    // TotalMissionList.
    EndDeclinedOffer();
    // A mission counts only what is taken after its offer, not items touched before it.
    objectCounter = 0;
    if (SceneObject* items = Entry(groups, n, kind.listName)) items->SetActive(true);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBannerAtTop();
    Freeze(true);
    if (n == 0) IsFirstLevel = true;
    // The sign is tested first because a negative n would become a huge size_t. A number past the
    // catalogue's end leaves Timer and TotalCounter at their previous values, and the text and
    // reward below follow those.
    if (n >= 0 && size_t(n) < kind.catalogue.size()) {
        Timer = kind.catalogue[size_t(n)].timer;
        TotalCounter = kind.catalogue[size_t(n)].target;
    }
    CollectPointCounter = TotalCounter;
    if (MinText) MinText->enabled = true;
    if (SecText) SecText->enabled = true;
    if (TotalMissionsObject) TotalMissionsObject->enabled = true;
    SetActive(MissionDiscriptionMenu, true);
    const int32_t reward = TotalCounter * kCoinsPerItem;
    if (TotalMissionsObjectDiscription)
        TotalMissionsObjectDiscription->text = std::string(n == 0 ? kind.firstOpening : kind.opening) +
                                               std::to_string(TotalCounter) + kind.rewardLabel +
                                               std::to_string(reward);
    ShowProgress();
    ISSelectMission = true;
    // Kept until CompleteMission, which pays this amount without working it out again, so it
    // matches the reward in the description.
    MissionReward = reward;
}

void ScoreCollector::OfferPassenger() {
    EndCountdown();
    EndDeclinedOffer();
    objectCounter = 0;
    // This number stays the same for the whole ride: the drop point also uses it to pick its
    // Destination and PassJoan entries, and only CompleteMission moves it on.
    const int32_t n = PassengerMissionNo;
    Freeze(true);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBannerAtTop();
    if (SceneObject* set = Entry(PassengerPickUpList, n, "PassengerPickUpList")) set->SetActive(true);
    IsPassengerMission = true;
    SetActive(Passenger, true);
    if (n >= 0 && n < kPassengerMissionCount) {
        // A ride counts as a single item, and its reward comes from the catalogue, not from
        // kCoinsPerItem.
        TotalCounter = 1;
        if (TotalMissionsObjectDiscription)
            TotalMissionsObjectDiscription->text = kPassengerCatalogue[n].description;
        Timer = kPassengerCatalogue[n].timer;
        MissionReward = kPassengerCatalogue[n].reward;
    }
    if (TotalMissionsObject) TotalMissionsObject->enabled = true;
    SetActive(MissionDiscriptionMenu, true);
    ISSelectMission = true;
}

void ScoreCollector::CompleteMission() {
    PrefsStore& prefs = Prefs();
    if (IsGiftPAckMission) {
        IsGiftPAckMission = false;
        // The number is raised before it is stored, so finishing mission 2 saves 3, the next one
        // to offer.
        prefs.SetInt("GiftPackMissionNo", ++GiftPackMiss);
    }
    if (IsDiamondMission) {
        IsDiamondMission = false;
        prefs.SetInt("DiamondPackMissionNo", ++DiamondMissionNo);
    }
    if (IsPassengerMission) {
        IsPassengerMission = false;
        prefs.SetInt("PassengerMissionNo", ++PassengerMissionNo);
    }
    // Without this, the countdown could still reach zero and start the fail sequence for a
    // finished mission.
    EndCountdown();
    Owner().GetEngine().Time().timeScale = 0.00001;
    StartSequence(CompleteC());
    if (CashRewarded) CashRewarded->text = "CASH REWARDED: " + std::to_string(MissionReward);
    ChangeCoins(MissionReward);
    ISSelectMission = false;
}

// Turns the static flags of GameManager into effects and clears them, so that one result acts
// once. A missing advert is handled first and drops both requests, so a watched flag set at the
// same time pays nothing.
void ScoreCollector::RelayAdvertResults() {
    if (GameManager::IsAdNotAvailable) {
        GameManager::IsAdNotAvailable = false;
        // Nothing was paid: neither request may collect a later, unrelated reward.
        IsAdForCoins = false;
        IsAdForPetrol = false;
        StartSequence(NoAdAvailablePanel());
    }
    if (GameManager::IsAdWatch) {
        // One watched advert pays one request. If both are pending, this one wins and the petrol
        // request stays for the next advert; OnRewardedAd pays it with 100 seconds on Timer.
        if (IsAdForCoins) {
            IsAdForCoins = false;
            OnRewardedAd();
        } else if (IsAdForPetrol) {
            // Sends PetrolSlider into its filling branch. The engine is started again because an
            // empty tank had killed it.
            IsPetrol = true;
            SetActive(PetrolScreen, false);
            IsAdForPetrol = false;
            Freeze(false);
            if (CarControl) CarControl->StartEngine();
        }
        // Cleared outside the branches, so an advert watched without a request is not credited to
        // a later one.
        GameManager::IsAdWatch = false;
    }
}

Sequence ScoreCollector::CompleteC() {
    return AdvertThenScreen(AdMayAppearScreen, &AdsManager::ShowInterstitial, CompleteScreen);
}

Sequence ScoreCollector::FailC() {
    return AdvertThenScreen(AdMayAppearScreen, &AdsManager::ShowInterstitial, MissionFailScreen);
}

Sequence ScoreCollector::NomissThings() {
    SetMarkers(MissionsThingsOnMap, false);
    // Copied before the wait; EndDeclinedOffer changes offers_, which shows afterwards whether an
    // offer came in between.
    const uint32_t offer = offers_;
    declinePending_ = true;
    co_await WaitSeconds{1};
    // A new offer came sooner and hid them before showing its own.
    if (offer != offers_) co_return;
    declinePending_ = false;
    HideMissionGroups();
}

Sequence ScoreCollector::OnMapObjects() {
    SetMarkers(MapMarkerMissionsPoint, false);
    co_await WaitSeconds{1};
    for (const auto& point : MapMarkerMissionsPoint) SetActive(point, false);
}

// The notice is taken by value so that the suspended sequence holds its own Ref; a reference could
// outlive the caller's variable.
Sequence ScoreCollector::ShowFor(Ref<SceneObject> notice, double seconds) {
    SetActive(notice, true);
    co_await WaitSeconds{seconds};
    SetActive(notice, false);
}

Sequence ScoreCollector::NoAdAvailablePanel() {
    return ShowFor(AdNotAvailablePanel, 1);
}

Sequence ScoreCollector::NotEnoughMoneyC() {
    return ShowFor(NotEnoughMoney, 1);
}

Sequence ScoreCollector::MusicCheckPoint() {
    return ShowFor(MusicCkPoint, 0.6);
}

Sequence ScoreCollector::CoinNotice(Ref<SceneObject> notice) {
    Animator* coin = CoinImage ? CoinImage->GetComponent<Animator>() : nullptr;
    SetActive(notice, true);
    if (coin) coin->SetBool("IsCoin", true);
    co_await WaitSeconds{1};
    // The Animator is looked up afresh, because CoinImage or its component may have gone during
    // the wait and left the earlier pointer dangling.
    if (CoinImage && (coin = CoinImage->GetComponent<Animator>())) coin->SetBool("IsCoin", false);
    SetActive(notice, false);
}

Sequence ScoreCollector::RewardTextEnable() {
    return CoinNotice(RewardText);
}

Sequence ScoreCollector::RewardTextMinusEnable() {
    return CoinNotice(RewardTextMinus);
}

}  // namespace kerbside
