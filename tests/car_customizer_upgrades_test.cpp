/*
 * Follows upgrades from the stored coins and levels to the car, the labels and back to the store.
 * A purchase takes two calls: UpgradeAnimHandler chooses the upgrade and shows its price, then
 * OnUpGradesClick pays and raises the level. Stored upgrades reach the car one second after the
 * start in some scenes, so most tests run 1.1 seconds before they act. The price is 500 times the
 * current level, and level 5 is the top.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu/main_scene_handler.h"
#include "support/garage_scene.h"

namespace kerbside::testing {
namespace {

// The three upgrades as the tests reach them.
struct Upgrade {
    // The string that UpgradeAnimHandler takes, also used as the test's name suffix.
    const char* choice;
    const char* levelKey;
    // Holds the upgraded car value as an int, apart from the level, which has its own key.
    const char* carKey;
    float VehicleTuning::*value;
    // Added to the car's value once per purchase, so the rise over the base is the step times
    // (level - 1).
    float step;
    int text;  // LevelText entry
    Ref<InputField> CarCustomizer::*field;
};

const Upgrade kUpgrades[] = {
    {"RaceButton", "RaceLevel", "VehicleRace", &VehicleTuning::maxspeed, 40, 0, &CarCustomizer::maxSpeed},
    {"BrakeButton", "BrakeLevel", "VehicleBrake", &VehicleTuning::brakeTorque, 8000, 1,
     &CarCustomizer::maxBrake},
    {"EngineButton", "EngineLevel", "VehicleEngine", &VehicleTuning::engineTorque, 400, 2,
     &CarCustomizer::maxTorque},
};

class UpgradeTest : public GarageScene, public ::testing::WithParamInterface<Upgrade> {};

TEST_P(UpgradeTest, FourLevelsCostTheScheduleAndTheFifthPressChangesNothing) {
    const Upgrade& u = GetParam();
    // Exactly the sum of the four prices, 500 + 1000 + 1500 + 2000, so the last purchase leaves
    // zero and also shows that an exact balance is enough.
    Store().SetInt("TotalCurrency", 5000);
    Start();
    // Passes the one-second load first, which could otherwise replace the base value set next.
    RunFor(1.1);
    car->*u.value = 123.75f;  // a base with a fraction: the stored value is cut toward zero
    custom->UpgradeAnimHandler(u.choice);
    EXPECT_EQ(price->text, "500");

    const int costs[] = {500, 1000, 1500, 2000};
    int coins = 5000;
    // Here level is the one reached by the press, so the price paid is costs[level - 2], and the
    // label then shows the next price: after reaching level 2 it reads 1000.
    for (int level = 2; level <= 5; ++level) {
        SCOPED_TRACE(level);
        custom->OnUpGradesClick();
        coins -= costs[level - 2];
        // For the race upgrade at level 3 this is 123.75 + 40 * 2 = 203.75. The store then holds
        // 203 while the field shows "203.75"; the steps are whole numbers, so the fraction stays
        // .75 throughout.
        const float raised = 123.75f + u.step * float(level - 1);
        EXPECT_EQ(Store().GetInt("TotalCurrency"), coins);
        EXPECT_EQ(moneyText->text, std::to_string(coins));
        EXPECT_EQ(Store().GetInt(u.levelKey), level);
        EXPECT_EQ(levels[u.text]->text, std::to_string(level));
        EXPECT_EQ(price->text, std::to_string(500 * level));
        EXPECT_FLOAT_EQ(car->*u.value, raised);
        EXPECT_EQ(Store().GetInt(u.carKey), int(raised));
        EXPECT_EQ((custom->*u.field)->GetText(), std::to_string(int(raised)) + ".75");
    }
    EXPECT_EQ(coins, 0);

    // Refills the balance beyond the level 5 price of 2500, so that the level and not a lack of
    // coins stops the fifth press.
    Store().SetInt("TotalCurrency", 9999);
    world->Frames(1);
    custom->OnUpGradesClick();
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 9999);
    EXPECT_EQ(Store().GetInt(u.levelKey), 5);
    EXPECT_FALSE(noMoney->enabled);
}

TEST_P(UpgradeTest, StoredValuesReachTheCarOneSecondAfterStart) {
    const Upgrade& u = GetParam();
    Store().SetInt(u.carKey, 777);
    Store().SetInt(u.levelKey, 3);
    Start(1);  // "MAINSCENE"
    // Read before the delayed load, to prove at 0.9 seconds that the car is still untouched.
    const float base = car->*u.value;
    RunFor(0.9);
    EXPECT_EQ(car->*u.value, base);
    EXPECT_EQ(levels[u.text]->text, "1");
    // Brings the total to 1.1 seconds, just past the load.
    RunFor(0.2);
    EXPECT_EQ(car->*u.value, 777);
    EXPECT_EQ(levels[u.text]->text, "3");
    custom->UpgradeAnimHandler(u.choice);
    EXPECT_EQ(price->text, "1500");
}

INSTANTIATE_TEST_SUITE_P(Upgrades, UpgradeTest, ::testing::ValuesIn(kUpgrades),
                         [](const ::testing::TestParamInfo<Upgrade>& u) {
                             return std::string(u.param.choice);
                         });

TEST_F(GarageScene, LoaderSetsEveryLevelAndPriceTotalAndLogsTheRacePrice) {
    Store().SetInt("RaceLevel", 3);
    // EngineLevel is left unset, so the engine must come out at level 1 with a price of 500.
    Store().SetInt("BrakeLevel", 2);
    Start(0);  // "Sample"
    RunFor(1.1);
    EXPECT_EQ(custom->Race, 3);
    EXPECT_EQ(custom->Brake, 2);
    EXPECT_EQ(custom->Engine, 1);
    EXPECT_EQ(custom->RacePriceTotal, 1500);
    EXPECT_EQ(custom->BrakePriceTotal, 1000);
    EXPECT_EQ(custom->EnginePriceTotal, 500);
    // No upgrade has been chosen yet, so the label shows the race price: 3 * 500.
    EXPECT_EQ(price->text, "1500");
    EXPECT_TRUE(Logged("1500"));
}

TEST_F(GarageScene, AnotherSceneNameKeepsTheStoredUpgradesOffTheCar) {
    Store().SetInt("VehicleRace", 999);
    Store().SetInt("RaceLevel", 4);
    Start(2);
    const float base = car->maxspeed;
    // Twice the load delay, so a load that was going to happen would have happened by now.
    RunFor(2);
    EXPECT_EQ(car->maxspeed, base);
    EXPECT_EQ(custom->Race, 1);
    EXPECT_EQ(levels[0]->text, "1");
}

// At the top level the money check still comes first.
TEST_F(GarageScene, AtTheTopLevelOnlyAShortBalanceShowsTheNoMoneyText) {
    struct Case {
        int coins;
        bool shown;
    };
    // The top-level price is 5 * 500 = 2500, so the first case is one coin short and the second
    // just enough. Neither may change the balance or the car.
    for (Case c : {Case{2499, true}, Case{2500, false}}) {
        SCOPED_TRACE(c.coins);
        // Each round restarts the scene, so the store is filled again before Start().
        Store().SetInt("RaceLevel", 5);
        Store().SetInt("TotalCurrency", c.coins);
        Start();
        RunFor(1.1);
        custom->UpgradeAnimHandler("RaceButton");
        EXPECT_EQ(price->text, "2500");
        const float speed = car->maxspeed;
        custom->OnUpGradesClick();
        EXPECT_EQ(noMoney->enabled, c.shown);
        EXPECT_EQ(Store().GetInt("TotalCurrency"), c.coins);
        EXPECT_EQ(car->maxspeed, speed);
        // The text hides itself again after about three seconds.
        RunFor(3.1);
        EXPECT_FALSE(noMoney->enabled);
    }
}

TEST_F(GarageScene, ChoosingAnUpgradeShowsItsPressedLookAndNosBuysNothing) {
    Store().SetInt("TotalCurrency", 5000);
    Start();
    RunFor(1.1);
    // Switched off by hand so that the checks below prove the choice itself turns them back on.
    buy->interactable = false;
    price->enabled = false;
    custom->UpgradeAnimHandler("BrakeButton");
    EXPECT_TRUE(buy->interactable);
    EXPECT_TRUE(price->enabled);
    EXPECT_TRUE(Anim(brake).GetBool("IsPress"));
    EXPECT_TRUE(Anim(buyAnim).GetBool("IsClick"));
    EXPECT_TRUE(sound->ActiveSelf());
    RunFor(1.1);
    EXPECT_FALSE(Anim(buyAnim).GetBool("IsClick"));
    EXPECT_FALSE(sound->ActiveSelf());

    custom->UpgradeAnimHandler("NosButton");
    EXPECT_TRUE(Anim(nos).GetBool("IsPress"));
    for (SceneObject* other : {race, brake, engine})
        EXPECT_FALSE(Anim(other).GetBool("IsPress")) << other->Name();
    // With the NOS choice active the press must neither charge, play the sound nor write a level
    // key.
    custom->OnUpGradesClick();
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 5000);
    EXPECT_FALSE(sound->ActiveSelf());
    for (const char* key : {"RaceLevel", "BrakeLevel", "EngineLevel"})
        EXPECT_FALSE(Store().HasKey(key)) << key;
}

TEST_F(GarageScene, OpeningTheUpgradesPanelClearsTheChoiceLook) {
    Start();
    custom->UpgradeAnimHandler("RaceButton");
    // The static flag acts as a one-time request: the next frame clears the choice and resets it.
    MainSceneHandler::IsRaceAnim = true;
    world->Frames(1);
    EXPECT_FALSE(MainSceneHandler::IsRaceAnim);
    EXPECT_FALSE(buy->interactable);
    EXPECT_FALSE(price->enabled);
    // Only the text component is disabled; its object stays active.
    EXPECT_TRUE(price->Owner().ActiveSelf());
}

TEST_F(GarageScene, WithoutAPlayerCarPurchasesAndHandlersDoNothingAndLogOnce) {
    // Has to be set before Start(), which builds the scene.
    withCar = false;
    Store().SetInt("TotalCurrency", 5000);
    Start();
    RunFor(1.1);
    custom->UpgradeAnimHandler("RaceButton");
    custom->OnUpGradesClick();
    custom->SetFrontCambersBySlider(3);
    custom->SetMaximumSpeedByInputField("300");
    custom->CheckUIs();
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 5000);
    EXPECT_EQ(custom->Race, 1);
    int lines = 0;
    // Searching backwards from position 0 can match only at the start of a line, so this counts
    // lines with that prefix. Five calls run without a car, yet one line is expected.
    for (const std::string& line : world->engine.GetLog().Lines())
        lines += line.rfind("CarCustomizer: no player car for ", 0) == 0;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Logged("CarCustomizer: no player car for UpgradesC"));
}

}  // namespace
}  // namespace kerbside::testing
