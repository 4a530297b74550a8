// ScoreCollector's fuel gauge, petrol, mission countdown, weather and headlight.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "menu/main_scene_handler.h"
#include "support/score_collector_scene.h"

namespace kerbside::testing {
namespace {

using FuelTest = ScoreCollectorScene;

// A finer step for RunFor, used where the checks lie only tenths of a second apart.
constexpr double kFrame = 1.0 / 60.0;

// A tank lasts 320 seconds and the engine stops at a level of 0.02, hence 0.98 * 320 = 313.6. At
// 313 s the level is about 0.0219 and the car still runs; at 314 s it is about 0.0188 and the
// petrol screen is up.
TEST_F(FuelTest, AFullTankRunsDryAfter313Point6SecondsAndStopsTheEngine) {
    Start();
    RunFor(313.0);
    EXPECT_NEAR(gauge->Fill(), 1 - 313.0 / 320, 1e-4);
    EXPECT_NEAR(Store().GetFloat("Fuel"), gauge->Fill(), 1e-3);
    EXPECT_TRUE(controller->engineRunning);
    EXPECT_FALSE(Shown("PetrolScreen"));
    RunFor(1.0);
    EXPECT_LE(gauge->Fill(), 0.02f);
    EXPECT_FALSE(controller->engineRunning);
    EXPECT_TRUE(Shown("PetrolScreen"));
    // Closing the panel does not fill the tank: it is back at the next step.
    Command("OnPetrolClose");
    EXPECT_FALSE(Shown("PetrolScreen"));
    Frames(1);
    EXPECT_TRUE(Shown("PetrolScreen"));
    // This brings the total to 374 s, well past the 320 s of a tank, so the level must stop at
    // exactly zero and not go negative.
    RunFor(60);
    EXPECT_EQ(gauge->Fill(), 0.0f);
}

// The level is 0.4 after 0.6 * 320 = 192 s. The checks then fall 2.75 s after the alarm appears,
// when it is still up, and 3.25 s after, when it is gone. Five more seconds show that it does not
// return while the level goes on falling below 0.4.
TEST_F(FuelTest, TheAlarmShowsForThreeSecondsFromWhenTheLevelPasses0Point4) {
    Start();
    // With the first frame's 1/60 s, the level enters the window in the frame that ends at 192.02 s.
    RunFor(191.75);
    EXPECT_FALSE(Shown("RefillAlarm"));
    RunFor(0.25);
    EXPECT_TRUE(Shown("RefillAlarm"));
    RunFor(2.75);
    EXPECT_TRUE(Shown("RefillAlarm"));
    RunFor(0.5);
    EXPECT_FALSE(Shown("RefillAlarm"));
    RunFor(5);
    EXPECT_FALSE(Shown("RefillAlarm"));
}

TEST_F(FuelTest, TheStoredLevelCarriesOverAndANearlyEmptyTankStopsTheEngineAtOnce) {
    // Half the 0.02 at which the engine stops, so the very start must already find the tank too
    // low.
    Store().SetFloat("Fuel", 0.01f);
    Start();
    EXPECT_FALSE(controller->engineRunning);
    EXPECT_TRUE(Shown("PetrolScreen"));
}

// NaN compares false with every number, so such a level would never test as low. It is taken as 1
// instead, and a few frames later the store must hold a finite level near 1.
TEST_F(FuelTest, AStoredLevelThatIsNotANumberIsReadAsAFullTankAndNeverWrittenBack) {
    Store().SetFloat("Fuel", std::numeric_limits<float>::quiet_NaN());
    Start();
    EXPECT_NEAR(gauge->Fill(), 1.0f, 1e-3);
    EXPECT_TRUE(controller->engineRunning);
    Frames(3);
    EXPECT_TRUE(std::isfinite(Store().GetFloat("Fuel", -1)));
    EXPECT_NEAR(Store().GetFloat("Fuel"), 1.0f, 1e-2);
}

struct BuyCase {
    const char* name;
    // The balance before the purchase; `buys` tells whether it covers the price.
    int coins;
    bool buys;
};

class FuelBuy : public ScoreCollectorScene, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(FuelBuy, PetrolCostsFiveHundredCoins) {
    const BuyCase& c = GetParam();
    Store().SetInt("TotalCurrency", c.coins);
    Store().SetFloat("Fuel", 0.01f);
    Start();
    // Body and clock are held by hand first, so the checks can see the command release both,
    // whether or not the coins suffice.
    car->GetComponent<RigidBody>()->kinematic = true;
    E().Time().timeScale = 0.00001;
    Command("OnBuyPetrol");
    EXPECT_FALSE(Shown("PetrolScreen"));
    EXPECT_FALSE(Frozen());
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 1.0);
    // The price comes off once and may use up the balance: 500 leaves 0 and 3000 leaves 2500,
    // while 499 stays as it is.
    EXPECT_EQ(Store().GetInt("TotalCurrency"), c.buys ? c.coins - 500 : c.coins);
    EXPECT_EQ(moneyText->text, std::to_string(c.buys ? c.coins - 500 : c.coins));
    EXPECT_EQ(Flag("IsPetrol"), c.buys);
    EXPECT_EQ(controller->engineRunning, c.buys);
    EXPECT_EQ(Shown("NotEnoughMoney"), !c.buys);
    // Long enough for the message about missing money to go away, and for a refill that starts at
    // 0.5 s and takes about one second from 0.01.
    RunFor(1.6, kFrame);
    EXPECT_FALSE(Shown("NotEnoughMoney"));
    if (c.buys) {
        // About one tank a second from half a second after the purchase.
        EXPECT_EQ(gauge->Fill(), 1.0f);
        // Now 2.9 s after the purchase: the refill flag is down, yet the level is still exactly
        // full.
        RunFor(1.3, kFrame);
        EXPECT_EQ(gauge->Fill(), 1.0f);
        EXPECT_FALSE(Flag("IsPetrol"));
        // Burning starts again in this stretch. Even 0.3 s of it takes only 0.3 / 320, about
        // 0.0009, so the level stays above 0.999.
        RunFor(0.3, kFrame);
        EXPECT_LT(gauge->Fill(), 1.0f);
        EXPECT_GT(gauge->Fill(), 0.999f);
    } else {
        // Nothing was bought, so the level is still under the limit and the panel that the command
        // closed has come back.
        EXPECT_LE(gauge->Fill(), 0.02f);
        EXPECT_TRUE(Shown("PetrolScreen"));
    }
}

INSTANTIATE_TEST_SUITE_P(Coins, FuelBuy,
                         ::testing::Values(BuyCase{"Exactly500", 500, true}, BuyCase{"Only499", 499, false},
                                           BuyCase{"Plenty", 3000, true}),
                         [](const auto& c) { return std::string(c.param.name); });

// `number` is stored under `counterKey` and selects the mission whose countdown is tested. The
// minutes text carries its own colon and the seconds keep a leading zero: 550 s less one is 549 s,
// written "09:" and "09".
struct CountdownCase {
    const char* name;
    const char* tag;
    const char* counterKey;
    int number;
    const char* minutes;
    const char* seconds;  // one second after the start
};

class FuelCountdown : public ScoreCollectorScene, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(FuelCountdown, TheTextsChangeFirstOneSecondAfterTheAccept) {
    const CountdownCase& c = GetParam();
    Store().SetInt(c.counterKey, c.number);
    Start();
    Enter(*triggers[c.tag]);
    Command("OnMissionAccept");
    Frames(1);
    EXPECT_FALSE(Flag("IsTime"));
    // Still short of the first full second, so both texts must be blank; the next 0.15 s crosses
    // it.
    RunFor(0.9, kFrame);
    EXPECT_EQ(TextOf("MinText"), "");
    EXPECT_EQ(TextOf("SecText"), "");
    RunFor(0.15, kFrame);
    EXPECT_EQ(TextOf("MinText"), c.minutes);
    EXPECT_EQ(TextOf("SecText"), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, FuelCountdown,
    ::testing::Values(CountdownCase{"From100", "GiftPack", "GiftPackMissionNo", 0, "01:", "39"},
                      CountdownCase{"From600", "GiftPack", "GiftPackMissionNo", 4, "09:", "59"},
                      CountdownCase{"From90", "Diamond", "DiamondPackMissionNo", 0, "01:", "29"},
                      CountdownCase{"From550", "Passenger", "PassengerMissionNo", 3, "09:", "09"}),
    [](const auto& c) { return std::string(c.param.name); });

// Thirty seconds at a scale of 0.00001 are 0.0003 s of game time, far from the one second that the
// first tick needs.
TEST_F(FuelTest, TheCountdownStandsStillWhileTheGameIsNearlyFrozen) {
    Start();
    Enter(*triggers["GiftPack"]);
    Command("OnMissionAccept");
    Frames(1);
    E().Time().timeScale = 0.00001;
    RunFor(30, kFrame);
    EXPECT_EQ(Int("Timer"), 100);
}

TEST_F(FuelTest, AutomaticWeatherBringsRainSnowAndClearSkiesInTurn) {
    Start();
    Command("Auto");
    EXPECT_FALSE(Shown("WeatherPanel"));
    RunFor(14.75);
    EXPECT_FALSE(Shown("Rain"));
    EXPECT_EQ(E().Render().ambientIntensity, 1.0f);
    RunFor(0.5);
    EXPECT_TRUE(Shown("Rain"));
    EXPECT_FALSE(Shown("Snow"));
    EXPECT_EQ(sun->intensity, 0.0f);
    EXPECT_EQ(E().Render().ambientIntensity, 0.0f);
    RunFor(110);
    EXPECT_FALSE(Shown("Rain"));
    EXPECT_TRUE(Shown("Snow"));
    EXPECT_EQ(sun->intensity, 0.0f);
    RunFor(135);
    EXPECT_FALSE(Shown("Rain"));
    EXPECT_FALSE(Shown("Snow"));
    EXPECT_EQ(sun->intensity, 1.0f);
    EXPECT_EQ(E().Render().ambientIntensity, 0.0f);
    RunFor(99.5);
    EXPECT_GT(Field("TimerForWeather").Number(), 359.0);
    RunFor(0.5);
    EXPECT_LT(Field("TimerForWeather").Number(), 1.0);
    RunFor(15.5);
    EXPECT_TRUE(Shown("Rain"));
}

// The two "Before" flags are set by hand ahead of the choice, the other values are expected after
// it. Rain and Snow each leave the other one alone; NotInterested puts out both.
struct WeatherCase {
    const char* name;
    const char* choice;
    bool rainBefore, snowBefore;
    bool rain, snow;
    float light;
};

class FuelWeatherChoice : public ScoreCollectorScene, public ::testing::WithParamInterface<WeatherCase> {};

TEST_P(FuelWeatherChoice, EachChoiceClosesThePanelAndSetsItsWeather) {
    const WeatherCase& c = GetParam();
    // Raised before Start, which opens the panel because of it and lowers it again.
    MainSceneHandler::ISWeatherr = true;
    Start();
    ASSERT_TRUE(Shown("WeatherPanel"));
    EXPECT_FALSE(MainSceneHandler::ISWeatherr);
    Obj("Rain").SetActive(c.rainBefore);
    Obj("Snow").SetActive(c.snowBefore);
    // Neither the 0 nor the 1 that a choice may set, so a sun left alone can be told apart. Auto
    // is that case: it changes nothing until its timer has run.
    sun->intensity = 0.5f;
    Command(c.choice);
    EXPECT_FALSE(Shown("WeatherPanel"));
    EXPECT_EQ(Shown("Rain"), c.rain);
    EXPECT_EQ(Shown("Snow"), c.snow);
    EXPECT_EQ(sun->intensity, c.light);
}

INSTANTIATE_TEST_SUITE_P(Choices, FuelWeatherChoice,
                         ::testing::Values(WeatherCase{"Rain", "Rain", false, false, true, false, 0},
                                           WeatherCase{"RainKeepsSnow", "Rain", false, true, true, true, 0},
                                           WeatherCase{"Snow", "Snow", false, false, false, true, 0},
                                           WeatherCase{"SnowKeepsRain", "Snow", true, false, true, true, 0},
                                           WeatherCase{"NotInterested", "NotInterested", true, true, false,
                                                       false, 1},
                                           WeatherCase{"Auto", "Auto", false, false, false, false, 0.5f}),
                         [](const auto& c) { return std::string(c.param.name); });

// The flag is used up by the first start. Restart begins again without it, so the panel must stay
// closed.
TEST_F(FuelTest, TheWeatherPanelIsOfferedOnlyAfterComingFromTheMenu) {
    MainSceneHandler::ISWeatherr = true;
    Start();
    EXPECT_TRUE(Shown("WeatherPanel"));
    Command("Restart");
    Frames(1);
    EXPECT_FALSE(Shown("WeatherPanel"));
}

// With the light already on, a press that merely flipped it would turn it off. The first press
// must leave it on, and the next ones alternate.
TEST_F(FuelTest, TheFirstHeadlightPressSwitchesItOnWhateverTheSceneStartedWith) {
    Start();
    Obj("HeadLight").SetActive(true);
    Command("OnHeadLightClick");
    EXPECT_TRUE(Shown("HeadLight"));
    Command("OnHeadLightClick");
    EXPECT_FALSE(Shown("HeadLight"));
    Command("OnHeadLightClick");
    EXPECT_TRUE(Shown("HeadLight"));
}

}  // namespace
}  // namespace kerbside::testing
