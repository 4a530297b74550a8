/*
 * Feeds argument lists to the parsers of the simulator's and the window's command lines and checks
 * what comes back. A refused line must give exit code 2, a first line on stderr that names the
 * fault, and nothing on stdout. An accepted line must give exit code -1, an empty stderr and its
 * values in options. The parsers write to streams passed in, so the text is read from string
 * streams and no process is started.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/sim_command_line.h"
#include "app/window/window_command_line.h"

namespace kerbside::testing {
namespace {

// A command line that ends the run, with its exit code and the first line it prints on stderr.
struct Refused {
    // The arguments alone, without the program's name in front: an empty list is a call with no
    // arguments, which the simulator answers with its usage line.
    std::vector<std::string> args;
    int exitCode;
    std::string error;
};

// With no newline in the text, find returns npos and substr takes the whole text, so an empty
// stream gives an empty string rather than an exception.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST(SimCommandLine, ABadOptionOrValueIsNamedWithExitTwo) {
    // An option at the end of the line lacks its value, while an option followed by "" has one
    // that is empty; the two get different messages. The seed of twenty nines is all digits but
    // larger than 64 bits can hold, so it must be refused rather than wrapped or cut to the
    // largest number.
    const Refused cases[] = {
        {{"--store"}, 2, "kerbside-sim: --store needs a path"},
        {{"--settings"}, 2, "kerbside-sim: --settings needs a path"},
        {{"--seed"}, 2, "kerbside-sim: --seed needs a number"},
        {{"--store", "", "a.sim"}, 2, "kerbside-sim: --store \"\": an empty path"},
        {{"--settings", "", "a.sim"}, 2, "kerbside-sim: --settings \"\": an empty path"},
        {{"--seed", "-1", "a.sim"}, 2, "kerbside-sim: --seed -1: not a whole number (0 or more)"},
        {{"--seed", "x", "a.sim"}, 2, "kerbside-sim: --seed x: not a whole number (0 or more)"},
        {{"--seed", "99999999999999999999", "a.sim"},
         2,
         "kerbside-sim: --seed 99999999999999999999: not a whole number (0 or more)"},
        {{"a.sim", ""}, 2, "kerbside-sim: \"\": an empty script path"},
        {{"--fly", "a.sim"}, 2, "kerbside-sim: unknown option --fly"},
        {{}, 2, "usage: kerbside-sim [--store PATH] [--settings PATH] [--seed N] SCRIPT..."},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.error);
        // New streams for each case, so that a message left by one case cannot pass for the next
        // one's.
        std::ostringstream out, err;
        const SimCommandLine line = ParseSimCommandLine(c.args, out, err);
        EXPECT_EQ(line.exitCode, c.exitCode);
        // Just the first line is compared, so a parser may print more below it without breaking a
        // case.
        EXPECT_EQ(FirstLine(err.str()), c.error);
        EXPECT_EQ(out.str(), "");
    }
}

TEST(SimCommandLine, GoodValuesAreTakenAsGiven) {
    std::ostringstream out, err;
    const SimCommandLine line = ParseSimCommandLine(
        {"--store", "p.db", "--settings", "s.db", "--seed", "7", "a.sim", "b.sim"}, out, err);
    // -1 stands for a line that does not end the run, which keeps it apart from a real exit code
    // such as 0 or 2.
    EXPECT_EQ(line.exitCode, -1);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(line.options.storePath, "p.db");
    EXPECT_EQ(line.options.settingsPath, "s.db");
    EXPECT_EQ(line.options.seed, 7u);
    // The scripts keep the order in which they were given.
    EXPECT_EQ(line.scripts, (std::vector<std::string>{"a.sim", "b.sim"}));
}

TEST(WindowCommandLine, ABadOptionOrValueIsNamedWithExitTwo) {
    // Ranges are tried one step outside each end: tracks 0 and 5 for 1 to 4, frames -1 and
    // 1000000001 for 0 to 1000000000. The last two rows put --script first and then last, so the
    // clash with --scene or --track must be found in either order.
    const Refused cases[] = {
        {{"--scene", "99"}, 2, "kerbside: --scene 99: no such scene (0 the menu, 1 the driving scene)"},
        {{"--scene", "2"}, 2, "kerbside: --scene 2: no such scene (0 the menu, 1 the driving scene)"},
        {{"--scene", "-1"}, 2, "kerbside: --scene -1: no such scene (0 the menu, 1 the driving scene)"},
        {{"--scene", "one"}, 2, "kerbside: --scene one: no such scene (0 the menu, 1 the driving scene)"},
        {{"--scene"}, 2, "kerbside: --scene needs a number"},
        {{"--track", "0"}, 2, "kerbside: --track 0: no such track (1 to 4)"},
        {{"--track", "5"}, 2, "kerbside: --track 5: no such track (1 to 4)"},
        {{"--track", "1.5"}, 2, "kerbside: --track 1.5: no such track (1 to 4)"},
        {{"--track"}, 2, "kerbside: --track needs a number"},
        {{"--frames", "-1"}, 2, "kerbside: --frames -1: not a number of frames (0 to 1000000000)"},
        {{"--frames", "1000000001"},
         2,
         "kerbside: --frames 1000000001: not a number of frames (0 to 1000000000)"},
        {{"--frames", ""}, 2, "kerbside: --frames : not a number of frames (0 to 1000000000)"},
        {{"--frames"}, 2, "kerbside: --frames needs a number"},
        {{"--quality", "ultra"},
         2,
         "kerbside: --quality ultra: no such graphics level (low, medium, high or auto)"},
        {{"--quality"}, 2, "kerbside: --quality needs a level (low, medium, high or auto)"},
        {{"--store", ""}, 2, "kerbside: --store \"\": an empty path"},
        {{"--settings", ""}, 2, "kerbside: --settings \"\": an empty path"},
        {{"--screenshot", ""}, 2, "kerbside: --screenshot \"\": an empty path"},
        {{"--script", ""}, 2, "kerbside: --script \"\": an empty path"},
        {{"--store"}, 2, "kerbside: --store needs a path"},
        {{"--screenshot"}, 2, "kerbside: --screenshot needs a path"},
        {{"--script"}, 2, "kerbside: --script needs a path"},
        {{"--fly"}, 2, "kerbside: unknown option --fly"},
        {{"--script", "a.sim", "--scene", "0"},
         2,
         "kerbside: a script loads its own scenes; leave out --scene and --track"},
        {{"--track", "2", "--script", "a.sim"},
         2,
         "kerbside: a script loads its own scenes; leave out --scene and --track"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.error);
        std::ostringstream out, err;
        const WindowCommandLine line = ParseWindowCommandLine(c.args, out, err);
        EXPECT_EQ(line.exitCode, c.exitCode);
        EXPECT_EQ(FirstLine(err.str()), c.error);
        EXPECT_EQ(out.str(), "");
    }
}

TEST(WindowCommandLine, GoodValuesAreTakenAsGivenAndATrackStartsTheDrivingScene) {
    std::ostringstream out, err;
    const WindowCommandLine line =
        ParseWindowCommandLine({"--store", "p.db", "--settings", "s.db", "--track", "4", "--frames", "0",
                                "--screenshot", "a.png", "--autodrive", "--bench", "--verbose", "--quality", "low"},
                               out, err);
    EXPECT_EQ(line.exitCode, -1);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(line.options.storePath, "p.db");
    EXPECT_EQ(line.options.settingsPath, "s.db");
    EXPECT_EQ(line.options.track, 4);
    // No --scene is given here: --track alone moves the scene from 0 to 1.
    EXPECT_EQ(line.options.scene, 1);
    // Zero is the lowest count allowed and must not be taken for a bad value.
    EXPECT_EQ(line.options.frames, 0);
    EXPECT_EQ(line.options.screenshot, "a.png");
    EXPECT_TRUE(line.options.autodrive);
    EXPECT_TRUE(line.options.bench);
    EXPECT_TRUE(line.options.verbose);
    EXPECT_EQ(line.options.quality, "low");

    const WindowCommandLine script = ParseWindowCommandLine({"--script", "a.sim", "--frames", "3"}, out, err);
    EXPECT_EQ(script.exitCode, -1);
    EXPECT_EQ(script.script, "a.sim");
    // With neither --scene nor --track the scene stays at 0, and --frames is still accepted beside
    // a script.
    EXPECT_EQ(script.options.scene, 0);
    EXPECT_EQ(script.options.frames, 3);
}

}  // namespace
}  // namespace kerbside::testing
