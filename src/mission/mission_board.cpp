/*
 * Fills the mission board when it appears and returns the game to free roaming when it closes.
 * Update watches the board's visibility and calls Fill on the change from hidden to shown. Close
 * hides the board, restores the time scale and sets rearm_; later Update calls then wait for the
 * car to drive off before the trigger comes back.
 */
#include "mission/mission_board.h"

#include <cstdio>

#include "mission/mission_catalogue.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"
#include "services/ads_manager.h"

namespace kerbside {

KERBSIDE_REFLECT(MissionBoard, Behaviour) {
    KERBSIDE_FIELDS(MissionList, Checkpoint, BoardTrigger, PlayerCar, GiftPackNext, DiamondNext,
                    PassengerNext, RearmDistance);
    KERBSIDE_OPS(Close);
}

namespace {

// Minutes are not padded but seconds are: 250 gives "4:10".
std::string Clock(int32_t seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

// `number` counts from 0, so a stored 0 reads "MISSION 1 OF 5".
std::string Lines(int32_t number, int32_t missions, const std::string& goal, int32_t seconds,
                  int32_t reward) {
    return "MISSION " + std::to_string(number + 1) + " OF " + std::to_string(missions) + "\n" + goal +
           "\nwithin " + Clock(seconds) + "\nReward: " + std::to_string(reward) + " coins";
}

}  // namespace

std::string MissionBoard::NextMissionText(Kind kind, int32_t number) {
    const int32_t count = kind == Kind::GiftPack  ? kGiftPackMissionCount
                          : kind == Kind::Diamond ? kDiamondMissionCount
                                                  : kPassengerMissionCount;
    // A stored counter at its limit is started again at the next frame; one below 0 offers nothing.
    if (number < 0 || number >= count) return "No mission on offer";
    const auto n = size_t(number);
    if (kind == Kind::Passenger) {
        const PassengerMission& m = kPassengerCatalogue[n];
        return Lines(number, count, "Pick a passenger up and drop them off", m.timer, m.reward);
    }
    const bool gifts = kind == Kind::GiftPack;
    const ItemMission& m = gifts ? kGiftPackCatalogue[n] : kDiamondCatalogue[n];
    // The reward is worked out from the target: diamond mission 2 asks for 5 items, so it offers 5
    // * 300 = 1500 coins.
    return Lines(number, count, "Collect " + std::to_string(m.target) + (gifts ? " gift packs" : " diamonds"),
                 m.timer, m.target * kCoinsPerItem);
}

void MissionBoard::Update() {
    const bool shown = MissionList && MissionList->ActiveInHierarchy();
    // Filling only on this change reads the counters once per showing, not every frame.
    if (shown && !shown_) Fill();
    shown_ = shown;

    if (!rearm_) return;
    if (!BoardTrigger) {
        rearm_ = false;
        return;
    }
    // Without a car there is no distance to wait for, so the trigger comes back at once.
    if (PlayerCar) {
        Vec3 apart = PlayerCar->Position() - BoardTrigger->Position();
        apart.y = 0;
        if (apart.Length() <= RearmDistance) return;
    }
    BoardTrigger->SetActive(true);
    rearm_ = false;
}

void MissionBoard::Fill() {
    PrefsStore& prefs = Prefs();
    if (GiftPackNext)
        GiftPackNext->text = NextMissionText(Kind::GiftPack, prefs.GetInt("GiftPackMissionNo", 0));
    if (DiamondNext)
        DiamondNext->text = NextMissionText(Kind::Diamond, prefs.GetInt("DiamondPackMissionNo", 0));
    if (PassengerNext)
        PassengerNext->text = NextMissionText(Kind::Passenger, prefs.GetInt("PassengerMissionNo", 0));
}

void MissionBoard::Close() {
    if (MissionList) MissionList->SetActive(false);
    // Cleared here so that a board shown again before the next Update still counts as newly shown
    // and is refilled.
    shown_ = false;
    GetEngine().Time().timeScale = 1.0;
    if (Checkpoint) Checkpoint->SetActive(true);
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    rearm_ = true;
}

}  // namespace kerbside
