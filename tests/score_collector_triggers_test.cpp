// What the car's trigger enters and contacts do in ScoreCollector.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "mission/passenger_pick_up.h"
#include "platform/engine/animator.h"
#include "support/score_collector_scene.h"
#include "world/breakaway_prop.h"

namespace kerbside::testing {
namespace {

using TriggerTest = ScoreCollectorScene;

// The first enter takes the checkpoint out of the scene, so the second pays nothing. The effects
// end at different times: at 0.75 s the sound object is off while the reward text is still up, and
// by 1.25 s the text and the coin animation are over too.
TEST_F(TriggerTest, ACheckpointPaysAHundredCoinsOnce) {
    Store().SetInt("TotalCurrency", 1000);
    Start();
    SceneObject& checkpoint = *triggers["CheckPoint"];
    Enter(checkpoint);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 1100);
    EXPECT_EQ(moneyText->text, "1100");
    EXPECT_FALSE(checkpoint.ActiveSelf());
    EXPECT_TRUE(Shown("RewardText"));
    EXPECT_TRUE(Shown("MusicCkPoint"));
    EXPECT_TRUE(Obj("CoinImage").GetComponent<Animator>()->GetBool("IsCoin"));
    Enter(checkpoint);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 1100);
    RunFor(0.75);
    EXPECT_FALSE(Shown("MusicCkPoint"));
    EXPECT_TRUE(Shown("RewardText"));
    RunFor(0.5);
    EXPECT_FALSE(Shown("RewardText"));
    EXPECT_FALSE(Obj("CoinImage").GetComponent<Animator>()->GetBool("IsCoin"));
}

// The car is held through its own frozen state and not through the clock, whose scale stays 1.
// Five seconds change nothing; closing the panel lets the car go.
TEST_F(TriggerTest, APetrolStationFreezesTheCarAndOpensThePanelWhileTimeRunsOn) {
    Start();
    Enter(*triggers["Petrol"]);
    EXPECT_TRUE(Shown("PetrolScreen"));
    EXPECT_TRUE(Frozen());
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 1.0);
    RunFor(5);
    EXPECT_TRUE(Frozen());
    Command("OnPetrolClose");
    EXPECT_FALSE(Shown("PetrolScreen"));
    EXPECT_FALSE(Frozen());
}

TEST_F(TriggerTest, AnOffroadDestinationRaisesTheSharedFlag) {
    Start(false);
    Enter(*triggers["Destination"]);
    // Read through the class and not through the collector on the car.
    EXPECT_TRUE(ScoreCollector::IsDestination);
}

TEST_F(TriggerTest, WaterFailsOnceAndHidesTheWatchAdvertButton) {
    Start();
    SceneObject& water = *triggers["Water"];
    Enter(water);
    EXPECT_FALSE(water.GetComponent<Collider>()->enabled);
    EXPECT_FALSE(Shown("WatchAdButton"));
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 0.00001);
    EXPECT_TRUE(Shown("AdMayAppearScreen"));
    // At this time scale 122 frames are next to no game time, so the change to the fail screen
    // cannot depend on scaled time.
    Frames(122);
    EXPECT_TRUE(Shown("MissionFailScreen"));
    // The same water again: its collider is off, so nothing meets it.
    Command("Ok");
    // Switched on by hand, because a second reaction to the water would show by hiding it again.
    Obj("WatchAdButton").SetActive(true);
    Enter(water);
    EXPECT_TRUE(Shown("WatchAdButton"));
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 1.0);
}

// Water hides the button, and that must not carry over to a later failure of another kind. The
// mission is therefore failed by water first, then accepted again and left to run out.
TEST_F(TriggerTest, ATimeOutAfterAFallIntoWaterOffersTheWatchAdvertButtonAgain) {
    Start();
    Enter(*triggers["GiftPack"]);
    Command("OnMissionAccept");
    Enter(*triggers["Water"]);
    // Without this the last check could pass on a button that was never hidden.
    ASSERT_FALSE(Shown("WatchAdButton"));
    Command("Ok");
    Enter(SecondStartPoint("GiftPack"));
    Command("OnMissionAccept");
    // The first gift mission allows 100 s; the rest is margin for the countdown to end and the
    // fail screen to appear.
    RunFor(103);
    EXPECT_TRUE(Shown("MissionFailScreen"));
    EXPECT_TRUE(Shown("WatchAdButton"));
}

// The clock is slowed to 0.00001, not set to zero, and the board that was entered disappears as
// its list opens.
TEST_F(TriggerTest, TheMissionBoardPausesTheGameAndShowsTheBoard) {
    Start();
    SceneObject& board = *triggers["Mission"];
    Enter(board);
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 0.00001);
    EXPECT_TRUE(Shown("MissionList"));
    EXPECT_FALSE(board.ActiveSelf());
    EXPECT_FALSE(Shown("Checkpoint"));
}

TEST_F(TriggerTest, AnItemCountsAlsoWhileNoMissionRuns) {
    Start();
    // Switched on by hand, since no mission has been accepted that would do it.
    giftGroups[2]->SetActive(true);
    Enter(*giftItems[2][0]);
    EXPECT_EQ(Int("objectCounter"), 1);
    // The item is counted, but the collect point counter stays at -1.
    EXPECT_EQ(Int("CollectPointCounter"), -1);
    EXPECT_TRUE(Shown("MusicCkPoint"));
}

// Every reaction that ends a passenger's walk to the car.
class TriggerClearsGate : public ScoreCollectorScene, public ::testing::WithParamInterface<const char*> {};

// Passenger uses its own start trigger. The other two need an item or a drop point, whose group is
// switched on first because no mission is under way here.
TEST_P(TriggerClearsGate, ThePassengerWalksAgain) {
    Start();
    const std::string what = GetParam();
    SceneObject* trigger = triggers["Passenger"];
    if (what == "MissionsThings") {
        giftGroups[0]->SetActive(true);
        trigger = giftItems[0][0];
    } else if (what == "DropPoint") {
        destinations[0]->SetActive(true);
        trigger = dropPoints[0];
    }
    // Raised after Start and right before the enter, so it is the trigger that must lower it.
    passengerPickUp::IsGateOpen = true;
    Enter(*trigger);
    EXPECT_FALSE(passengerPickUp::IsGateOpen);
}

INSTANTIATE_TEST_SUITE_P(Tags, TriggerClearsGate,
                         ::testing::Values("Passenger", "MissionsThings", "DropPoint"),
                         [](const auto& c) { return std::string(c.param); });

struct ContactCase {
    const char* name;
    // Chooses between the object tagged as a city thing and the other one.
    bool cityThing;
    float speed;
    int coins;  // from 20
};

class TriggerContact : public ScoreCollectorScene, public ::testing::WithParamInterface<ContactCase> {};

// The limit is strict: a hit at 10 is free and one at 10.01 costs the full 30, taking 20 to -10.
// More speed does not raise the price, as 40 ends at -10 too.
TEST_P(TriggerContact, OnlyACityThingHitFasterThanTenCostsThirtyCoins) {
    const ContactCase& c = GetParam();
    Store().SetInt("TotalCurrency", 20);
    Start();
    Hit(c.cityThing ? *cityThing : *otherThing, c.speed);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), c.coins);
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(moneyText->text, std::to_string(c.coins));
    // The minus text must appear exactly when coins were taken.
    EXPECT_EQ(Shown("RewardTextMinus"), c.coins != 20);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TriggerContact,
                         ::testing::Values(ContactCase{"AtTenExactly", true, 10.0f, 20},
                                           ContactCase{"JustOverTen", true, 10.01f, -10},
                                           ContactCase{"Fast", true, 40.0f, -10},
                                           ContactCase{"OtherTag", false, 40.0f, 20}),
                         [](const auto& c) { return std::string(c.param.name); });

// A store may hold a balance at either end of the 32-bit range; a change stops there.
struct RangeCase {
    // Both limits are crossed by little. A checkpoint's 100 on INT32_MAX - 50 would go 50 too far,
    // and an impact's 30 from INT32_MIN + 10 would go 20 too far. Signed overflow is undefined in
    // C++, so the sum has to be limited before it is stored in 32 bits.
    const char* name;
    int32_t stored, coins;
    std::function<void(ScoreCollectorScene&)> change;
};

class TriggerCoinRange : public ScoreCollectorScene, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(TriggerCoinRange, CoinsStopAtTheEndsOfTheirRange) {
    const RangeCase& c = GetParam();
    Store().SetInt("TotalCurrency", c.stored);
    Start();
    c.change(*this);
    // Store and display must agree on the limited value.
    EXPECT_EQ(Store().GetInt("TotalCurrency"), c.coins);
    EXPECT_EQ(moneyText->text, std::to_string(c.coins));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TriggerCoinRange,
    ::testing::Values(RangeCase{"Checkpoint", INT32_MAX - 50, INT32_MAX,
                                [](ScoreCollectorScene& s) { s.Enter(*s.triggers["CheckPoint"]); }},
                      RangeCase{"MissionReward", INT32_MAX - 100, INT32_MAX,
                                [](ScoreCollectorScene& s) {
                                    s.Enter(*s.triggers["GiftPack"]);
                                    s.Command("OnMissionAccept");
                                    // The two items of the first group complete the mission, and
                                    // its reward brings the balance to the upper end.
                                    s.Enter(*s.giftItems[0][0]);
                                    s.Enter(*s.giftItems[0][1]);
                                    // Shows that the mission was really completed. A failure here
                                    // leaves only this lambda, so the test body still goes on to
                                    // its own checks.
                                    ASSERT_EQ(s.Store().GetInt("GiftPackMissionNo"), 1);
                                }},
                      RangeCase{"Impact", INT32_MIN + 10, INT32_MIN,
                                [](ScoreCollectorScene& s) { s.Hit(*s.cityThing, 12); }}),
    [](const auto& c) { return std::string(c.param.name); });

// Two hits take 30 each, from 20 to -10 to -40: a balance already below zero does not stop the
// charge.
TEST_F(TriggerTest, RepeatedHitsKeepTakingCoinsBelowZero) {
    Store().SetInt("TotalCurrency", 20);
    Start();
    Hit(*cityThing, 12);
    Hit(*cityThing, 12);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), -40);
    EXPECT_EQ(moneyText->text, "-40");
}

// A prop that breaks away costs once: the hit that knocks it over, not the bumps while it lies about.
// A slow nudge before that costs nothing and leaves the charge for the hard hit.
TEST_F(TriggerTest, ABreakawayPropCostsCoinsForOneHardHitOnly) {
    Store().SetInt("TotalCurrency", 100);
    Start();
    SceneObject& bin = E().CreateObject("Bin");
    // The tag makes the bin liable to the charge like other city things; its BreakawayProp is what
    // limits it to one.
    bin.SetTag("CityThing");
    bin.AddComponent<Collider>();
    auto& prop = bin.AddComponent<BreakawayProp>();
    // Too slow to cost anything, and it must not use up the single charge either.
    Hit(bin, 5);
    EXPECT_FALSE(prop.penaltyTaken);
    // This hit takes 100 to 70 and marks the penalty as taken, so the two after it are free
    // although both are faster than 10.
    Hit(bin, 12);
    Hit(bin, 40);
    Hit(bin, 12);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 70);
    EXPECT_TRUE(prop.penaltyTaken);
    // Fixed things go on costing each time.
    Hit(*cityThing, 12);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 40);
}

}  // namespace
}  // namespace kerbside::testing
