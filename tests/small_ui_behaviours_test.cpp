/*
 * Plays small scenes on the headless driver to check the behaviours behind buttons, the steering
 * animation, world markers and music. A test hands Start one or more scene builders, keeps
 * pointers to the components they create, then runs frames and reads the component state. Those
 * pointers hold only while the fixture's game lives. Timing is counted in frames of 1/60 s, and
 * the statics are reset once the game is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/render_components.h"
#include "platform/engine/ui_components.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"
#include "world/button_anim.h"
#include "world/run_button.h"
#include "world/sound_manager.h"
#include "world/steering_anim_controller.h"
#include "world/ui_world_space.h"

namespace kerbside::testing {
namespace {

constexpr int kSecond = 60;

// One scene made by the test, on the headless driver.
class SmallUiTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameTypes(); }
    void TearDown() override {
        // The game is destroyed before the statics are reset, so its objects are torn down while
        // those are still in place.
        game_.reset();
        TypeRegistry::ResetStatics();
    }
    void Start(std::function<void(Engine&)> build) { Start({{"Scene", std::move(build)}}); }
    // Any earlier game is replaced. GetEngine, Game and Frames dereference the optional, so Start
    // has to come before them.
    void Start(std::vector<SceneDefinition> scenes) { game_.emplace(store_, std::move(scenes)); }
    void Frames(int n) { game_->RunFrames(n); }
    Engine& GetEngine() { return game_->GetEngine(); }
    HeadlessGame& Game() { return *game_; }

private:
    // Handed to the game in Start, so it is declared first and outlives it.
    PrefsStore store_;
    std::optional<HeadlessGame> game_;
};

// --- ButtonAnim -------------------------------------------------------------------------------

struct PressedButton {
    Button* button = nullptr;
    Animator* animator = nullptr;
};

PressedButton BuildPressButton(Engine& e) {
    SceneObject& o = e.CreateObject("OkButton");
    PressedButton b{&o.AddComponent<Button>(), &o.AddComponent<Animator>()};
    // Binds the operation by name, so a click on the button runs ButtonAnim on the same object.
    b.button->Bind(o.AddComponent<ButtonAnim>(), "ButtonAnimationCont");
    return b;
}

TEST_F(SmallUiTest, ButtonAnimEachPressRunsOnItsOwnSoTheFirstReleaseEndsASecondPressEarly) {
    PressedButton b;
    Start([&](Engine& e) { b = BuildPressButton(e); });
    Frames(1);
    ASSERT_TRUE(b.button->Click());
    // No frame has run since the click, so the look must change within Click itself.
    EXPECT_TRUE(b.animator->GetBool("Pressed"));
    Frames(3);
    b.button->Click();  // 0.05 s later
    std::vector<bool> pressed;
    for (int f = 0; f < 12; ++f) {
        Frames(1);
        pressed.push_back(b.animator->GetBool("Pressed"));
    }
    // The first press's tenth of a second ends about three frames in, the second's about six:
    // the first release already turns the look off, and it stays off.
    const auto off = size_t(std::find(pressed.begin(), pressed.end(), false) - pressed.begin());
    // The first press ends six frames after its click, three of them already spent, which is index
    // 2 here. A second press that restarted the timer would hold until index 5, outside the range.
    // If the look never went off, the index would be 12 and fail too.
    EXPECT_GE(off, 2u);
    EXPECT_LE(off, 4u);
    for (size_t f = off; f < pressed.size(); ++f) EXPECT_FALSE(pressed[f]) << f;
    EXPECT_EQ(GetEngine().Sequences().LiveCount(), 0u);
}

TEST_F(SmallUiTest, ButtonAnimAtATinyTimeScaleStaysPressedForItsTenthOfGameTime) {
    PressedButton b;
    Start([&](Engine& e) { b = BuildPressButton(e); });
    Frames(1);
    GetEngine().Time().timeScale = 0.0001;
    b.button->Click();
    // A tenth of a game second is a thousand real seconds here.
    Frames(100 * kSecond);
    // The 6000 frames add up to only 0.01 game seconds, a tenth of the wait.
    EXPECT_TRUE(b.animator->GetBool("Pressed"));
    GetEngine().Time().timeScale = 1;
    // At normal speed the remaining 0.09 s takes about six frames, so eight are enough.
    Frames(8);
    EXPECT_FALSE(b.animator->GetBool("Pressed"));
}

// --- SteeringAnimController -------------------------------------------------------------------

TEST_F(SmallUiTest, SteeringOperationsSetOnlyTheirOwnParameter) {
    SteeringAnimController* steering = nullptr;
    Animator* animator = nullptr;
    SteeringAnimController* bare = nullptr;
    Start([&](Engine& e) {
        SceneObject& o = e.CreateObject("Steering");
        animator = &o.AddComponent<Animator>();
        steering = &o.AddComponent<SteeringAnimController>();
        // One without an animator: its calls do nothing.
        bare = &e.CreateObject("Bare").AddComponent<SteeringAnimController>();
    });
    Frames(1);
    const TypeInfo& type = SteeringAnimController::StaticType();
    auto call = [&](SteeringAnimController* on, const char* op) {
        // A failed assertion leaves only this lambda, not the test, but it does keep the null
        // operation from being called.
        ASSERT_NE(type.FindOperation(op), nullptr) << op;
        type.FindOperation(op)->invoke(on, {});
    };
    struct Step {
        const char* op;
        // The state expected after the step, not the change it makes. Steps build on each other:
        // right goes down while left is held, so both are true, and releasing left must leave
        // right set.
        bool left, right;
    };
    for (const Step& s : {Step{"PointerDownLeft", true, false}, Step{"PointerDownRight", true, true},
                          Step{"PointerUPLeft", false, true}, Step{"PointerUPRight", false, false},
                          Step{"PointerDownRight", false, true}}) {
        call(steering, s.op);
        EXPECT_EQ(animator->GetBool("Left"), s.left) << s.op;
        EXPECT_EQ(animator->GetBool("Right"), s.right) << s.op;
        call(bare, s.op);
    }
    // Only "Left" and "Right" may exist; an operation that set some other name would add a third
    // entry.
    EXPECT_EQ(animator->Bools().size(), 2u);
}

// --- RunButton --------------------------------------------------------------------------------

TEST_F(SmallUiTest, RunButtonClicksOncePerKeyPressAndAHeldKeyDoesNotRepeat) {
    int clicks = 0;
    Button* button = nullptr;
    Start([&](Engine& e) {
        SceneObject& o = e.CreateObject("Pause");
        button = &o.AddComponent<Button>();
        button->onClick.push_back([&] { ++clicks; });
        o.AddComponent<RunButton>().keyPress = "P";
    });
    Frames(1);

    // As the desktop feeds keys: down in the frame they go down, held while they stay.
    Engine& e = GetEngine();
    // Replaces the whole key state before each frame, because a key left in keysDown would look
    // like a new press.
    auto frame = [&](bool down, bool held) {
        e.Input().keysDown.clear();
        e.Input().keysHeld.clear();
        if (down) e.Input().keysDown.insert("P");
        if (held) e.Input().keysHeld.insert("P");
        e.RunFrame(1.0 / 60);
    };
    frame(true, true);
    EXPECT_EQ(clicks, 1);
    // Half a second of holding with no new down event must not add a click.
    for (int f = 0; f < 30; ++f) frame(false, true);
    EXPECT_EQ(clicks, 1);
    // The key is up for one frame, so the next down counts as a second press.
    frame(false, false);
    frame(true, true);
    EXPECT_EQ(clicks, 2);

    // Another key, and a button that cannot be pressed, click nothing.
    e.Input().keysDown = {"O"};
    e.RunFrame(1.0 / 60);
    button->interactable = false;
    frame(true, true);
    EXPECT_EQ(clicks, 2);

    // The headless driver's key step presses it too.
    button->interactable = true;
    Game().Input().PressKey("P");
    // The driver's key step may span several frames, yet it has to count as one click.
    Frames(3);
    EXPECT_EQ(clicks, 3);
}

// --- UIWorldSpace -----------------------------------------------------------------------------

struct MarkerCase {
    const char* name;
    int width, height;  // the screen
    Vec3 point;         // the marked object; the camera stands at the origin looking along +z
    float x, y;         // where the bar goes, in reference pixels from the bottom left
};
// GoogleTest finds this by the argument's type and prints the case's name in failure messages.
void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << c.name;
}

// SmallUiTest is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class MarkerTest : public SmallUiTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerTest, TheBarSitsOnTheProjectedPointInReferencePixels) {
    const MarkerCase& c = GetParam();
    SceneObject* marked = nullptr;
    RectLayout* bar = nullptr;
    Start([&](Engine& e) {
        e.screenWidth = c.width;
        e.screenHeight = c.height;
        SceneObject& camera = e.CreateObject("Camera");
        // This tag is what makes the camera the main one that the marker projects through.
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>().fieldOfView = 60;
        SceneObject& marker = e.CreateObject("Marker");
        bar = &marker.AddComponent<RectLayout>();
        // Starts the anchors at the centre so that the move to the bottom left corner shows. The
        // pivot gets an unusual value to prove that it is left as it was.
        bar->anchorX = bar->anchorY = 0.5f;
        bar->pivotX = 0.25f;
        marked = &e.CreateObject("MissionPoint");
        marked->localPosition = c.point;
        marked->AddComponent<UIWorldSpace>().bar = &marker;
    });
    Frames(1);
    EXPECT_EQ(bar->anchorX, 0);
    EXPECT_EQ(bar->anchorY, 0);
    EXPECT_EQ(bar->pivotX, 0.25f);
    // For (2, 1, 10) on 1280 x 720, x is 640 + 0.0974 * 1280 = 764.7 and y is 360 + 0.0866 * 720 =
    // 422.4. Behind the camera the same distances are subtracted, giving 515.3 and 297.6. At 2560
    // x 1440 the pixel position is twice as large, and dividing by the scale of 2 gives the first
    // result again.
    EXPECT_NEAR(bar->offsetX, c.x, 0.01f);
    EXPECT_NEAR(bar->offsetY, c.y, 0.01f);
}

// With a 60 degree field of view a point (2, 1, 10) is 0.0974 of the width right of the centre
// on a 16:9 screen and 0.0866 of the height up; behind the camera the projection comes mirrored.
INSTANTIATE_TEST_SUITE_P(
    Points, MarkerTest,
    ::testing::Values(MarkerCase{"AheadOnTheCentre", 1280, 720, {0, 0, 10}, 640, 360},
                      MarkerCase{"AheadOffCentre", 1280, 720, {2, 1, 10}, 764.708f, 422.354f},
                      MarkerCase{"BehindComesMirrored", 1280, 720, {2, 1, -10}, 515.292f, 297.646f},
                      MarkerCase{"TwiceTheReferenceScreen", 2560, 1440, {2, 1, 10}, 764.708f, 422.354f},
                      // The UI scales by the height here: reference pixels are screen pixels.
                      MarkerCase{"WideScreen", 1920, 720, {2, 1, 10}, 1084.708f, 422.354f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SmallUiTest, AMarkerWithoutACameraOrBarIsLeftAlone) {
    RectLayout* bar = nullptr;
    Start([&](Engine& e) {
        SceneObject& marker = e.CreateObject("Marker");
        bar = &marker.AddComponent<RectLayout>();
        // A value the projection would overwrite, so that an untouched bar can be told from a
        // moved one.
        bar->offsetX = 7;
        e.CreateObject("MissionPoint").AddComponent<UIWorldSpace>().bar = &marker;
        // Its bar stays null, and the frames below must run without dereferencing it.
        e.CreateObject("Unwired").AddComponent<UIWorldSpace>();
        // A camera of another tag is not the main one.
        e.CreateObject("Minimap").AddComponent<Camera>();
    });
    Frames(2);
    EXPECT_EQ(bar->offsetX, 7);
    EXPECT_EQ(bar->anchorX, 0.5f);
}

// --- SoundManager -----------------------------------------------------------------------------

TEST_F(SmallUiTest, OneSoundManagerOutlivesSceneReloadsWithItsVolumeKept) {
    auto music = [](Engine& e) {
        SceneObject& o = e.CreateObject("Music");
        o.AddComponent<AudioSource>().clip = "music";
        o.AddComponent<SoundManager>();
    };
    Start({{"Sample", music}, {"MAINSCENE", music}});
    Frames(1);
    SoundManager* first = SoundManager::SoundManagerInstance.Get();
    ASSERT_NE(first, nullptr);
    const OperationInfo* volume = SoundManager::StaticType().FindOperation("Volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->arg, ArgKind::Float);
    // The value goes in through the operation table, as a bound control would send it, and must
    // arrive at the AudioSource on the same object.
    volume->invoke(first, Value(0.3));
    EXPECT_FLOAT_EQ(first->Owner().GetComponent<AudioSource>()->volume, 0.3f);

    // Covers a change of scene in both directions and a scene loaded twice in a row. Each load
    // builds another Music object, which has to give way to the first.
    for (int scene : {0, 1, 1, 0}) {
        GetEngine().LoadScene(scene);
        Frames(2);
        int managers = 0;
        GetEngine().ForEachObject([&](SceneObject& o) {
            // A copy already marked destroyed may still be visited, so it is left out of the
            // count.
            if (o.GetComponent<SoundManager>() && !o.IsDestroyed()) ++managers;
        });
        EXPECT_EQ(managers, 1) << "scene " << scene;
        EXPECT_EQ(SoundManager::SoundManagerInstance.Get(), first);
        // A newcomer that took over, or that reset the source, would show up as a volume other
        // than 0.3.
        EXPECT_FLOAT_EQ(first->Owner().GetComponent<AudioSource>()->volume, 0.3f);
    }
}

}  // namespace
}  // namespace kerbside::testing
