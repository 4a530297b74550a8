// kerbside: the desktop game.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "app/scenario/value_match.h"
#include "app/window/kerbside_content.h"
#include "app/window/page_bridge.h"
#include "app/window/window_scripted_game.h"
#include "platform/desktop/desktop_game.h"
#ifdef __EMSCRIPTEN__
#include "platform/desktop/browser/page/browser_page.h"
#endif
#include "platform/engine/graphics_quality.h"

namespace {

constexpr const char* kUsage =
    "usage: kerbside [--store PATH] [--settings PATH] [--scene N] [--track N] [--frames N] [--screenshot "
    "FILE.png]\n"
    "                [--autodrive] [--bench] [--quality low|medium|high|auto] [--script FILE.sim]\n"
    "  --store PATH        the progress file (default: the XDG data directory)\n"
    "  --settings PATH     the settings file (default: beside the progress file; a script's run\n"
    "                      gets fresh settings of its own)\n"
    "  --scene N           start in scene N (0 the menu, 1 the driving scene), for development\n"
    "  --track N           start on offroad track N (1 to 4) of the driving scene, for development\n"
    "  --frames N          quit after N frames\n"
    "  --screenshot FILE   write the last frame as a PNG at quit\n"
    "  --autodrive         the car drives itself along the road\n"
    "  --bench             print frame times, start-up and scene-change times at quit\n"
    "  --quality NAME      draw at this graphics level for the run; auto lets the frame times\n"
    "                      choose it even while measuring\n"
    "  --script FILE       run a scenario script in the window, as kerbside-sim runs it; then\n"
    "                      --frames and --screenshot go on from where it left the game\n";

bool WholeNumber(const char* text, int& out) {
    auto n = kerbside::ParseWhole(text);
    if (!n || *n < 0 || *n > 1000000000) return false;
    out = int(*n);
    return true;
}

// The script's steps in the window; the exit code is kerbside-sim's.
int RunScript(kerbside::DesktopGame& desktop, const kerbside::DesktopOptions& options,
              const std::string& script) {
    if (!desktop.OpenWindow()) return 1;
    kerbside::RunnerOptions runnerOptions;
    runnerOptions.storePath = options.storePath;
    runnerOptions.settingsPath = options.settingsPath;
    runnerOptions.boot = kerbside::WindowBooter(desktop);
    runnerOptions.keepLastGame = true;
    kerbside::ScenarioRunner runner(runnerOptions, std::cout);
    runner.RunFile(script);
    const auto& totals = runner.Totals();
    std::cout << totals.passed << " passed, " << totals.failed << " failed" << std::endl;
    if (runner.GameRunning()) desktop.FinishAfterScript();
    return totals.ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
    kerbside::DesktopOptions options;
    std::string script;
    bool sceneChosen = false;
    bool pageScripts = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--store" || arg == "--settings" || arg == "--screenshot" || arg == "--script") {
            const char* v = value();
            if (!v) return std::fputs(kUsage, stderr), 2;
            (arg == "--store"        ? options.storePath
             : arg == "--settings"   ? options.settingsPath
             : arg == "--screenshot" ? options.screenshot
                                     : script) = v;
        } else if (arg == "--quality") {
            const char* v = value();
            if (!v || !kerbside::GraphicsQuality::ParseMode(v)) return std::fputs(kUsage, stderr), 2;
            options.quality = v;
        } else if (arg == "--scene" || arg == "--frames" || arg == "--track") {
            const char* v = value();
            int n = 0;
            if (!v || !WholeNumber(v, n)) return std::fputs(kUsage, stderr), 2;
            if (arg == "--scene")
                options.scene = n, sceneChosen = true;
            else if (arg == "--frames")
                options.frames = n;
            else
                options.track = n;
        } else if (arg == "--autodrive") {
            options.autodrive = true;
        } else if (arg == "--bench") {
            options.bench = true;
#ifdef __EMSCRIPTEN__
        } else if (arg == "--web-scripts") {
            pageScripts = true;
#endif
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "kerbside: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (options.track != 0) {
        if (options.track < 1 || options.track > 4) return std::fputs(kUsage, stderr), 2;
        options.scene = 1;
        sceneChosen = true;
    }
#ifdef __EMSCRIPTEN__
    if (options.storePath.empty()) options.storePath = std::string(kerbside::browser::kDeviceFolder) + "/progress.db";
    // The browser runs the game after main has returned: it must outlive main.
    auto& desktop = *new kerbside::DesktopGame(options, kerbside::KerbsideContent());
    kerbside::ServePage(desktop);
    // The page's tests run scripts in this window through kerbside_sim.
    if (pageScripts) return desktop.OpenWindow() ? 0 : 1;
#else
    (void)pageScripts;
    kerbside::DesktopGame desktop(options, kerbside::KerbsideContent());
#endif
    if (!script.empty()) {
        if (sceneChosen) {
            std::fputs("kerbside: a script loads its own scenes; leave out --scene and --track\n", stderr);
            return 2;
        }
        return RunScript(desktop, options, script);
    }
    return desktop.Run();
}
