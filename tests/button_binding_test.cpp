/*
 * Follows a button press from the click to a reflected operation on a behaviour, and checks what
 * is reported when that path is broken. BuildPanelScene makes a set of buttons bound to one
 * Recorder, so a test reads the outcome off the Recorder's members. The BindingScene fixture
 * clicks those buttons in code, while the PressStep test drives the same scene through scenario
 * text. Other tests build small scenes or worlds for bindings the panel leaves out, and one loads
 * every game scene to look for binding reports in the log.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/scenario/headless_scripted_game.h"
#include "app/scenario/scenario_runner.h"
#include "platform/engine/engine.h"
#include "platform/engine/type_info.h"
#include "platform/headless/headless_game.h"
#include "scenes/game_scenes.h"
#include "scenes/ui_factory.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

// Takes a colour: text that fits the kind is only known to be one when the press reads it.
class Painter : public Behaviour {
    KERBSIDE_TYPE(Painter)
public:
    Color paint{0, 0, 0, 0};
    // Counts calls that reach the body, which tells a refused argument from a call made with some
    // fallback colour.
    int calls = 0;
    void Paint(Color colour) {
        paint = colour;
        ++calls;
    }
};

}  // namespace

KERBSIDE_REFLECT(Painter, Behaviour) {
    t.Op("Paint", &Painter::Paint);
}

namespace {

// Looks at the start of each line only, for the prefix that the binding messages expected below
// share.
bool ReportsABinding(const Log& log) {
    for (const auto& line : log.Lines())
        if (line.starts_with("Button \"")) return true;
    return false;
}

// A menu of the kind the game's scenes declare: a table of buttons bound to one behaviour.
void BuildPanelScene(Engine& engine) {
    auto& handler = engine.CreateObject("Handler").AddComponent<Recorder>();
    SceneObject& canvas = engine.CreateObject("Canvas");
    // The arguments matter to the tests: "Hidden" or "Locked" in the Recorder's text would betray
    // a press that should not have happened, and "Ok" stands on two rows because the `press` test
    // expects button:Ok to count 2.
    MakeButtonPanel(engine, &canvas, "Panel", {}, handler,
                    {{"RenameButton", {}, "RENAME", "Rename", Value("Ok")},
                     {"BumpButton", {}, "BUMP", "Bump", Value(int64_t(5))},
                     {"CountButton", {}, "COUNT", "Count", {}},
                     {"HiddenButton", {}, "HIDDEN", "Rename", Value("Hidden")},
                     {"LockedButton", {}, "LOCKED", "Rename", Value("Locked")},
                     {"SecondRename", {}, "AGAIN", "Rename", Value("Ok")},
                     {"DisabledButton", {}, "OFF", "Rename", Value("Disabled")}});
    // Three different ways to rule out a press: component off, object inactive, button not
    // interactable. The `press` test expects a separate message for each, so they stay on separate
    // buttons.
    engine.Find("DisabledButton")->GetComponent<Button>()->enabled = false;
    engine.Find("HiddenButton")->SetActive(false);
    engine.Find("LockedButton")->GetComponent<Button>()->interactable = false;
    // An object without a Button, for the "has no button" answer of the `press` test.
    engine.CreateObject("Plain", &canvas);
}

struct BindingScene : ::testing::Test {
    void SetUp() override {
        store = std::make_unique<PrefsStore>();
        // Calls is static and outlives each game, so without this reset a count from an earlier
        // test would break the check for exactly 1.
        Recorder::Calls = 0;
        game =
            std::make_unique<HeadlessGame>(*store, std::vector<SceneDefinition>{{"Panel", BuildPanelScene}});
    }
    Engine& engine() { return game->GetEngine(); }
    Recorder& handler() { return *engine().Find("Handler")->GetComponent<Recorder>(); }
    Button& button(const char* name) {
        // HiddenButton is inactive yet must still be found here, hence the `true`. The result is
        // dereferenced unchecked, so the name has to be one from the panel.
        SceneObject* object = engine().FindObject([&](SceneObject& o) { return o.Name() == name; }, true);
        return *object->GetComponent<Button>();
    }

    // Declared before the game, which is built on a reference to it: members are destroyed in
    // reverse order, so the store outlives the game.
    std::unique_ptr<PrefsStore> store;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(BindingScene, APressCallsTheBoundOperationWithItsFixedArgument) {
    EXPECT_TRUE(button("RenameButton").Click());
    EXPECT_EQ(handler().text, "Ok");
    EXPECT_TRUE(button("BumpButton").Click());
    // The second press shows that the fixed argument is applied anew each time: 0 + 5 + 5 = 10.
    EXPECT_TRUE(button("BumpButton").Click());
    EXPECT_EQ(handler().value, 10);
    EXPECT_TRUE(button("CountButton").Click());
    // Three presses of other operations came before, so 1 also shows that they leave this counter
    // alone.
    EXPECT_EQ(Recorder::Calls, 1);
    // The label is the button's child text.
    EXPECT_EQ(engine().Find("RenameButton")->FindChild("Text")->GetComponent<Text>()->text, "RENAME");
    // The scene's bindings are all sound: nothing was reported when it was built.
    EXPECT_FALSE(ReportsABinding(engine().GetLog()));
}

TEST_F(BindingScene, APressThatCannotHappenCallsNothing) {
    // Both buttons are bound to Rename, so a press that slipped through would leave "Locked" or
    // "Hidden" in the text.
    EXPECT_FALSE(button("LockedButton").Click());
    EXPECT_FALSE(button("HiddenButton").Click());
    EXPECT_EQ(handler().text, "");
}

TEST(ButtonBinding, ABindingThatCannotWorkIsReportedWhenTheSceneIsBuilt) {
    struct Case {
        const char* operation;
        Value argument;
        const char* logged;
    };
    // One row per kind of mismatch: unknown operation, argument where none is taken, argument of
    // the wrong kind, and argument left out. The logged text shows the argument in brackets only
    // when the binding has one.
    const Case cases[] = {
        {"Renam", Value("Ok"), "Button \"B\" is bound to Recorder.Renam, which Recorder does not have"},
        {"Count", Value("Ok"), "Button \"B\" is bound to Recorder.Count(\"Ok\"), which takes no argument"},
        {"Bump", Value("five"),
         "Button \"B\" is bound to Recorder.Bump(\"five\"), which takes another argument"},
        {"Rename", {}, "Button \"B\" is bound to Recorder.Rename, which takes another argument"},
    };
    for (const Case& c : cases) {
        PrefsStore store;
        // A new game per case gives each its own log, so a message from one row cannot satisfy the
        // next. No frame is run and no button clicked before the log is read.
        HeadlessGame game(store, {{"Broken", [&](Engine& e) {
                                       auto& target = e.CreateObject("Target").AddComponent<Recorder>();
                                       e.CreateObject("B").AddComponent<Button>().Bind(target, c.operation,
                                                                                       c.argument);
                                   }}});
        EXPECT_TRUE(game.GetEngine().GetLog().Contains(c.logged)) << c.operation;
    }
}

TEST(ButtonBinding, AnArgumentTheOperationRefusesFailsThePressInsteadOfPassingForDone) {
    TestWorld world;
    Painter& painter = world.engine.CreateObject("Painter").AddComponent<Painter>();
    const ButtonBinding refused{&painter, "Paint", Value("green")};
    EXPECT_EQ(refused.Problem(), "") << "text is what a colour takes: the binding looks sound";
    std::string why;
    EXPECT_FALSE(refused.Invoke(why));
    EXPECT_EQ(why, "bound to Painter.Paint(\"green\"), which refused the argument");
    EXPECT_EQ(painter.calls, 0);

    // The same kind of argument as before, but readable as a colour: FF, 80 and 00 give 255, 128
    // and 0, and alpha comes out as 255 though the text has none.
    const ButtonBinding taken{&painter, "Paint", Value("#FF8000")};
    EXPECT_TRUE(taken.Invoke(why));
    EXPECT_EQ(painter.calls, 1);
    EXPECT_EQ(painter.paint, Color::FromBytes(255, 128, 0, 255));
}

TEST(ButtonBinding, APressOnABindingWhoseTargetIsGoneSaysSo) {
    PrefsStore store;
    HeadlessGame game(store, {{"Gone", [](Engine& e) {
                                   auto& target = e.CreateObject("Target").AddComponent<Recorder>();
                                   e.CreateObject("B").AddComponent<Button>().Bind(target, "Count");
                               }}});
    Engine& engine = game.GetEngine();
    engine.DestroyImmediate(*engine.Find("Target"));
    // The click still counts as made, since the button itself can be pressed; the lost target
    // shows only in the log.
    EXPECT_TRUE(engine.Find("B")->GetComponent<Button>()->Click());
    EXPECT_TRUE(engine.GetLog().Contains("Button \"B\" is bound to no behaviour (for Count)"));
}

TEST(ButtonBinding, EveryButtonOfTheGamesScenesIsBoundToARealOperation) {
    RegisterGameTypes();
    PrefsStore store;
    HeadlessGame game(store, GameScenes());
    // Bindings are checked as a scene is built, so each scene has to be loaded. The log is read
    // once, after the loop, and covers them all.
    for (int scene = 0; scene < game.GetEngine().SceneCount(); ++scene) {
        game.GetEngine().LoadScene(scene);
        game.RunFrames(1);
    }
    EXPECT_FALSE(ReportsABinding(game.GetEngine().GetLog()));
}

// `press` taps what a player sees, in the panel scene above.
TEST(PressStep, PressesVisibleButtonsAndFailsAsAnExpectationOtherwise) {
    TypeRegistry::Add(Recorder::StaticType());
    std::ostringstream out;
    RunnerOptions options;
    options.boot = HeadlessBooter([] { return std::vector<SceneDefinition>{{"Panel", BuildPanelScene}}; });
    ScenarioRunner runner(options, out);
    runner.RunText(
        "boot\n"
        "press button:Ok\n"
        "expect name:Handler.text Ok\n"
        "press button:Count\n"
        "expect Recorder.Calls 1\n"
        "press name:BumpButton\n"
        "expect name:Handler.value 5\n"
        "expect count button:Ok 2\n"
        "expect count button:Hidden 1\n"
        "press button:Hidden\n"
        "press name:LockedButton\n"
        "press name:Plain\n"
        "press name:Nobody\n"
        "press button:Disabled\n"
        "expect name:Handler.text Ok\n",
        "t.sim");
    // The five failures do not stop the run: each later step still executes, and the last line
    // proves that none of the failed presses changed the text.
    EXPECT_EQ(
        out.str(),
        "t.sim:10: expected a button to press at button:Hidden, got nothing at button:Hidden\n"
        "t.sim:11: expected a button to press at name:LockedButton, got LockedButton is not interactable\n"
        "t.sim:12: expected a button to press at name:Plain, got Plain has no button\n"
        "t.sim:13: expected a button to press at name:Nobody, got nothing at name:Nobody\n"
        "t.sim:14: expected a button to press at button:Disabled, got DisabledButton has its button "
        "disabled\n");
    EXPECT_EQ(runner.Totals().passed, 9);
    EXPECT_EQ(runner.Totals().failed, 5);
}

}  // namespace
}  // namespace kerbside::testing
