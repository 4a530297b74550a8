/*
 * Runs short scripts through ScenarioRunner and compares the exact text it prints with the totals
 * it counts, so a change to the wording of a message breaks these tests. A failed expectation is
 * printed and counted and the script goes on, ending with exit code 1; an error stops the script,
 * counts as neither pass nor failure and gives exit code 2. Most tests go through RunScript, which
 * has a new runner for each script; those that need options, files or two scripts in a row build
 * their own. The last part is a table of ScriptCase rows that share one test body.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scenario/scenario_runner.h"

namespace kerbside::testing {
namespace {

// Holds copies, so a test can still look at them after RunScript has destroyed the runner and its
// stream.
struct ScriptRun {
    std::string output;
    // Needed beside the text because an error shows in ExitCode() but adds to neither passed nor
    // failed.
    RunTotals totals;
};

// Empty options make the runner create fresh stores in the temporary folder, so what one script
// saves does not reach the next. The script comes from memory; t.sim is only the label its
// messages start with.
ScriptRun RunScript(const std::string& text) {
    std::ostringstream out;
    ScenarioRunner runner({}, out);
    runner.RunText(text, "t.sim");
    return {out.str(), runner.Totals()};
}

TEST(ScenarioRunner, ReportsFailuresWithFileLineWantAndGot) {
    ScriptRun r = RunScript(
        "boot\n"
        "frames 1\n"
        "expect store Tyre5Price 300\n"
        "expect store Hat1IsUnlocked \"No\"   # wrong on purpose\n"
        "expect app.targetFrameRate between 59 61\n");
    EXPECT_EQ(r.totals.passed, 2);
    EXPECT_EQ(r.totals.failed, 1);
    EXPECT_EQ(r.totals.ExitCode(), 1);
    EXPECT_EQ(r.output, "t.sim:4: expected No, got Yes\n");
}

TEST(ScenarioRunner, MalformedStepsAndUnknownNamesStopTheScriptWithExitTwo) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Every element spells out Case because a range-for over a braced list has to deduce a single
    // element type. Some rows also fix the order of the checks: pick 2 0 0 is refused for its
    // channel although the scene has no active picker, and key a for its name although no game is
    // running. 4294967297 is 2^32 + 1, which would become 1 if it were cut to 32 bits instead of
    // refused.
    for (Case c :
         {Case{"boot\nfly away\nexpect store X 1\n", "t.sim:2: error: unknown step 'fly'\n"},
          Case{"expect store \"open 1\n", "t.sim:1: error: a quoted word is not closed\n"},
          Case{"frames 1\n", "t.sim:1: error: no game is running (boot first)\n"},
          Case{"boot\nexpect Nobody.Field 1\n", "t.sim:2: error: no class named Nobody\n"},
          Case{"boot\nexpect GameManager.Nothing 1\n", "t.sim:2: error: GameManager has no field Nothing\n"},
          Case{"boot\ncall GameManager.Fly\n", "t.sim:2: error: GameManager has no operation Fly\n"},
          Case{"boot\npick 1 0 0\n",
               "t.sim:2: error: no active colour picker control in the loaded scenes\n"},
          Case{"boot\npick 2 0 0\n", "t.sim:2: error: pick takes three channels from 0 to 1\n"},
          Case{"boot\nload 2\n", "t.sim:2: error: scene 2 is not in the build\n"},
          Case{"boot\nads primary poster ready\n",
               "t.sim:2: error: 'poster' is not an advert format (banner, interstitial or rewarded)\n"},
          Case{"boot\nseconds 1e300\n", "t.sim:2: error: '1e300' is not a number of seconds\n"},
          Case{"boot\nseconds inf\n", "t.sim:2: error: 'inf' is not a number of seconds\n"},
          Case{"boot\nassign CarCustomizer.TotalMoney 4294967297\n",
               "t.sim:2: error: '4294967297' does not fit CarCustomizer.TotalMoney\n"},
          // A key no keyboard or pad has would press nothing; SDL names letters in capitals.
          Case{"boot\nkey Spcae\n",
               "t.sim:2: error: 'Spcae' is not a key name (as SDL names keys: A, Space, Return, Escape, Left "
               "Shift, Pad A ...)\n"},
          Case{"key a\n",
               "t.sim:1: error: 'a' is not a key name (as SDL names keys: A, Space, Return, Escape, Left "
               "Shift, Pad A ...)\n"}}) {
        ScriptRun r = RunScript(c.script);
        EXPECT_EQ(r.totals.ExitCode(), 2) << c.script;
        EXPECT_EQ(r.output, c.message) << c.script;
        // The first row has an expect after its unknown step. It would count one way or the other
        // if the script went on, so a sum of zero shows that the script stopped.
        EXPECT_EQ(r.totals.passed + r.totals.failed, 0) << c.script;
    }
}

// Two limits are at work. A quoted word keeps at most 199 bytes before the dots, and the text
// after "error: " keeps at most 800, so a huge script word cannot flood the output.
TEST(ScenarioRunner, AnErrorLineQuotesAFewHundredBytesOfALongWord) {
    const std::string x(100000, 'x'), u(300, 'u');
    std::string umlauts;
    // The two bytes are one character in UTF-8, a u with an umlaut, which makes 300 bytes in all.
    // A cut after 199 bytes would split the 100th character, so the expected text keeps 198 bytes,
    // that is 99 whole characters.
    for (int i = 0; i < 150; ++i) umlauts += "\xC3\xBC";
    std::string words;
    // Makes 2000 bytes. The message for this row is not cut at 199 bytes but at the limit for the
    // whole text: the opening quote and 799 bytes of the value make 800, and the closing quote is
    // lost with the rest.
    for (int i = 0; i < 1000; ++i) words += "1 ";
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"boot\n" + x + "\n", "t.sim:2: error: unknown step '" + x.substr(0, 199) + "...'\n"},
        {"boot\nkey " + u + "\n", "t.sim:2: error: '" + u.substr(0, 199) +
                                      "...' is not a key name (as SDL names keys: A, Space, "
                                      "Return, Escape, Left Shift, Pad A ...)\n"},
        // Cut between characters, not inside one.
        {"boot\nkey " + umlauts + "\n", "t.sim:2: error: '" + umlauts.substr(0, 198) +
                                            "...' is not a key name (as SDL names keys: A, "
                                            "Space, Return, Escape, Left Shift, Pad A ...)\n"},
        // A long text of short words is cut as a whole.
        {"set int Key \"" + words + "\"\n", "t.sim:1: error: '" + words.substr(0, 799) + "...\n"},
    };
    for (const Case& c : cases) {
        ScriptRun r = RunScript(c.script);
        EXPECT_EQ(r.totals.ExitCode(), 2);
        EXPECT_EQ(r.output, c.message);
    }
}

// ReadScript either returns the text unchanged or throws ScriptError, and it reports the line
// through its second argument. That is 0 when no single line is at fault, which covers success and
// a script that is too long as a whole.
TEST(ScenarioRunner, AScriptIsReadNoFurtherThanItsBounds) {
    // Exactly as long as a line may be, with its newline not counted. One more x makes it too
    // long, with or without a newline after it.
    const std::string longLine(kMaxScriptLineBytes, 'x');
    // These lines are far shorter than the line bound, so only the bound on the whole script can
    // be passed. The loop ends with the text at most one line beyond it.
    std::string manyLines;
    while (manyLines.size() <= kMaxScriptBytes) manyLines += "frames 1 # a script this long is no script\n";
    struct Case {
        const char* label;
        std::string text;
        int errorLine;
        // A nullptr means that the script must be read without an error.
        const char* error;
    };
    const Case cases[] = {
        {"a line at the bound", "boot\n" + longLine + "\nframes 1\n", 0, nullptr},
        {"a line over it", "boot\n" + longLine + "x\nframes 1\n", 2, "the line is over 1 MiB"},
        {"a last line over it", "boot\n" + longLine + "x", 2, "the line is over 1 MiB"},
        {"a script over its bound", manyLines, 0, "the script is over 16 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::istringstream in(c.text);
        // No row expects -1, so a ReadScript that left the argument untouched would fail them all,
        // the successful one included.
        int errorLine = -1;
        try {
            EXPECT_EQ(ReadScript(in, errorLine), c.text);
            // Reached only when nothing was thrown, so it fails a row that wants an error. The
            // other way round, EXPECT_STREQ fails a row whose error is nullptr, because a null
            // pointer equals no string.
            EXPECT_EQ(c.error, nullptr);
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_EQ(errorLine, c.errorLine);
    }

    // A device that never ends is refused once the first line passes the bound.
    std::ostringstream out;
    ScenarioRunner runner({}, out);
    runner.RunFile("/dev/zero");
    EXPECT_EQ(runner.Totals().ExitCode(), 2);
    EXPECT_EQ(out.str(), "/dev/zero:1: error: the line is over 1 MiB\n");
}

// Fresh stores need a temporary folder; without one the script stops with an error, not the run.
TEST(ScenarioRunner, NoTemporaryFolderForAFreshStoreIsAScriptErrorWithExitTwo) {
    // Must be a writable array, as mkdtemp puts the name of the folder it made in place of the X
    // characters.
    char pattern[] = "/tmp/kerbside-runner-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string file = (dir / "file").string();
    // An ordinary file where a folder is wanted gives the second row its "Not a directory".
    std::ofstream(file) << "not a folder";
    const char* before = std::getenv("TMPDIR");
    // Copied at once because setenv may invalidate the pointer that getenv returned. After the
    // loop, before serves only to tell whether the variable was set.
    const std::string saved = before ? before : "";
    const std::string hint =
        " (set TMPDIR to a folder that can be written, or give --store and --settings)\n";
    struct Case {
        std::string tmpdir;
        // The part between the fixed opening of the message and the hint, which are the same for
        // all rows.
        std::string message;
    };
    // The first two values are no folders at all, and the message quotes the variable with its
    // value. /proc is a folder, so the failure comes from making a new one inside it, and the
    // message names just the place.
    const Case cases[] = {
        {"/nonexistent/kerbside", "in TMPDIR=/nonexistent/kerbside: No such file or directory"},
        {file, "in TMPDIR=" + file + ": Not a directory"},
        // No folder can be made there, whoever runs the test.
        {"/proc", "in /proc: No such file or directory"},
    };
    for (const Case& c : cases) {
        // The environment belongs to the whole process, so the value would reach later tests too
        // if it were not put back after the loop.
        setenv("TMPDIR", c.tmpdir.c_str(), 1);
        ScriptRun r = RunScript("boot\nframes 1\n");
        EXPECT_EQ(r.totals.ExitCode(), 2);
        EXPECT_EQ(r.output, "t.sim:0: error: cannot make a temporary folder for the script's fresh store " +
                                c.message + hint);
        // With both files named there is nothing to make.
        RunnerOptions options;
        // TMPDIR is still unusable here, so exit code 0 shows that the temporary folder is not
        // needed. The rows share these two files, and the later ones boot on what the earlier ones
        // left; the script therefore expects only the scene index.
        options.storePath = (dir / "progress.db").string();
        options.settingsPath = (dir / "settings.db").string();
        std::ostringstream out;
        ScenarioRunner runner(options, out);
        runner.RunText("boot\nframes 1\nexpect scene.index 0\n", "t.sim");
        EXPECT_EQ(runner.Totals().ExitCode(), 0) << out.str();
    }
    // An unset variable is not the same as an empty one, so it is removed again and not set to an
    // empty text.
    if (before)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    // With an error code, remove_all reports a failed clean-up there and does not throw out of the
    // test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// On Linux a folder can be opened like a file and only reading it fails. If that failure were
// taken for the end of the text, the folder would look like an empty script with nothing to fail.
TEST(ScenarioRunner, AFolderGivenAsAScriptIsAnErrorNotAnEmptyPass) {
    std::ostringstream out;
    ScenarioRunner runner({}, out);
    const std::string folder = std::filesystem::temp_directory_path().string();
    runner.RunFile(folder);
    EXPECT_EQ(runner.Totals().ExitCode(), 2);
    EXPECT_EQ(out.str(), folder + ":0: error: cannot read the script\n");
}

// The frame after Kept stores it, while Lost is still waiting for a frame when the kill comes.
// Before is set with no game running, and the next boot keeps it. Once C++ has read its own
// escapes, the script holds \n and \" inside the quotes, so the value has a real newline and two
// real quotes that must come back unchanged.
TEST(ScenarioRunner, KillKeepsWhatFramesStoredAndLosesLaterWrites) {
    ScriptRun r = RunScript(
        "boot\n"
        "set int Kept 1\n"
        "frames 1\n"
        "set int Lost 2\n"
        "kill\n"
        "expect store Kept 1\n"
        "expect store Lost missing\n"
        "set text Before \"a b\\n\\\"c\\\"\"\n"
        "boot\n"
        "expect store Before \"a b\\n\\\"c\\\"\"\n"
        "expect time.scale 1\n"
        "expect scene.index 0\n");
    EXPECT_EQ(r.output, "");
    // One for each expect. Together with the empty output this shows that the script ran to its
    // end.
    EXPECT_EQ(r.totals.passed, 5);
}

// One runner takes both scripts, so its output and totals add up. Within the first, a frame stores
// EffectsVolume and the kill drops Fullscreen, just as with progress. The last expect finds
// nothing under the bare name, so the setting was not written as a progress key without its
// prefix.
TEST(ScenarioRunner, SettingsLiveInTheirOwnStoreFreshForEachScriptAndAKillLosesTheirLastWrites) {
    std::ostringstream out;
    ScenarioRunner runner({}, out);
    runner.RunText(
        "set text Settings.Quality low\n"
        "boot\n"
        "expect graphics.mode low\n"
        "set float Settings.EffectsVolume 0.5\n"
        "frames 1\n"
        "set int Settings.Fullscreen 1\n"
        "kill\n"
        "expect store Settings.EffectsVolume 0.5\n"
        "expect store Settings.Fullscreen missing\n"
        "expect store EffectsVolume missing\n",
        "first.sim");
    // The first script had set the quality to low, so auto and a missing key here show that the
    // runner did not carry the settings store over.
    runner.RunText(
        "boot\n"
        "expect graphics.mode auto\n"
        "expect store Settings.Quality missing\n",
        "second.sim");
    EXPECT_EQ(out.str(), "");
    // Four expects from the first script and two from the second.
    EXPECT_EQ(runner.Totals().passed, 6);
}

TEST(ScenarioRunner, PathsFollowReferencesAndAssignmentsTakeEffect) {
    ScriptRun r = RunScript(
        "boot\n"
        "frames 1\n"
        "expect CarCustomizer.MoneyText.text 3000\n"  // the menu's first-run coins
        "expect name:TotalMoneyText.text =CarCustomizer.MoneyText.text\n"
        "expect CarCustomizer.MoneyText =name:TotalMoneyText\n"
        "assign CarCustomizer.MoneyText missing\n"
        "expect CarCustomizer.MoneyText missing\n"
        "assign CarCustomizer.MoneyText name:TotalMoneyText\n"  // an object stands for its text
        "expect CarCustomizer.MoneyText.text 3000\n"
        "expect count type:GameManager 1\n"
        "expect count tag:Player 1\n"
        "assign name:Canvas.active false\n"
        "expect name:TotalMoneyText.activeInHierarchy missing\n"  // inactive: not found by name
        "expect CarCustomizer.TotalMoney 7\n"
        "expect type:CarCustomizer.child.Nothing 1\n");
    EXPECT_EQ(r.totals.passed, 8) << r.output;
    EXPECT_EQ(r.totals.failed, 1) << r.output;
    EXPECT_EQ(r.output,
              "t.sim:14: expected 7, got 3000\n"
              "t.sim:15: error: PlayerCar has no child named Nothing\n");
}

// A script with what it should count and print.
struct ScriptCase {
    // Becomes part of the test's name, so GoogleTest needs it to be unique within its suite and
    // made of letters and digits.
    const char* name;
    const char* script;
    // Counts expects only. WholeNumbersAreExact has eleven of them, 5 passed and 6 failed, and its
    // output has six lines, as a pass prints nothing. A row that stops at an error before any
    // expect is decided has 0 and 0.
    int passed;
    int failed;
    // The complete output, compared exactly, so an empty text means that nothing failed and no
    // error came up.
    const char* output;
};

// GoogleTest prints the parameter through this operator. Without it, it would dump the raw bytes
// of the struct, pointers included, which can differ from run to run. It has to stay in the
// namespace of ScriptCase to be found.
std::ostream& operator<<(std::ostream& out, const ScriptCase& c) {
    return out << c.name;
}

class ScriptCases : public ::testing::TestWithParam<ScriptCase> {};

// The output is compared first because a difference there shows which line of the script went
// wrong; the totals repeat it for the same reason.
TEST_P(ScriptCases, CountAndPrintAsTheContractSays) {
    const ScriptCase& c = GetParam();
    ScriptRun r = RunScript(c.script);
    EXPECT_EQ(r.output, c.output);
    EXPECT_EQ(r.totals.passed, c.passed) << r.output;
    EXPECT_EQ(r.totals.failed, c.failed) << r.output;
}

// Gives names such as
// ComponentProperties/ScriptCases.CountAndPrintAsTheContractSays/OwnAndOfItsObject in place of a
// running index.
std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& info) {
    return info.param.name;
}

// On a component, its own properties and its object's; on an object, the first component that has it.
INSTANTIATE_TEST_SUITE_P(
    ComponentProperties, ScriptCases,
    ::testing::Values(ScriptCase{"OwnAndOfItsObject",
                                 "boot\n"
                                 "frames 1\n"
                                 "expect CarCustomizer.MoneyText.fontSize 32\n"
                                 "expect CarCustomizer.MoneyText.activeInHierarchy true\n"
                                 "expect CarCustomizer.MoneyText.name TotalMoneyText\n"
                                 "expect CarCustomizer.MoneyText.enabled true\n"
                                 "assign name:TotalMoneyText.enabled false\n"
                                 "expect CarCustomizer.MoneyText.enabled false\n"
                                 "expect name:TotalMoneyText.width 220\n",
                                 6, 0, ""},
                      // The text's object has a RectLayout with a width; the text has none.
                      ScriptCase{"NothingBorrowedFromANeighbour",
                                 "boot\n"
                                 "expect CarCustomizer.MoneyText.width 220\n",
                                 0, 0, "t.sim:2: error: Text has no property width\n"}),
    CaseName);

// The kind of the field decides how a word is read, not the look of the word. 33669900 could be a
// whole number and 1E000000 could be 1 in exponent form, yet a colour field takes both as eight
// hex digits. A text field keeps 007 with its zeros, and a position takes three numbers from one
// quoted word. 3366990 has only seven digits and is refused.
INSTANTIATE_TEST_SUITE_P(AssignByTheFieldsKind, ScriptCases,
                         ::testing::Values(ScriptCase{"ColoursOfDigits",
                                                      "boot\n"
                                                      "frames 1\n"
                                                      "assign CarCustomizer.MoneyText.color 33669900\n"
                                                      "expect name:TotalMoneyText.color 33669900\n"
                                                      "assign CarCustomizer.MoneyText.color 1E000000\n"
                                                      "expect name:TotalMoneyText.color 1E000000\n"
                                                      "assign name:ShowroomSpot1.color 1E000000\n"
                                                      "expect name:ShowroomSpot1.color 1E000000\n"
                                                      "assign name:PlayerCar.material.color 33669900\n"
                                                      "expect name:PlayerCar.color 33669900\n"
                                                      // The renderer's colour is its material's.
                                                      "assign name:PlayerCar.color 1E000000\n"
                                                      "expect name:PlayerCar.material.color 1E000000\n",
                                                      5, 0, ""},
                                           ScriptCase{"TextsAndPositions",
                                                      "boot\n"
                                                      "frames 1\n"
                                                      "assign CarCustomizer.MoneyText.text 007\n"
                                                      "expect name:TotalMoneyText.text \"007\"\n"
                                                      "assign name:PlayerCar.position \"1 2 3\"\n"
                                                      "expect tag:Player.position \"1 2 3\"\n",
                                                      2, 0, ""},
                                           ScriptCase{"AColourIsEightHexDigits",
                                                      "boot\n"
                                                      "assign CarCustomizer.MoneyText.color 3366990\n",
                                                      0, 0, "t.sim:2: error: '3366990' does not fit here\n"}),
                         CaseName);

// Whole numbers are exact; only two numbers with fractions get the tolerance.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ScriptCases,
    ::testing::Values(ScriptCase{"WholeNumbersAreExact",
                                 "set int TotalCurrency 10000\n"
                                 "boot\n"
                                 "frames 1\n"
                                 "expect CarCustomizer.TotalMoney 10000\n"
                                 "expect CarCustomizer.TotalMoney 10000.0\n"
                                 "expect CarCustomizer.TotalMoney 1e4\n"
                                 "expect CarCustomizer.TotalMoney 10001\n"
                                 "expect CarCustomizer.TotalMoney 10000.5\n"
                                 "expect store TotalCurrency 9999\n"
                                 "expect CarCustomizer.TotalMoney between 0 10000\n"
                                 "expect CarCustomizer.TotalMoney between 10001 20000\n"
                                 "expect CarCustomizer.TotalMoney between 0 9999\n"
                                 "assign app.targetFrameRate 10001\n"
                                 "expect CarCustomizer.TotalMoney =app.targetFrameRate\n"
                                 "expect app.targetFrameRate between =CarCustomizer.TotalMoney 10001\n",
                                 5, 6,
                                 "t.sim:7: expected 10001, got 10000\n"
                                 "t.sim:8: expected 10000.5, got 10000\n"
                                 "t.sim:9: expected 9999, got 10000\n"
                                 "t.sim:11: expected between 10001 20000, got 10000\n"
                                 "t.sim:12: expected between 0 9999, got 10000\n"
                                 "t.sim:14: expected 10001, got 10000\n"},
                      ScriptCase{"FractionsGetTheTolerance",
                                 "boot\n"
                                 "assign time.scale 0.50001\n"
                                 "expect time.scale 0.5\n"
                                 "expect time.scale 0.5001\n"
                                 "expect time.scale between 0.50002 1\n"
                                 "assign time.scale 1.00001\n"
                                 "expect time.scale 1.0\n"
                                 "expect time.scale 1\n"
                                 "expect time.scale between 0 1\n"
                                 "assign ambient.intensity 1.00005\n"
                                 "expect time.scale =ambient.intensity\n",
                                 4, 3,
                                 "t.sim:4: expected 0.5001, got 0.50001\n"
                                 "t.sim:8: expected 1, got 1.00001\n"
                                 "t.sim:9: expected between 0 1, got 1.00001\n"}),
    CaseName);

// type: prefers a component that is on: ShowroomSpot1 is chosen over the head light, and with the
// garage inactive the choice falls back to the head light although it is off. Reading enabled
// through name: reaches the first component that has it, here the renderer, so the CarController
// stays enabled. place, touch, enter and hit are not counted; they only have to accept the longer
// path without an error. count gives 0 for a target that leads to nothing, where a path to a
// number, such as TotalMoney, is an error for place.
INSTANTIATE_TEST_SUITE_P(
    Targets, ScriptCases,
    ::testing::Values(ScriptCase{"TypeNamesTheBehaviourThatCallUses",
                                 "boot\n"
                                 "frames 1\n"
                                 // The car's head light comes first but is off.
                                 "expect type:Light.name ShowroomSpot1\n"
                                 "expect count type:Light 5\n"
                                 "expect type:GateSwing.flag IsGateLeft\n"
                                 // The car body's renderer is the first component with the flag.
                                 "assign name:PlayerCar.enabled false\n"
                                 "expect type:CarController.enabled true\n"
                                 "assign name:Garage.active false\n"
                                 "expect type:Light.name HeadLight\n",
                                 5, 0, ""},
                      ScriptCase{"ATargetGoesOnWithAPathInEveryStep",
                                 "boot\n"
                                 "frames 1\n"
                                 "place tag:Player.child.Cabin 1 2 3\n"
                                 "expect tag:Player.child.Cabin.position \"1 2 3\"\n"
                                 "touch tag:Player.child.Cabin\n"
                                 "enter tag:Player name:Garage.child.Turntable\n"
                                 "hit name:Garage.child.Turntable 5\n"
                                 "frames 1\n"
                                 "expect count tag:Player.child.HeadLight 1\n"
                                 "expect count CarCustomizer.MoneyText 1\n"
                                 "expect count name:Nobody 0\n"
                                 "assign CarCustomizer.MoneyText missing\n"
                                 "expect count CarCustomizer.MoneyText 0\n"
                                 "assign CarCustomizer.MoneyText name:Canvas.child.TotalMoneyText\n"
                                 "expect CarCustomizer.MoneyText =name:TotalMoneyText\n",
                                 6, 0, ""},
                      ScriptCase{"APathToAnotherValueIsNoTarget",
                                 "boot\n"
                                 "place CarCustomizer.TotalMoney 1 2 3\n",
                                 0, 0, "t.sim:2: error: CarCustomizer.TotalMoney does not name an object\n"}),
    CaseName);

}  // namespace
}  // namespace kerbside::testing
