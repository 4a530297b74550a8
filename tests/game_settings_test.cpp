/*
 * Writes settings through GameSettings into a PrefsStore, then reads them back through the
 * getters, straight from the store or from the engine they are applied to. The file-based tests
 * share a fixture that gives each one its own temporary directory, so a second store opened on the
 * same path sees just what the first one wrote. Bad values are put directly into the store to
 * check the getters, and passed to the setters to check what gets stored. The last two tests need
 * no directory: one maps a progress path to a settings path, the other follows the values into an
 * Engine.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <limits>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_settings.h"
#include "platform/store/prefs_store.h"

namespace kerbside::testing {
namespace {

namespace fs = std::filesystem;

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place with a unique suffix, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/kerbside-settings-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed delete in ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir_, ec);
    }
    // Gives the same path on each call within a test, which is what lets a later store reopen the
    // file of an earlier one.
    StoreOptions Options() const {
        StoreOptions options;
        options.path = (dir_ / "settings.db").string();
        return options;
    }
    fs::path dir_;
};

TEST_F(GameSettingsTest, AFirstRunReadsTheDefaultsAndStoresNothing) {
    PrefsStore store(Options());
    GameSettings settings(store);
    EXPECT_EQ(settings.MusicVolume(), 1.0f);
    EXPECT_EQ(settings.EffectsVolume(), 1.0f);
    EXPECT_EQ(settings.WindowWidth(), 1280);
    EXPECT_EQ(settings.WindowHeight(), 720);
    EXPECT_FALSE(settings.Fullscreen());
    EXPECT_EQ(settings.Quality(), "auto");
    EXPECT_EQ(settings.ControlsScale(), 1.0f);
    EXPECT_EQ(settings.ControlsSide(), "right");
    EXPECT_EQ(settings.MinimapUp(), "heading");
    EXPECT_FALSE(settings.ControlsCardShown());
    // Reading a default must not write it: the store still holds no keys after all the getters
    // have run.
    EXPECT_EQ(store.Size(), 0u);
}

TEST_F(GameSettingsTest, EveryValueOutlivesTheProcess) {
    {
        // The inner block destroys the first store and its settings before the second pair opens
        // the file, so the values below can't come from memory they share.
        PrefsStore store(Options());
        GameSettings settings(store);
        // Fractions such as 0.25, 0.5 and 1.5 are exact in binary, so plain equality holds after
        // the round trip.
        settings.SetMusicVolume(0.25f);
        settings.SetEffectsVolume(0.5f);
        settings.SetWindowSize(1600, 900);
        settings.SetFullscreen(true);
        EXPECT_TRUE(settings.SetQuality("low"));
        settings.SetControlsScale(1.5f);
        EXPECT_TRUE(settings.SetControlsSide("left"));
        EXPECT_TRUE(settings.SetMinimapUp("north"));
        settings.MarkControlsCardShown();
        store.Flush();
    }
    PrefsStore store(Options());
    GameSettings settings(store);
    EXPECT_EQ(settings.MusicVolume(), 0.25f);
    EXPECT_EQ(settings.EffectsVolume(), 0.5f);
    EXPECT_EQ(settings.WindowWidth(), 1600);
    EXPECT_EQ(settings.WindowHeight(), 900);
    EXPECT_TRUE(settings.Fullscreen());
    EXPECT_EQ(settings.Quality(), "low");
    EXPECT_EQ(settings.ControlsScale(), 1.5f);
    EXPECT_EQ(settings.ControlsSide(), "left");
    EXPECT_EQ(settings.MinimapUp(), "north");
    EXPECT_TRUE(settings.ControlsCardShown());
    // Its keys are its own: nothing the progress store knows.
    for (std::string_view key : {GameSettings::kMusicVolume, GameSettings::kQuality,
                                 GameSettings::kControlsSide, GameSettings::kMinimapUp})
        EXPECT_EQ(key.substr(0, 9), "Settings.");
}

TEST_F(GameSettingsTest, ValuesOutOfRangeReadAsTheNearestAllowed) {
    PrefsStore store(Options());
    GameSettings settings(store);
    // What a hand-edited or older file may hold.
    store.SetFloat(GameSettings::kMusicVolume, 7.0f);
    // NaN fails every comparison, so a plain clamp would let it through; it has to read as the
    // default of 1.
    store.SetFloat(GameSettings::kEffectsVolume, std::numeric_limits<float>::quiet_NaN());
    store.SetText(GameSettings::kQuality, "ultra");
    store.SetFloat(GameSettings::kControlsScale, 100.0f);
    store.SetText(GameSettings::kControlsSide, "up");
    store.SetText(GameSettings::kMinimapUp, "south");
    EXPECT_EQ(settings.MusicVolume(), 1.0f);
    EXPECT_EQ(settings.EffectsVolume(), 1.0f);
    EXPECT_EQ(settings.Quality(), "auto");
    EXPECT_EQ(settings.ControlsScale(), GameSettings::kMaxControlsScale);
    EXPECT_EQ(settings.ControlsSide(), "right");
    EXPECT_EQ(settings.MinimapUp(), "heading");

    // Setters refuse or clamp the same way.
    EXPECT_FALSE(settings.SetQuality("ultra"));
    EXPECT_FALSE(settings.SetControlsSide("up"));
    EXPECT_FALSE(settings.SetMinimapUp("south"));
    // Out-of-range numbers are clamped before they are stored: -1 is written as 0, and 0.01 as the
    // smallest controls scale.
    settings.SetMusicVolume(-1);
    settings.SetControlsScale(0.01f);
    EXPECT_EQ(store.GetFloat(GameSettings::kMusicVolume), 0.0f);
    EXPECT_EQ(store.GetFloat(GameSettings::kControlsScale), GameSettings::kMinControlsScale);
    // A refused text leaves the stored one alone: the key still holds "ultra", even though
    // Quality() reads it as "auto".
    EXPECT_EQ(store.GetText(GameSettings::kQuality), "ultra");
}

// Each side is judged on its own. Above the limit it becomes the limit, positive but too small
// becomes the minimum, and zero or less becomes the default, not the minimum. So INT32_MIN by 900
// gives 1280 by 900.
TEST_F(GameSettingsTest, AStoredWindowSizeReadsWithinTheLimitsAndANonPositiveOneAsTheDefault) {
    struct Case {
        int storedWidth, storedHeight;
        int width, height;
    };
    constexpr int kMax = GameSettings::kMaxWindowSide;
    const Case cases[] = {
        {1600, 900, 1600, 900},
        // A hand-edited file: sizes no window was ever given, which X and the GL driver cannot make.
        {32768, 32768, kMax, kMax},
        {INT32_MAX, 40000, kMax, kMax},
        {100, 50, GameSettings::kMinWindowWidth, GameSettings::kMinWindowHeight},
        {0, -40, 1280, 720},
        {INT32_MIN, 900, 1280, 900},
    };
    PrefsStore store(Options());
    GameSettings settings(store);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedWidth) + "x" + std::to_string(c.storedHeight));
        store.SetInt(GameSettings::kWindowWidth, c.storedWidth);
        store.SetInt(GameSettings::kWindowHeight, c.storedHeight);
        EXPECT_EQ(settings.WindowWidth(), c.width);
        EXPECT_EQ(settings.WindowHeight(), c.height);
        // What the player's resize stores reads back the same.
        settings.SetWindowSize(c.storedWidth, c.storedHeight);
        // Looks at the raw keys, since the getters would hide a bad stored value by correcting it
        // on the way out.
        EXPECT_EQ(store.GetInt(GameSettings::kWindowWidth), c.width);
        EXPECT_EQ(store.GetInt(GameSettings::kWindowHeight), c.height);
    }
}

// A file named progress.db becomes settings.db in the same directory. Other names get "-settings"
// before the extension, as store.db does, or at the end when there is none, as "save" does.
TEST(GameSettingsPath, TheSettingsFileSitsBesideTheProgressFile) {
    struct Case {
        const char* progress;
        const char* settings;
    };
    for (Case c :
         {Case{"/home/p/.local/share/kerbside/progress.db", "/home/p/.local/share/kerbside/settings.db"},
          Case{"/tmp/run/store.db", "/tmp/run/store-settings.db"}, Case{"save", "save-settings"},
          Case{"", ""}}) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(GameSettings::PathBeside(c.progress), c.settings);
    }
}

TEST(GameSettingsApply, TheStoredValuesAreWhatTheEngineAndItsDriverFollow) {
    // Two separate stores: the engine runs on one and the settings live in the other.
    PrefsStore progress, store;
    Engine engine(progress, {});
    GameSettings settings(store);
    settings.ApplyTo(engine);
    EXPECT_EQ(engine.App().effectsVolume, 1.0f);
    EXPECT_EQ(engine.App().display, (Application::Display{1280, 720, false}));
    EXPECT_FALSE(engine.App().pedalsOnLeft);
    EXPECT_FALSE(engine.App().minimapNorthUp);
    // With "auto" the test checks the mode and not the level; below, "high" pins the level, so
    // that can be compared.
    EXPECT_EQ(engine.Services().Get<GraphicsQuality>()->GetMode(), GraphicsQuality::Mode::Auto);

    settings.SetEffectsVolume(0.3f);
    settings.SetWindowSize(1600, 900);
    settings.SetFullscreen(true);
    settings.SetControlsScale(1.25f);
    settings.SetControlsSide("left");
    settings.SetQuality("high");
    settings.SetMinimapUp("north");
    // Applied a second time to the same engine, so the new values must replace those from the
    // first call, including the two sides that turn from text into flags.
    settings.ApplyTo(engine);
    EXPECT_EQ(engine.App().effectsVolume, 0.3f);
    EXPECT_EQ(engine.App().display, (Application::Display{1600, 900, true}));
    EXPECT_EQ(engine.App().controlsScale, 1.25f);
    EXPECT_TRUE(engine.App().pedalsOnLeft);
    EXPECT_TRUE(engine.App().minimapNorthUp);
    EXPECT_EQ(engine.Services().Get<GraphicsQuality>()->Current().level, QualityLevel::High);
}

}  // namespace
}  // namespace kerbside::testing
