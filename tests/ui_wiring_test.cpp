/*
 * Loads the real menu and driving scenes on the headless driver and checks that the connections
 * made by the scene builders work: buttons with their press look, the settings slider with the
 * music, the steering buttons with their animator, Escape with pausing. The fixture keeps one
 * store and one game; a test loads a scene by index, finds objects by walking it, then acts
 * through components or key presses and reads the outcome. Component statics outlive a game, so
 * they are reset around every test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "menu/main_scene_handler.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/steering_buttons.h"
#include "platform/engine/ui_components.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"
#include "scenes/music_volume.h"
#include "world/button_anim.h"
#include "world/sound_manager.h"
#include "world/steering_anim_controller.h"

namespace kerbside::testing {
namespace {

void Below(SceneObject& root, const std::function<void(SceneObject&)>& visit) {
    visit(root);
    for (const auto& child : root.Children()) Below(*child, visit);
}

// The game's scenes on the headless driver, as a player reaches them.
class UiWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
        game_ = std::make_unique<HeadlessGame>(store_, GameScenes());
        // Comes after ResetStatics, so that the reset cannot undo it, and must be set before a
        // test loads scene 1.
        MainSceneHandler::WhichLevel = true;
    }
    void TearDown() override {
        // The game goes first, so that objects dying with it still find their statics as they left
        // them.
        game_.reset();
        TypeRegistry::ResetStatics();
    }
    void Load(int scene) {
        Scene().LoadScene(scene);
        // Gives the load and the start-up of the new objects a frame to run before a test looks at
        // them.
        game_->RunFrames(1);
    }
    Engine& Scene() { return game_->GetEngine(); }
    std::vector<Button*> Buttons() {
        std::vector<Button*> all;
        Scene().ForEachObject([&](SceneObject& o) {
            if (auto* button = o.GetComponent<Button>()) all.push_back(button);
        });
        return all;
    }

    // The first match in visiting order wins when names repeat. A missing object throws, so
    // callers can use the reference without checking it.
    SceneObject& Named(std::string_view name) {
        SceneObject* found = nullptr;
        Scene().ForEachObject([&](SceneObject& o) {
            if (!found && o.Name() == name) found = &o;
        });
        if (!found) throw std::runtime_error("no object named " + std::string(name));
        return *found;
    }
    // Returns every copy and not just the first, so that a test can tell one music player from
    // two.
    std::vector<SoundManager*> Music() {
        std::vector<SoundManager*> all;
        Scene().ForEachObject([&](SceneObject& o) {
            if (auto* music = o.GetComponent<SoundManager>()) all.push_back(music);
        });
        return all;
    }
    void Key(const std::string& name) {
        game_->Input().PressKey(name);
        game_->RunFrames(1);
    }

    // Declared before the game that is built on it, so it is constructed first and destroyed last.
    PrefsStore store_;
    std::unique_ptr<HeadlessGame> game_;
};

class EachScene : public UiWiringTest, public ::testing::WithParamInterface<int> {};

TEST_P(EachScene, EveryButtonPlaysItsPressLookOnItsOwnAnimator) {
    Load(GetParam());
    const auto buttons = Buttons();
    ASSERT_FALSE(buttons.empty());
    for (Button* button : buttons) {
        SceneObject& object = button->Owner();
        SCOPED_TRACE(object.Name());
        auto* anim = object.GetComponent<ButtonAnim>();
        ASSERT_NE(anim, nullptr);
        EXPECT_NE(object.GetComponent<Animator>(), nullptr);
        int bound = 0;
        // Each match adds 1. The sum must be exactly 1: at 0 the press look never plays, at 2 one
        // click would start it twice.
        for (const ButtonBinding& binding : button->bindings)
            bound += binding.target.Get() == anim && binding.operation == "ButtonAnimationCont";
        EXPECT_EQ(bound, 1);
        // The look comes after what the button does, which tests and scripts read first.
        ASSERT_GE(button->bindings.size(), 2u);
        EXPECT_NE(button->bindings[0].target.Get(), anim);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EachScene, ::testing::Values(0, 1),
                         [](const auto& scene) { return scene.param == 0 ? "Menu" : "Driving"; });

TEST_P(EachScene, TheSettingsPanelSetsTheMusicVolume) {
    Load(GetParam());
    Slider* volume = nullptr;
    // The walk does not ask whether objects are active, so a closed panel is searched as well.
    Below(Named("SettingPanel"), [&](SceneObject& o) {
        if (o.GetComponent<MusicVolume>()) volume = o.GetComponent<Slider>();
    });
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->minValue, 0);
    EXPECT_EQ(volume->maxValue, 1);
    const auto music = Music();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(SoundManager::SoundManagerInstance.Get(), music[0]);
    // Nothing but the slider is touched, and no frame runs before the check, so the change has to
    // reach the audio source within this call.
    volume->SetValue(0.25f);
    EXPECT_FLOAT_EQ(music[0]->Owner().GetComponent<AudioSource>()->volume, 0.25f);
}

// The menu's music plays on through the city and back; each scene's own copy goes as it comes.
TEST_F(UiWiringTest, OneMusicPlaysOnAcrossTheScenesAtItsVolume) {
    Load(0);
    ASSERT_EQ(Music().size(), 1u);
    SoundManager* first = Music()[0];
    const AudioSource* source = first->Owner().GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, "music");
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->IsPlaying());
    first->Volume(0.5f);
    // Starting from scene 0 this goes out, back and out again. The return to the menu matters
    // most, as that scene brings its own music while the first is still playing.
    for (int scene : {1, 0, 1}) {
        SCOPED_TRACE(scene);
        Load(scene);
        // Comparing the whole list checks two things at once: that one player is left, and that it
        // is the original.
        EXPECT_EQ(Music(), std::vector<SoundManager*>{first});
        EXPECT_EQ(SoundManager::SoundManagerInstance.Get(), first);
        EXPECT_FLOAT_EQ(source->volume, 0.5f);
        EXPECT_TRUE(source->IsPlaying());
    }
    // This scene's slider shows the volume set in the other.
    Named("SettingPanel").SetActive(true);
    // The loop ended in scene 1 and the volume was set in scene 0, so 0.5 has crossed scene loads
    // to get here.
    Slider* volume = Named("MusicVolume").GetComponent<Slider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_FLOAT_EQ(volume->GetValue(), 0.5f);
}

// The driver's steering buttons reach the scene's steering look through its own object.
TEST_F(UiWiringTest, HoldingASteeringButtonShowsItsSideHeldUntilReleased) {
    Load(1);
    auto* holds = Scene().FindObjectOfType<SteeringButtons>();
    ASSERT_NE(holds, nullptr);
    SceneObject& steering = holds->Owner();
    ASSERT_NE(steering.GetComponent<SteeringAnimController>(), nullptr);
    const Animator* look = steering.GetComponent<Animator>();
    ASSERT_NE(look, nullptr);
    // Reads both flags afresh on each call, as (left, right).
    auto shown = [&] { return std::pair{look->GetBool("Left"), look->GetBool("Right")}; };

    // No frames run between these calls and their checks, so each hold must reach the animator at
    // once. The sides are independent: with both held, releasing the left leaves (false, true).
    holds->SetLeft(true);
    EXPECT_EQ(shown(), std::pair(true, false));
    holds->SetRight(true);
    EXPECT_EQ(shown(), std::pair(true, true));
    holds->SetLeft(false);
    EXPECT_EQ(shown(), std::pair(false, true));
    holds->SetRight(false);
    EXPECT_EQ(shown(), std::pair(false, false));
    for (const std::string& line : Scene().GetLog().Lines())
        EXPECT_EQ(line.find("steering"), std::string::npos) << line;
}

// Escape on the pause button shows the pause panel, whose resume answers to Escape too: each press
// must press one of them, however many times the panel has been shown.
TEST_F(UiWiringTest, EscapePausesAndResumesOnePressAtATime) {
    Load(1);
    SceneObject& pause = Named("PausePanel");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Key("Escape");
        EXPECT_FLOAT_EQ(float(Scene().Time().timeScale), 0.0001f);
        // The panel comes after a short real-time wait.
        game_->RunFrames(2 * 60 + 6);
        // 126 frames have passed, 2.1 s of real time. Scaled by 0.0001 that is about 0.2 ms of
        // game time, so a wait counted in game time would still be running.
        EXPECT_TRUE(pause.ActiveSelf());
        Key("Escape");
        EXPECT_FALSE(pause.ActiveSelf());
        EXPECT_FLOAT_EQ(float(Scene().Time().timeScale), 1.0f);
    }
}

}  // namespace
}  // namespace kerbside::testing
