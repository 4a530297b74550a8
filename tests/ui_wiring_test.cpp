#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menu/main_scene_handler.h"
#include "platform/engine/animator.h"
#include "platform/engine/ui_components.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"
#include "world/button_anim.h"

namespace kerbside::testing {
namespace {

// The game's scenes on the headless driver, as a player reaches them.
class UiWiringTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
        game_ = std::make_unique<HeadlessGame>(store_, GameScenes());
        MainSceneHandler::WhichLevel = true;
    }
    void TearDown() override {
        game_.reset();
        TypeRegistry::ResetStatics();
    }
    void Load(int scene) {
        Scene().LoadScene(scene);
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

    PrefsStore store_;
    std::unique_ptr<HeadlessGame> game_;
};

TEST_P(UiWiringTest, EveryButtonPlaysItsPressLookOnItsOwnAnimator) {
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
        for (const ButtonBinding& binding : button->bindings)
            bound += binding.target.Get() == anim && binding.operation == "ButtonAnimationCont";
        EXPECT_EQ(bound, 1);
        // The look comes after what the button does, which tests and scripts read first.
        ASSERT_GE(button->bindings.size(), 2u);
        EXPECT_NE(button->bindings[0].target.Get(), anim);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, UiWiringTest, ::testing::Values(0, 1),
                         [](const auto& scene) { return scene.param == 0 ? "Menu" : "Driving"; });

}  // namespace
}  // namespace kerbside::testing
