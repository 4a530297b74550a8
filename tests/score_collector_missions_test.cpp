// ScoreCollector's missions: the catalogue, each kind from offer to reward or failure, the counter
// wrap, the command table, the rewarded-video requests and the fitted parts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mission/passenger_pick_up.h"
#include "platform/engine/map_marker.h"
#include "state/game_manager.h"
#include "support/score_collector_scene.h"

namespace kerbside::testing {
namespace {

using MissionTest = ScoreCollectorScene;

// Enough frames of 1/60 s for two real seconds: the complete and fail screens are up by then.
constexpr int kTwoRealSeconds = 122;

// One catalogue row: the stored counter that selects a mission, and the values the offer must then
// show. The texts are compared exactly, so spacing, line breaks and spelling in the rows have to
// match what ScoreCollector writes.
struct CatalogueCase {
    const char* name;
    const char* tag;  // the start point
    const char* counterKey;
    // Serves twice: it is stored under counterKey before the scene starts, and it is the index of
    // the item group or pick-up set the offer must switch on.
    int number;
    // The timer is in seconds. The target is the number of items to take, or 1 for a passenger,
    // who needs a single drop-off.
    int timer, target, reward;
    const char* description;
    const char* progress;  // empty for a passenger mission
};

class MissionCatalogue : public ScoreCollectorScene, public ::testing::WithParamInterface<CatalogueCase> {};

// The counter goes into the store before Start, because the scene reads it while starting.
// Entering the start point then makes the offer, and the checks cover its numbers, texts, panels
// and objects before anything is accepted.
TEST_P(MissionCatalogue, AnOfferSetsItsMissionFromTheCatalogue) {
    const CatalogueCase& c = GetParam();
    Store().SetInt(c.counterKey, c.number);
    Start();
    Enter(*triggers[c.tag]);
    EXPECT_EQ(Int("Timer"), c.timer);
    EXPECT_EQ(Int("TotalCounter"), c.target);
    EXPECT_EQ(Int("MissionReward"), c.reward);
    EXPECT_EQ(TextOf("TotalMissionsObjectDiscription"), c.description);
    // Tests the first character, so an empty string skips the check; a passenger mission shows a
    // distance in this text once it runs, not a count.
    if (*c.progress) {
        EXPECT_EQ(TextOf("TotalMissionsObject"), c.progress);
    }
    EXPECT_TRUE(Flag("ISSelectMission"));
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(Shown("MissionDiscriptionMenu"));
    // A std::string makes the comparisons below compare characters; two const char* values would
    // compare addresses.
    const std::string tag = c.tag;
    // The gift pack panel is named differently from its tag, while the other two panels share the
    // name of theirs.
    EXPECT_TRUE(Shown(tag == "GiftPack" ? "Gift" : tag));
    EXPECT_TRUE((tag == "GiftPack"  ? giftGroups
                 : tag == "Diamond" ? diamondGroups
                                    : pickUpSets)[size_t(c.number)]
                    ->ActiveSelf());
    // The flag marks the first gift pack or diamond mission. Passenger mission 0 must leave it
    // false, although its counter is zero as well.
    EXPECT_EQ(ScoreCollector::IsFirstLevel, tag != "Passenger" && c.number == 0);
    // The countdown waits for the accept.
    RunFor(3);
    EXPECT_EQ(Int("Timer"), c.timer);
}

// Gift pack and diamond rewards come to 300 coins an item, for example 4 items for 1200 and 9 for
// 2700. Passenger rewards start at 1000 and rise by 500 a mission. A changed target therefore
// needs its reward, description and progress text changed with it.
INSTANTIATE_TEST_SUITE_P(
    Rows, MissionCatalogue,
    ::testing::Values(
        CatalogueCase{"GiftPack0", "GiftPack", "GiftPackMissionNo", 0, 100, 2, 600,
                      "Collect GiftPack Within Given Time  2\n\n REWARD   600", "2/2"},
        CatalogueCase{"GiftPack1", "GiftPack", "GiftPackMissionNo", 1, 250, 4, 1200,
                      "Find GiftPack Within Given Time 4\n\n REWARD   1200", "4/4"},
        CatalogueCase{"GiftPack2", "GiftPack", "GiftPackMissionNo", 2, 350, 5, 1500,
                      "Find GiftPack Within Given Time 5\n\n REWARD   1500", "5/5"},
        CatalogueCase{"GiftPack3", "GiftPack", "GiftPackMissionNo", 3, 450, 6, 1800,
                      "Find GiftPack Within Given Time 6\n\n REWARD   1800", "6/6"},
        CatalogueCase{"GiftPack4", "GiftPack", "GiftPackMissionNo", 4, 600, 8, 2400,
                      "Find GiftPack Within Given Time 8\n\n REWARD   2400", "8/8"},
        CatalogueCase{"Diamond0", "Diamond", "DiamondPackMissionNo", 0, 90, 2, 600,
                      "Collect Diamond Within Given Time in City  2\n\nREWARD   600", "2/2"},
        CatalogueCase{"Diamond1", "Diamond", "DiamondPackMissionNo", 1, 250, 3, 900,
                      "Find Diamond Within Given Time In City 3\n\nREWARD   900", "3/3"},
        CatalogueCase{"Diamond2", "Diamond", "DiamondPackMissionNo", 2, 400, 5, 1500,
                      "Find Diamond Within Given Time In City 5\n\nREWARD   1500", "5/5"},
        CatalogueCase{"Diamond3", "Diamond", "DiamondPackMissionNo", 3, 550, 7, 2100,
                      "Find Diamond Within Given Time In City 7\n\nREWARD   2100", "7/7"},
        CatalogueCase{"Diamond4", "Diamond", "DiamondPackMissionNo", 4, 700, 9, 2700,
                      "Find Diamond Within Given Time In City 9\n\nREWARD   2700", "9/9"},
        CatalogueCase{"Passenger0", "Passenger", "PassengerMissionNo", 0, 250, 1, 1000,
                      "Pick And Drop passenger In City\nRemaning Distance From Passenger Is Mention OnScreen "
                      ":Dist: \n\nREWARD  : 1000 ",
                      ""},
        CatalogueCase{"Passenger1", "Passenger", "PassengerMissionNo", 1, 350, 1, 1500,
                      "Pick Passenger From The City.\nDrop Passenger On Highway\n\nREWARD  : 1500 ", ""},
        CatalogueCase{"Passenger2", "Passenger", "PassengerMissionNo", 2, 450, 1, 2000,
                      "Pick Passenger From The Highway.\nDrop Passenger In City\n\nREWARD  : 2000 ", ""},
        CatalogueCase{"Passenger3", "Passenger", "PassengerMissionNo", 3, 550, 1, 2500,
                      "Flight Is about to TakeOff.Pick Passenger From City.\nDrive As fast As You Can Drop "
                      "Passenger On Station\n\nREWARD  : 2500 ",
                      ""}),
    [](const auto& c) { return std::string(c.param.name); });

// HasKey is checked apart from the value, and GetInt gets -1 as its default, so a counter that was
// merely absent could not pass for a stored zero.
TEST_F(MissionTest, AFirstRunStoresEveryMissionCounterAsZero) {
    Start();
    for (const char* key : {"PassengerMissionNo", "GiftPackMissionNo", "DiamondPackMissionNo"}) {
        EXPECT_TRUE(Store().HasKey(key)) << key;
        EXPECT_EQ(Store().GetInt(key, -1), 0) << key;
    }
}

// Follows one mission through all its screens: accept, two items, completion, the wait, and Ok.
// The balance starts at 1000 so that the reward of 600 has to be added to it and not written over
// it.
TEST_F(MissionTest, GiftPackMissionZeroFromOfferToReward) {
    Store().SetInt("TotalCurrency", 1000);
    Start();
    Enter(*triggers["GiftPack"]);
    Command("OnMissionAccept");
    EXPECT_FALSE(Shown("MissionDiscriptionMenu"));
    EXPECT_FALSE(Shown("Checkpoint"));
    EXPECT_TRUE(Shown("RemaningCheckPoints"));
    EXPECT_TRUE(Shown("TimerBox"));
    EXPECT_FALSE(Frozen());
    // The first mission of its kind shows where its items are.
    EXPECT_TRUE(giftItems[0][0]->GetComponent<MapMarker>()->enabled);

    Enter(*giftItems[0][0]);
    // The text gives the items left over the target, so after one of two it reads 1/2 and at
    // completion 0/2.
    EXPECT_EQ(TextOf("TotalMissionsObject"), "1/2");
    EXPECT_TRUE(Flag("ISSelectMission"));
    Enter(*giftItems[0][1]);
    // The target was reached in this frame's physics step; its per-frame step completed it.
    EXPECT_EQ(TextOf("TotalMissionsObject"), "0/2");
    EXPECT_FALSE(Flag("ISSelectMission"));
    EXPECT_FALSE(Flag("IsGiftPAckMission"));
    // The counter moves on at completion, before Ok is pressed, so leaving at the complete screen
    // would not offer the same mission again.
    EXPECT_EQ(Store().GetInt("GiftPackMissionNo"), 1);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 1600);
    EXPECT_EQ(moneyText->text, "1600");
    EXPECT_EQ(TextOf("CashRewarded"), "CASH REWARDED: 600");
    // The game is slowed almost to a standstill rather than stopped. At this scale two real
    // seconds are only 0.00002 game seconds, so the wait for the complete screen cannot be counted
    // in game time.
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 0.00001);
    EXPECT_TRUE(Shown("AdMayAppearScreen"));
    EXPECT_FALSE(Shown("CompleteScreen"));
    // 122 frames of 1/60 s are about 2.03 s, just past the two-second wait after which one screen
    // replaces the other.
    Frames(kTwoRealSeconds);
    EXPECT_FALSE(Shown("AdMayAppearScreen"));
    EXPECT_TRUE(Shown("CompleteScreen"));

    // Ok returns the scene to free driving: the items and mission panels go, the start points and
    // their markers come back, and time runs at full speed.
    Command("Ok");
    EXPECT_FALSE(Shown("CompleteScreen"));
    EXPECT_FALSE(giftGroups[0]->ActiveSelf());
    EXPECT_TRUE(Shown("Checkpoint"));
    EXPECT_FALSE(Shown("TimerBox"));
    EXPECT_FALSE(Shown("Gift"));
    EXPECT_FALSE(ScoreCollector::IsFirstLevel);
    EXPECT_EQ(Int("objectCounter"), 0);
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 1.0);
    for (SceneObject* point : missionPoints) {
        EXPECT_TRUE(point->ActiveSelf());
        EXPECT_TRUE(point->GetComponent<MapMarker>()->enabled);
    }
    // Further frames must not complete the mission a second time, which would raise the balance to
    // 2200.
    Frames(2);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 1600);
}

// Starts from a stored counter of 3, so the fourth diamond group is in use. The reward is 7 times
// 300, paid into an empty balance.
TEST_F(MissionTest, DiamondMissionThreeTakesSevenDiamondsAndPays2100) {
    Store().SetInt("DiamondPackMissionNo", 3);
    Start();
    Enter(*triggers["Diamond"]);
    Command("OnMissionAccept");
    for (int i = 0; i < 6; ++i) Enter(*diamondItems[3][size_t(i)]);
    EXPECT_EQ(TextOf("TotalMissionsObject"), "1/7");
    // With six of seven taken nothing may advance yet; the counter moves only with the last item.
    EXPECT_EQ(Store().GetInt("DiamondPackMissionNo"), 3);
    Enter(*diamondItems[3][6]);
    EXPECT_EQ(Store().GetInt("DiamondPackMissionNo"), 4);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 2100);
    EXPECT_EQ(TextOf("CashRewarded"), "CASH REWARDED: 2100");
}

// The ride has two legs. Up to the pick-up the distance text measures to the passenger, and
// afterwards to the drop point, which becomes active at that moment.
TEST_F(MissionTest, APassengerRideFromPickUpToDropOffPaysItsRewardOnce) {
    Store().SetInt("TotalCurrency", 50);
    Start();
    Enter(*triggers["Passenger"]);
    Command("OnMissionAccept");
    Frames(1);
    EXPECT_EQ(TextOf("TotalMissionsObject"), "Dist 10M");  // 100 m to the pick-up point, in tens
    Enter(*pickUpPlaces[0]);
    EXPECT_TRUE(ScoreCollector::IsPassengerPick);
    EXPECT_TRUE(Flag("PossitonOfPassenger"));
    EXPECT_FALSE(pickUpPlaces[0]->ActiveSelf());
    // The control is hidden while the passenger boards; a later test relies on Ok bringing it
    // back.
    EXPECT_FALSE(Shown("AdjustmentButton"));
    EXPECT_TRUE(destinations[0]->ActiveSelf());
    // In the same tens of metres, 5M stands for about 50 m to the drop point.
    EXPECT_EQ(TextOf("TotalMissionsObject"), "Dist 5M");
    // The test seats the passenger itself, so that the drop-off has an active figure to hide.
    seated[0]->SetActive(true);
    Enter(*dropPoints[0]);
    EXPECT_TRUE(Frozen());
    EXPECT_FALSE(seated[0]->ActiveSelf());
    EXPECT_EQ(Store().GetInt("PassengerMissionNo"), 1);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 1050);
    EXPECT_EQ(TextOf("CashRewarded"), "CASH REWARDED: 1000");
    // The car is still at the drop point in these frames, so a drop-off that counted again would
    // show as a second 1000 coins.
    Frames(3);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 1050);
}

// The pick-up changes state that the drop-off would normally end. Here the mission fails in
// between, so Ok and the next offer have to undo it: the hidden controls, the pick-up flag and the
// active destination.
TEST_F(MissionTest, ARideThatFailedAfterThePickUpLeavesNoTraceForTheNextOne) {
    Start();
    Enter(*triggers["Passenger"]);
    Command("OnMissionAccept");
    Enter(*pickUpPlaces[0]);
    ASSERT_FALSE(Shown("AdjustmentButton"));
    // Shortens the countdown to one second. The 3.5 s that follow cover that second and the
    // two-second wait for the fail screen.
    Set("Timer", 1);
    RunFor(3.5);
    ASSERT_TRUE(Shown("MissionFailScreen"));
    Command("Ok");
    // Nobody is getting in any more: the controls hidden for the boarding are back.
    EXPECT_TRUE(Shown("AdjustmentButton"));

    // The next try leads to the passenger again, and the drop point stays hidden until the pick-up.
    Enter(*triggers["Passenger"]);
    // Were this flag left over from the failed ride, the distance would be measured to the drop
    // point at once and read 5M instead of 10M.
    EXPECT_FALSE(Flag("PossitonOfPassenger"));
    Command("OnMissionAccept");
    Frames(1);
    EXPECT_FALSE(destinations[0]->ActiveSelf());
    EXPECT_EQ(TextOf("TotalMissionsObject"), "Dist 10M");
}

// One row per kind of mission, with the countdown that its mission 0 starts from.
struct FailCase {
    const char* name;
    const char* tag;
    const char* counterKey;
    int timer;
};

class MissionTimeOut : public ScoreCollectorScene, public ::testing::WithParamInterface<FailCase> {};

// Checks half a second either side of zero. For the gift pack that is 99.5 s, with the car still
// free, and 100.5 s, with it frozen; the half second keeps both checks clear of the tick itself.
TEST_P(MissionTimeOut, TheCountdownAtZeroFreezesTheCarAndShowsTheFailScreen) {
    const FailCase& c = GetParam();
    Store().SetInt("TotalCurrency", 100);
    Start();
    Enter(*triggers[c.tag]);
    Command("OnMissionAccept");
    RunFor(c.timer - 0.5);
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(Shown("AdMayAppearScreen"));
    RunFor(1);
    EXPECT_EQ(Int("Timer"), 0);
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(Shown("AdMayAppearScreen"));
    // Brings the time since the countdown ended to about 2.75 s, past the wait before the fail
    // screen.
    RunFor(2.25);
    EXPECT_TRUE(Shown("MissionFailScreen"));
    EXPECT_TRUE(Shown("WatchAdButton"));
    // A failed mission neither advances nor costs coins, so the same mission is offered on the
    // next try.
    EXPECT_EQ(Store().GetInt(c.counterKey), 0);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 100);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissionTimeOut,
                         ::testing::Values(FailCase{"GiftPack", "GiftPack", "GiftPackMissionNo", 100},
                                           FailCase{"Diamond", "Diamond", "DiamondPackMissionNo", 90},
                                           FailCase{"Passenger", "Passenger", "PassengerMissionNo", 250}),
                         [](const auto& c) { return std::string(c.param.name); });

// One stored counter value and whether it lies past the last mission of its kind.
struct WrapCase {
    const char* name;
    // The name in the store. The field that ScoreCollector loads it into is given separately,
    // because for gift packs and diamonds the two names differ.
    const char* key;
    const char* counter;
    int stored;
    bool wraps;
};

class MissionCounterWrap : public ScoreCollectorScene, public ::testing::WithParamInterface<WrapCase> {};

// Gift packs and diamonds have missions 0 to 4 and wrap at 5; passengers have 0 to 3 and wrap at
// 4. The reset happens during Start, but the reload it asks for takes place in the next frame.
// Values one below the limit must leave both the store and the scene alone.
TEST_P(MissionCounterWrap, ACounterAtItsLimitStartsAgainInAFreshScene) {
    const WrapCase& c = GetParam();
    Store().SetInt(c.key, c.stored);
    Start();
    // The store has to be reset before the reload. The fresh scene reads it again, and a counter
    // still at its limit would cause another reload.
    EXPECT_EQ(Store().GetInt(c.key), c.wraps ? 0 : c.stored);
    EXPECT_EQ(Int(c.counter), c.wraps ? 0 : c.stored);
    // Read after Start, so the first load of the scene is not counted and the difference is the
    // reload alone.
    const uint64_t loads = E().SceneLoads();
    Frames(1);
    EXPECT_EQ(E().SceneLoads(), loads + (c.wraps ? 1 : 0));
    // The index stays the same: the wrap loads this scene again and does not move to another one.
    EXPECT_EQ(E().ActiveSceneIndex(), 1);
    EXPECT_EQ(Int(c.counter), c.wraps ? 0 : c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, MissionCounterWrap,
    ::testing::Values(WrapCase{"GiftPackAtFive", "GiftPackMissionNo", "GiftPackMiss", 5, true},
                      WrapCase{"GiftPackPastFive", "GiftPackMissionNo", "GiftPackMiss", 7, true},
                      WrapCase{"GiftPackAtFour", "GiftPackMissionNo", "GiftPackMiss", 4, false},
                      WrapCase{"DiamondAtFive", "DiamondPackMissionNo", "DiamondMissionNo", 5, true},
                      WrapCase{"DiamondAtFour", "DiamondPackMissionNo", "DiamondMissionNo", 4, false},
                      WrapCase{"PassengerAtFour", "PassengerMissionNo", "PassengerMissionNo", 4, true},
                      WrapCase{"PassengerAtThree", "PassengerMissionNo", "PassengerMissionNo", 3, false}),
    [](const auto& c) { return std::string(c.param.name); });

// Taking the eighth item stores 5, which is the wrap limit, so completion and wrap meet. The
// reward must be in the store before the scene is replaced, since the new scene knows nothing of
// the finished mission.
TEST_F(MissionTest, CompletingTheLastGiftPackMissionPaysThenReloadsWithoutTheCompleteScreen) {
    Store().SetInt("GiftPackMissionNo", 4);
    Start();
    Enter(*triggers["GiftPack"]);
    Command("OnMissionAccept");
    for (int i = 0; i < 8; ++i) Enter(*giftItems[4][size_t(i)]);
    EXPECT_EQ(Store().GetInt("GiftPackMissionNo"), 5);
    EXPECT_EQ(TextOf("CashRewarded"), "CASH REWARDED: 2400");
    const uint64_t loads = E().SceneLoads();
    // This frame finds the counter at its limit and sets it to zero; the reload shows by the end
    // of the following one.
    Frames(1);
    EXPECT_EQ(Store().GetInt("GiftPackMissionNo"), 0);
    Frames(1);
    EXPECT_EQ(E().SceneLoads(), loads + 1);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 2400);
    // Waits out the time the complete screen would have taken. Its sequence belonged to the old
    // scene and must not reach the new one.
    Frames(kTwoRealSeconds);
    EXPECT_FALSE(Shown("CompleteScreen"));
    EXPECT_EQ(Int("GiftPackMiss"), 0);
}

// Command names are matched whole and by case. The list holds an empty name, wrong case, a
// trailing space, an added digit and a dropped letter, each close to a real command.
TEST_F(MissionTest, UnknownAndMiscasedCommandsDoNothingAndPlayNoClick) {
    Start();
    const uint64_t loads = E().SceneLoads();
    // Opened by hand, so that a name wrongly taken for one that closes the panel would be noticed.
    Obj("PetrolScreen").SetActive(true);
    for (const char* name : {"", "ok", "OK", "Ok ", "restart", "timetrial", "OnBuyPetrol2", "RewrdedAd"})
        Command(name);
    Frames(1);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(E().SceneLoads(), loads);
    EXPECT_TRUE(Shown("PetrolScreen"));
    EXPECT_TRUE(Shown("Checkpoint"));
}

// The click count is compared after each command, not just at the end, so a missing click and a
// double one cannot cancel out. The list makes 13 clicks, and TimeTrial must leave the count
// there.
TEST_F(MissionTest, EveryCommandButTimeTrialClicksFirst) {
    Start();
    int clicks = 0;
    for (const char* name :
         {"Restart", "Ok", "OnMissionAccept", "OnNoMissionClick", "OnPetrolClose", "OnBuyPetrol",
          "OnHeadLightClick", "RewardedAd", "WatchAdForPetrol", "Rain", "Snow", "Auto", "NotInterested"}) {
        Command(name);
        EXPECT_EQ(Clicks(), ++clicks) << name;
    }
    Command("TimeTrial");
    EXPECT_EQ(Clicks(), clicks);
}

TEST_F(MissionTest, TimeTrialSetsTheCountdownAndTargetAndShowsTheCountdownTexts) {
    Start();
    Text* minutes = E().Find("MinText")->GetComponent<Text>();
    Text* seconds = E().Find("SecText")->GetComponent<Text>();
    // Both texts are switched off first; otherwise the checks below would pass even if the command
    // did not enable them.
    minutes->enabled = seconds->enabled = false;
    Command("TimeTrial");
    EXPECT_EQ(Int("Timer"), 100);
    EXPECT_EQ(Int("TotalCounter"), 8);
    EXPECT_TRUE(minutes->enabled);
    EXPECT_TRUE(seconds->enabled);
}

// Makes three offers in a row without accepting any, so more than one mission flag may be up. Ok
// has to clear all of them, whichever offer came last.
TEST_F(MissionTest, OkEndsWhateverMissionWasOfferedOrRunning) {
    Start();
    Enter(*triggers["GiftPack"]);
    Enter(*triggers["Diamond"]);
    Enter(*triggers["Passenger"]);
    Command("Ok");
    EXPECT_FALSE(Flag("IsGiftPAckMission"));
    EXPECT_FALSE(Flag("IsDiamondMission"));
    EXPECT_FALSE(Flag("IsPassengerMission"));
    EXPECT_FALSE(Flag("ISSelectMission"));
    EXPECT_FALSE(Frozen());
    // A later completion advances only its own kind.
    Enter(*triggers["Passenger"]);
    Command("OnMissionAccept");
    Enter(*pickUpPlaces[0]);
    Enter(*dropPoints[0]);
    // A gift pack or diamond flag that survived Ok would let this drop-off advance that counter
    // too.
    EXPECT_EQ(Store().GetInt("PassengerMissionNo"), 1);
    EXPECT_EQ(Store().GetInt("GiftPackMissionNo"), 0);
    EXPECT_EQ(Store().GetInt("DiamondPackMissionNo"), 0);
}

// The panels, flags and car are put right at once, but the item group stays active for another
// second. The group is therefore checked twice, straight after the decline and 1.25 s later.
TEST_F(MissionTest, DecliningHidesTheOfferAndItsItemsASecondLater) {
    Start();
    Enter(*triggers["GiftPack"]);
    Command("OnNoMissionClick");
    EXPECT_FALSE(Shown("MissionDiscriptionMenu"));
    EXPECT_FALSE(Shown("Gift"));
    EXPECT_TRUE(Shown("Checkpoint"));
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(Flag("IsGiftPAckMission"));
    EXPECT_FALSE(ScoreCollector::IsFirstLevel);
    EXPECT_TRUE(giftGroups[0]->ActiveSelf());
    RunFor(1.25);
    EXPECT_FALSE(giftGroups[0]->ActiveSelf());
}

// An offer made within the second in which a declined offer's items are going.
struct SoonOfferCase {
    const char* name;
    const char* tag;
    // True when the second offer uses the gift group that the decline is about to hide. For a
    // diamond offer the gift group has to go and the diamond group has to stay.
    bool giftItemsStay;
};

class MissionSoonAfterDecline : public ScoreCollectorScene,
                                public ::testing::WithParamInterface<SoonOfferCase> {};

// Counted from the decline, the new offer comes at 0.5 s and the check at 1.5 s, so the delayed
// hiding falls due in between. It must not take away items that the new offer needs, or that
// mission could not be finished.
TEST_P(MissionSoonAfterDecline, KeepsItsOwnItems) {
    const SoonOfferCase& c = GetParam();
    Start();
    Enter(*triggers["GiftPack"]);
    Command("OnNoMissionClick");
    RunFor(0.5);
    Enter(*triggers[c.tag]);
    RunFor(1);
    EXPECT_TRUE(Shown("MissionDiscriptionMenu"));
    EXPECT_EQ(giftGroups[0]->ActiveSelf(), c.giftItemsStay);
    EXPECT_EQ(diamondGroups[0]->ActiveSelf(), !c.giftItemsStay);
    Command("OnMissionAccept");
    // Mission 0 of either kind asks for two items, so two enters complete it and move its counter
    // to 1.
    std::vector<SceneObject*>& items = c.giftItemsStay ? giftItems[0] : diamondItems[0];
    Enter(*items[0]);
    Enter(*items[1]);
    EXPECT_EQ(Store().GetInt(c.giftItemsStay ? "GiftPackMissionNo" : "DiamondPackMissionNo"), 1);
}

INSTANTIATE_TEST_SUITE_P(Offers, MissionSoonAfterDecline,
                         ::testing::Values(SoonOfferCase{"TheSameAgain", "GiftPack", true},
                                           SoonOfferCase{"AnotherKind", "Diamond", false}),
                         [](const auto& c) { return std::string(c.param.name); });

// Both items can still be entered, which brings the count to the target of two. Completion must
// therefore depend on a mission being selected and not on the count alone.
TEST_F(MissionTest, ADeclinedOfferCannotBeCompletedLater) {
    Store().SetInt("TotalCurrency", 100);
    Start();
    Enter(*triggers["GiftPack"]);
    Command("OnNoMissionClick");
    EXPECT_FALSE(Flag("ISSelectMission"));
    // Its items are still there for a moment.
    Enter(*giftItems[0][0]);
    Enter(*giftItems[0][1]);
    Frames(kTwoRealSeconds);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 100);
    EXPECT_EQ(Store().GetInt("GiftPackMissionNo"), 0);
    EXPECT_FALSE(Shown("CompleteScreen"));
}

// Items count even with no mission selected. The offer has to reset the count, because one stray
// item equals the passenger target of 1 and would complete the ride before it began.
TEST_F(MissionTest, AnOfferCountsItsProgressFromNothing) {
    Store().SetInt("TotalCurrency", 100);
    Start();
    Enter(*triggers["GiftPack"]);
    Command("OnNoMissionClick");
    Enter(*giftItems[0][0]);
    // Establishes the count that the offer must discard; without it the test would prove nothing.
    ASSERT_EQ(Int("objectCounter"), 1);
    // A passenger mission needs one drop-off, not the item taken before its offer.
    Enter(*triggers["Passenger"]);
    Frames(kTwoRealSeconds);
    EXPECT_TRUE(Flag("ISSelectMission"));
    EXPECT_EQ(Int("objectCounter"), 0);
    EXPECT_EQ(Store().GetInt("PassengerMissionNo"), 0);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 100);
    EXPECT_FALSE(Shown("CompleteScreen"));
}

// How a mission ends other than by its countdown; each leaves no countdown behind.
struct EndCase {
    const char* name;
    // Takes the scene as a parameter because the rows are built outside any fixture and have no
    // scene of their own.
    std::function<void(ScoreCollectorScene&)> end;
};

class MissionEnd : public ScoreCollectorScene, public ::testing::WithParamInterface<EndCase> {};

// Lets a mission run for a while, ends it in the way of the row, and then checks that its
// countdown neither changes the time nor fails the player later.
TEST_P(MissionEnd, StopsItsCountdown) {
    Start();
    Enter(*triggers["GiftPack"]);
    Command("OnMissionAccept");
    // Five whole ticks take the timer from 100 to 95. The extra 0.1 s keeps the check off the edge
    // of a tick.
    RunFor(5.1);
    ASSERT_EQ(Int("Timer"), 95);
    GetParam().end(*this);
    // Read after the ending, since a new offer sets the timer to its own value. That offer is not
    // accepted, so its time must stand still too.
    const int left = Int("Timer");
    // Long past the old countdown's end, at full speed.
    E().Time().timeScale = 1.0;
    // Longer than the 95 s left and the wait for the fail screen together, so a countdown still
    // running would have shown it by now.
    RunFor(150);
    EXPECT_EQ(Int("Timer"), left);
    EXPECT_FALSE(Shown("MissionFailScreen"));
    EXPECT_FALSE(Shown("AdMayAppearScreen"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MissionEnd,
    ::testing::Values(EndCase{"Completed",
                              [](ScoreCollectorScene& s) {
                                  s.Enter(*s.giftItems[0][0]);
                                  s.Enter(*s.giftItems[0][1]);
                                  ASSERT_EQ(s.Store().GetInt("GiftPackMissionNo"), 1);
                                  // The complete screen's sequence is over before time runs again.
                                  s.Frames(kTwoRealSeconds);
                                  s.Obj("CompleteScreen").SetActive(false);
                              }},
                      EndCase{"Declined", [](ScoreCollectorScene& s) { s.Command("OnNoMissionClick"); }},
                      EndCase{"Ok", [](ScoreCollectorScene& s) { s.Command("Ok"); }},
                      EndCase{"NewOffer",
                              [](ScoreCollectorScene& s) { s.Enter(s.SecondStartPoint("Diamond")); }}),
    [](const auto& c) { return std::string(c.param.name); });

// Two countdowns working on one timer would take off two seconds each second. After 10.1 s the
// timer would then read about 70 instead of 80.
TEST_F(MissionTest, AnAcceptedOfferReplacesTheRunningCountdown) {
    Start();
    Enter(*triggers["GiftPack"]);
    Command("OnMissionAccept");
    RunFor(10);
    Enter(SecondStartPoint("Diamond"));
    Command("OnMissionAccept");
    Frames(1);
    EXPECT_EQ(Int("Timer"), 90);
    RunFor(10.1);
    EXPECT_EQ(Int("Timer"), 80);
}

// The commands in the order they are given, and the request that must be left standing afterwards.
struct AdRequestCase {
    const char* name;
    std::vector<const char*> commands;
    // IsAdForCoins belongs to RewardedAd, although what that video earns is more time, as a later
    // test shows.
    bool forCoins, forPetrol;
};

class MissionAdRequest : public ScoreCollectorScene, public ::testing::WithParamInterface<AdRequestCase> {};

// A finished video says nothing about what it was for, so the flags decide. Each request has to
// clear the other, or one video would earn both rewards.
TEST_P(MissionAdRequest, TheLastRequestIsTheOneARewardGoesTo) {
    const AdRequestCase& c = GetParam();
    Start();
    for (const char* command : c.commands) Command(command);
    EXPECT_EQ(Flag("IsAdForCoins"), c.forCoins);
    EXPECT_EQ(Flag("IsAdForPetrol"), c.forPetrol);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, MissionAdRequest,
    ::testing::Values(AdRequestCase{"Time", {"RewardedAd"}, true, false},
                      AdRequestCase{"Petrol", {"WatchAdForPetrol"}, false, true},
                      AdRequestCase{"PetrolThenTime", {"WatchAdForPetrol", "RewardedAd"}, true, false},
                      AdRequestCase{"TimeThenPetrol", {"RewardedAd", "WatchAdForPetrol"}, false, true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(MissionTest, NoAdvertClearsBothRequestsAndShowsTheNoticeForASecond) {
    Start();
    Command("RewardedAd");
    // Set directly, because the commands clear each other's request and could not leave both
    // standing.
    Set("IsAdForPetrol", true);
    GameManager::IsAdNotAvailable = true;
    Frames(1);
    // The shared flag is used up in the frame that reads it; if it stayed up, the notice would be
    // opened again in later frames.
    EXPECT_FALSE(GameManager::IsAdNotAvailable);
    EXPECT_FALSE(Flag("IsAdForCoins"));
    EXPECT_FALSE(Flag("IsAdForPetrol"));
    EXPECT_TRUE(Shown("AdNotAvailablePanel"));
    RunFor(1.25);
    EXPECT_FALSE(Shown("AdNotAvailablePanel"));
    // A reward that arrives later was asked for by nothing.
    const int timer = Int("Timer");
    // The late reward must still be used up, or it would go to the next request. With both
    // requests cleared it changes neither the time nor the fuel.
    GameManager::IsAdWatch = true;
    Frames(1);
    EXPECT_FALSE(GameManager::IsAdWatch);
    EXPECT_EQ(Int("Timer"), timer);
    EXPECT_FALSE(Flag("IsPetrol"));
}

// With 0.01 in the store the scene starts out of fuel, with the petrol screen open and the engine
// off. The reward has to undo each part of that.
TEST_F(MissionTest, AnEarnedPetrolVideoRefuelsAndReleasesTheCar) {
    Store().SetFloat("Fuel", 0.01f);
    Start();
    ASSERT_TRUE(Shown("PetrolScreen"));
    ASSERT_FALSE(controller->engineRunning);
    // Freezes the car by hand, so that the check on its release has something to detect.
    car->GetComponent<RigidBody>()->kinematic = true;
    Command("WatchAdForPetrol");
    GameManager::IsAdWatch = true;
    Frames(1);
    EXPECT_FALSE(GameManager::IsAdWatch);
    EXPECT_TRUE(Flag("IsPetrol"));
    EXPECT_FALSE(Flag("IsAdForPetrol"));
    EXPECT_FALSE(Shown("PetrolScreen"));
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(controller->engineRunning);
}

// The reward arrives after the mission has failed, so it has to close the fail screen, release the
// car and start a countdown again. Setting the timer alone would leave the mission ended.
TEST_F(MissionTest, AnEarnedTimeVideoAfterATimeOutGivesAHundredSecondsMore) {
    Start();
    Enter(*triggers["GiftPack"]);
    Command("OnMissionAccept");
    // The 100 s of the mission, the two-second wait for the fail screen, and one second to spare.
    RunFor(103);
    ASSERT_TRUE(Shown("MissionFailScreen"));
    Command("RewardedAd");
    GameManager::IsAdWatch = true;
    Frames(1);
    EXPECT_FALSE(Shown("MissionFailScreen"));
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(Int("Timer"), 100);
    Frames(1);
    EXPECT_FALSE(Flag("IsTime"));
    // Shows that the countdown really runs again: ten ticks leave 90 s, written as one minute and
    // 30 seconds. The minutes text carries the colon.
    RunFor(10.1);
    EXPECT_EQ(Int("Timer"), 90);
    EXPECT_EQ(TextOf("MinText"), "01:");
    EXPECT_EQ(TextOf("SecText"), "30");
}

// Stored part numbers, the parts that must be fitted as a result, and the complaints expected in
// the log.
struct PartsCase {
    const char* name;
    // CurrentHat selects the front bumper, so its number is compared with front. A key left out is
    // read as 0.
    std::vector<std::pair<const char*, int>> stored;
    int back, front, light, tyre;  // the part numbers fitted
    std::vector<std::string> lines;
};

class MissionFittedParts : public ScoreCollectorScene, public ::testing::WithParamInterface<PartsCase> {};

// Valid numbers run from 1 to 7. The rows try 7, the highest, then 8, 0 and a negative number, and
// each of the last three falls back to part 1 with a log line.
TEST_P(MissionFittedParts, TheStoredPartsAreFittedAndANumberOutsideTheSevenFitsPartOne) {
    const PartsCase& c = GetParam();
    for (const auto& [key, value] : c.stored) Store().SetInt(key, value);
    Start();
    // Returns the numbers of all active models, counted from 1 where the list counts from 0.
    // Comparing the whole list with one number shows that the right model is on and the others are
    // off.
    auto fitted = [](const std::vector<SceneObject*>& models) {
        std::vector<int> numbers;
        for (size_t i = 0; i < models.size(); ++i)
            if (models[i]->ActiveSelf()) numbers.push_back(int(i) + 1);
        return numbers;
    };
    EXPECT_EQ(fitted(backBumpers), std::vector<int>{c.back});
    EXPECT_EQ(fitted(frontBumpers), std::vector<int>{c.front});
    EXPECT_EQ(fitted(lights), std::vector<int>{c.light});
    // The tyre is a texture on a shared material, not a model to switch on. The assertion comes
    // first because the next line reads through the pointer.
    ASSERT_TRUE(tyre->mainTexture);
    EXPECT_EQ(tyre->mainTexture->name, "Tyre" + std::to_string(c.tyre));
    for (const std::string& line : c.lines) EXPECT_TRUE(Logged(line)) << line;
    // Adds 1 for each line that holds the phrase. Matching the count to the expected lines catches
    // complaints about parts that were in order.
    size_t partLines = 0;
    for (const std::string& line : E().GetLog().Lines())
        partLines += line.find("is not a part number") != std::string::npos;
    EXPECT_EQ(partLines, c.lines.size());
}

INSTANTIATE_TEST_SUITE_P(
    Stored, MissionFittedParts,
    ::testing::Values(
        PartsCase{"InRange",
                  {{"CurrentTyre", 3}, {"CurrentHat", 2}, {"CurrentLight", 7}, {"CurrentBackBumper", 5}},
                  5,
                  2,
                  7,
                  3,
                  {}},
        PartsCase{"Missing",
                  {},
                  1,
                  1,
                  1,
                  1,
                  {"Stored CurrentTyre 0 is not a part number; part 1 is fitted",
                   "Stored CurrentHat 0 is not a part number; part 1 is fitted",
                   "Stored CurrentLight 0 is not a part number; part 1 is fitted",
                   "Stored CurrentBackBumper 0 is not a part number; part 1 is fitted"}},
        PartsCase{"OutOfRange",
                  {{"CurrentTyre", 8}, {"CurrentHat", -3}, {"CurrentLight", 1}, {"CurrentBackBumper", 7}},
                  7,
                  1,
                  1,
                  1,
                  {"Stored CurrentTyre 8 is not a part number; part 1 is fitted",
                   "Stored CurrentHat -3 is not a part number; part 1 is fitted"}}),
    [](const auto& c) { return std::string(c.param.name); });

// Part 5 is a valid number, but it is entry 4 of a list that holds just three models or two
// textures. Unlike a bad number, this does not fall back to part 1: nothing is fitted.
TEST_F(MissionTest, AMissingPartModelIsLoggedAndSkipped) {
    // Both sizes must be set before Start, which builds the scene from them.
    partModels = 3;
    tyreTextures = 2;
    for (const char* key : {"CurrentTyre", "CurrentHat", "CurrentLight", "CurrentBackBumper"})
        Store().SetInt(key, 5);
    Start();
    for (const char* line :
         {"ScoreCollector.CarBackBumper has no entry 4", "ScoreCollector.CarFrontBumper has no entry 4",
          "ScoreCollector.Light has no entry 4", "ScoreCollector.TyreTexture has no entry 4"})
        EXPECT_TRUE(Logged(line)) << line;
    for (const auto* models : {&backBumpers, &frontBumpers, &lights})
        for (SceneObject* model : *models) EXPECT_FALSE(model->ActiveSelf()) << model->Name();
    EXPECT_FALSE(tyre->mainTexture);
}

// The mission's numbers come from the catalogue and not from the scene lists, so a list that is
// too short costs the objects but not the offer.
TEST_F(MissionTest, AMissingMissionGroupIsLoggedAndTheOfferGoesOn) {
    Store().SetInt("GiftPackMissionNo", 3);
    Store().SetInt("PassengerMissionNo", 1);
    Start();
    // The lists are replaced after Start and before the offers, which look their entries up when
    // they are made. Two gift groups give entries 0 and 1, while the counter asks for entry 3.
    Set("GiftPackMission", ValueList{Value(giftGroups[0]), Value(giftGroups[1])});
    Set("PassengerPickUpList", ValueList{});
    Enter(*triggers["GiftPack"]);
    EXPECT_TRUE(Logged("ScoreCollector.GiftPackMission has no entry 3"));
    EXPECT_EQ(Int("Timer"), 450);
    EXPECT_TRUE(Shown("MissionDiscriptionMenu"));
    Enter(*triggers["Passenger"]);
    EXPECT_TRUE(Logged("ScoreCollector.PassengerPickUpList has no entry 1"));
    EXPECT_EQ(Int("Timer"), 350);
}

}  // namespace
}  // namespace kerbside::testing
