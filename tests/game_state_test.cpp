/*
 * Runs small scenes in a test world and checks what the game manager and the wallet leave in the
 * preference store, in their statics and in the money text. A typical test seeds the store, runs a
 * frame so that the components act, then compares the results. Instances and flags such as
 * IsAdWatch are static and would leak from one test into the next, so the fixture resets them on
 * both sides of each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ui_components.h"
#include "scenes/game_scenes.h"
#include "state/car_customizer.h"
#include "state/game_manager.h"
#include "state/player_manager.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

// Each kind is both the start of keys such as "Hat3Price" and the end of keys such as
// "CurrentHat", so the spelling has to match the stored keys exactly.
const char* kKinds[] = {"Hat", "Light", "BackBumper", "Tyre"};

// A menu-like scene: the game manager and a wallet with its money text.
std::vector<SceneDefinition> ManagerScenes() {
    // Both scenes share this builder, so each load makes a new manager, and a new wallet tied to
    // the text built along with it.
    auto build = [](Engine& e) {
        e.CreateObject("GameManager").AddComponent<GameManager>();
        SceneObject& label = e.CreateObject("Money");
        Text& text = label.AddComponent<Text>();
        e.CreateObject("Car").AddComponent<CarCustomizer>().MoneyText = &text;
    };
    return {{"Sample", build}, {"MAINSCENE", build}};
}

struct GameStateTest : ::testing::Test {
    void SetUp() override {
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
    }
    void TearDown() override { TypeRegistry::ResetStatics(); }
};

TEST_F(GameStateTest, FreshInstallGetsEveryShopDefaultAndNothingElse) {
    TestWorld world(ManagerScenes());
    world.Frames(1);
    for (const char* kind : kKinds) {
        for (int n = 1; n <= 7; ++n) {
            std::string item = kind + std::to_string(n);
            EXPECT_EQ(world.store.GetText(item + "IsUnlocked"), n == 1 ? "Yes" : "No") << item;
            // Prices climb by 75 from a free first item: item 1 costs 0, item 2 costs 75 and item
            // 7 costs 450. Comparing the optional value also fails when the key is absent or holds
            // text.
            EXPECT_EQ(world.store.Get(item + "Price"), std::optional<PrefValue>(int32_t(n * 75 - 75)))
                << item;
        }
        EXPECT_EQ(world.store.Get(std::string("Current") + kind), std::optional<PrefValue>(int32_t(1)));
    }
    // Four kinds of seven items with two keys each make 56, and the four "Current" keys bring it
    // to 60, so any further key written on the first frame fails here.
    EXPECT_EQ(world.store.Size(), 60u);
    EXPECT_EQ(world.engine.App().sleepTimeout, -1);
    EXPECT_EQ(world.engine.App().targetFrameRate, 60);
}

TEST_F(GameStateTest, OnlyMissingShopKeysAreWritten) {
    TestWorld world(ManagerScenes());
    for (const char* kind : kKinds) {
        for (int n = 1; n <= 7; ++n) {
            std::string item = kind + std::to_string(n);
            world.store.SetText(item + "IsUnlocked", "Yes");
            // This is the one key left out. It must come back as 5 * 75 - 75 = 300, while its
            // neighbour Tyre4 keeps 999 instead of the default 225.
            if (item != "Tyre5") world.store.SetInt(item + "Price", 999);
        }
        world.store.SetInt(std::string("Current") + kind, 4);
    }
    world.Frames(1);
    EXPECT_EQ(world.store.GetInt("Tyre5Price"), 300);
    EXPECT_EQ(world.store.GetInt("Tyre4Price"), 999);
    EXPECT_EQ(world.store.GetText("Hat7IsUnlocked"), "Yes");
    EXPECT_EQ(world.store.GetInt("CurrentLight"), 4);
}

TEST_F(GameStateTest, ReloadedMenuRemovesItsDuplicateAndTheFirstCopySurvives) {
    TestWorld world(ManagerScenes());
    world.Frames(1);
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    GameManager::IsAdWatch = true;
    // A value unlike the -1 that the manager sets, so reading -1 after the reload shows that the
    // settings were applied again.
    world.engine.App().sleepTimeout = -2;
    world.engine.LoadScene(0);
    world.Frames(1);
    int managers = 0;
    world.engine.ForEachObject([&](SceneObject& o) { managers += o.GetComponent<GameManager>() != nullptr; });
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_TRUE(GameManager::IsAdWatch);
    EXPECT_EQ(world.engine.App().sleepTimeout, -1);  // the duplicate still applied its settings
}

TEST_F(GameStateTest, InstanceCreatesANamedObjectWhenNoneExists) {
    TestWorld world;
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Owner().Name(), "GameManager");
    EXPECT_EQ(GameManager::Instance(), manager);
    playerManager* player = playerManager::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Owner().Name(), "playerManager");
    // No frame has run here, so the default was written while the instances were being created.
    EXPECT_EQ(world.store.GetInt("CurrentTyre"), 1);
}

TEST_F(GameStateTest, WalletFollowsTheStoreEveryFrame) {
    TestWorld world(ManagerScenes());
    world.Frames(1);
    CarCustomizer* wallet = CarCustomizer::Instance();
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->TotalMoney, 0);  // no coins stored yet
    EXPECT_EQ(wallet->MoneyText->text, "0");

    struct Case {
        int stored;
        const char* shown;
    };
    // INT32_MIN has no positive counterpart, so text made by negating the number would go wrong.
    // The 0 comes last on purpose: the check after the loop expects the store to hold it.
    for (Case c : {Case{3000, "3000"}, Case{-30, "-30"}, Case{INT32_MIN, "-2147483648"}, Case{0, "0"}}) {
        world.store.SetInt("TotalCurrency", c.stored);
        world.Frames(1);
        EXPECT_EQ(wallet->TotalMoney, c.stored);
        EXPECT_EQ(wallet->MoneyText->text, c.shown);
    }

    wallet->TotalMoney += 100;  // not stored: undone next frame
    world.Frames(1);
    EXPECT_EQ(wallet->TotalMoney, 0);
}

TEST_F(GameStateTest, WalletCacheIsRefreshedAfterASceneChangeAndAMissingTextIsHarmless) {
    TestWorld world(ManagerScenes());
    world.Frames(1);
    CarCustomizer* menuWallet = CarCustomizer::Instance();
    world.engine.LoadScene(1);
    world.Frames(1);
    CarCustomizer* driveWallet = CarCustomizer::Instance();
    ASSERT_NE(driveWallet, nullptr);
    EXPECT_NE(driveWallet, menuWallet);
    // Comparing with the car found in the engine now catches a cached wallet left over from the
    // menu scene.
    EXPECT_EQ(&driveWallet->Owner(), world.engine.Find("Car"));

    // Without a text the wallet must still take the total from the store.
    driveWallet->MoneyText = nullptr;
    world.store.SetInt("TotalCurrency", 5);
    world.Frames(1);
    EXPECT_EQ(driveWallet->TotalMoney, 5);
}

TEST_F(GameStateTest, WalletLookupFindsNothingInASceneWithoutOne) {
    TestWorld world;
    EXPECT_EQ(CarCustomizer::Instance(), nullptr);
    EXPECT_EQ(world.engine.Roots().size(), 0u);  // never creates one
}

}  // namespace
}  // namespace kerbside::testing
