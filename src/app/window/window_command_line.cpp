/*
 * Turns the arguments into one WindowCommandLine in a single pass from left to right, then settles
 * what the options mean together. A value is checked as it is met, and the first bad one ends the
 * parse with an error, the usage and exit code 2. When an option is repeated, the later one wins.
 * The caller has to look at exitCode first: a negative value means the run goes on.
 */
#include "app/window/window_command_line.h"

#include <optional>

#include "app/scenario/value_match.h"
#include "platform/engine/graphics_quality.h"
#include "scenes/game_scenes.h"

namespace kerbside {

namespace {

constexpr const char* kUsage =
    "usage: kerbside [--store PATH] [--settings PATH] [--scene N] [--track N] [--frames N] [--screenshot "
    "FILE.png]\n"
    "                [--autodrive] [--bench] [--verbose] [--quality low|medium|high|auto] [--script FILE.sim]\n"
    "  --store PATH        the progress file (default: the XDG data directory)\n"
    "  --settings PATH     the settings file (default: beside the progress file; a script's run\n"
    "                      gets fresh settings of its own)\n"
    "  --scene N           start in scene N (0 the menu, 1 the driving scene), for development\n"
    "  --track N           start on offroad track N (1 to 4) of the driving scene, for development\n"
    "  --frames N          quit after N frames\n"
    "  --screenshot FILE   write the last frame as a PNG at quit\n"
    "  --autodrive         the car drives itself along the road\n"
    "  --bench             print frame times, start-up and scene-change times at quit\n"
    "  --verbose           print the game's log on the terminal too (it is always written to\n"
    "                      kerbside.log beside the progress file)\n"
    "  --quality NAME      draw at this graphics level for the run; auto lets the frame times\n"
    "                      choose it even while measuring\n"
    "  --script FILE       run a scenario script in the window, as kerbside-sim runs it; then\n"
    "                      --frames and --screenshot go on from where it left the game\n";

// The usage and the --track error spell this limit out as text, so they have to change with it.
constexpr int kOffroadTracks = 4;
// Below the largest 32-bit int, 2147483647, so WholeIn can narrow an accepted count without loss.
constexpr int64_t kMostFrames = 1000000000;

// A whole number from `least` to `most`, or nothing.
std::optional<int> WholeIn(const std::string& text, int64_t least, int64_t most) {
    // The range is checked on the 64-bit number before it is narrowed. For --track, 4 passes,
    // while 0 and 5 give nothing.
    auto n = ParseWhole(text);
    if (!n || *n < least || *n > most) return std::nullopt;
    return int(*n);
}

}  // namespace

WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                         std::ostream& err) {
    WindowCommandLine line;
    // Returns a copy of the line as filled so far, so options read before the error are still in
    // it beside the exit code.
    auto refuse = [&](const std::string& why) {
        err << "kerbside: " << why << "\n" << kUsage;
        line.exitCode = 2;
        return line;
    };
    const int scenes = int(GameScenes().size());
    // Scene 0 is a valid choice, so the number alone could not tell whether --scene was given.
    bool sceneChosen = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--store" || arg == "--settings" || arg == "--screenshot" || arg == "--script") {
            if (!hasValue) return refuse(arg + " needs a path");
            // The next argument is taken whatever it looks like: --store --bench makes "--bench"
            // the path and does not turn the option on.
            const std::string& v = args[++i];
            // An empty path would quietly mean the default file, or no screenshot or script at all.
            if (v.empty()) return refuse(arg + " \"\": an empty path");
            (arg == "--store"        ? line.options.storePath
             : arg == "--settings"   ? line.options.settingsPath
             : arg == "--screenshot" ? line.options.screenshot
                                     : line.script) = v;
        } else if (arg == "--quality") {
            if (!hasValue) return refuse("--quality needs a level (low, medium, high or auto)");
            const std::string& v = args[++i];
            if (!GraphicsQuality::ParseMode(v))
                return refuse("--quality " + v + ": no such graphics level (low, medium, high or auto)");
            line.options.quality = v;
        } else if (arg == "--scene") {
            if (!hasValue) return refuse("--scene needs a number");
            const std::string& v = args[++i];
            // The bound follows the scene list: with two scenes, 0 and 1 pass and 2 is refused.
            auto scene = WholeIn(v, 0, scenes - 1);
            if (!scene) return refuse("--scene " + v + ": no such scene (0 the menu, 1 the driving scene)");
            line.options.scene = *scene;
            sceneChosen = true;
        } else if (arg == "--track") {
            if (!hasValue) return refuse("--track needs a number");
            const std::string& v = args[++i];
            auto track = WholeIn(v, 1, kOffroadTracks);
            if (!track) return refuse("--track " + v + ": no such track (1 to 4)");
            line.options.track = *track;
        } else if (arg == "--frames") {
            if (!hasValue) return refuse("--frames needs a number");
            const std::string& v = args[++i];
            auto frames = WholeIn(v, 0, kMostFrames);
            if (!frames) return refuse("--frames " + v + ": not a number of frames (0 to 1000000000)");
            line.options.frames = *frames;
        } else if (arg == "--autodrive") {
            line.options.autodrive = true;
        } else if (arg == "--bench") {
            line.options.bench = true;
        } else if (arg == "--verbose") {
            line.options.verbose = true;
#ifdef __EMSCRIPTEN__
        } else if (arg == "--web-scripts") {
            // Known to the Emscripten build alone; in a native build the same word is refused as
            // an unknown option.
            line.pageScripts = true;
#endif
        } else if (arg == "--help" || arg == "-h") {
            // Help ends the parse at once: a bad option after it goes unreported, while one before
            // it has already been refused.
            out << kUsage;
            line.exitCode = 0;
            return line;
        } else {
            return refuse("unknown option " + arg);
        }
    }
    // Accepted tracks start at 1, which leaves 0 to mean that none was asked for. A track
    // overrides --scene wherever it stood: --track 2 --scene 0 starts in scene 1.
    if (line.options.track != 0) {
        line.options.scene = 1;
        sceneChosen = true;
    }
    // Checked after the loop, so the order of --script and --scene does not matter.
    if (sceneChosen && !line.script.empty()) {
        err << "kerbside: a script loads its own scenes; leave out --scene and --track\n";
        line.exitCode = 2;
    }
    return line;
}

}  // namespace kerbside
