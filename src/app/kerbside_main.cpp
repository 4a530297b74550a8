// kerbside: the desktop game.
#include <iostream>
#include <string>
#include <vector>

#include "app/scenario/scenario_runner.h"
#include "app/window/kerbside_content.h"
#include "app/window/page_bridge.h"
#include "app/window/window_command_line.h"
#include "app/window/window_scripted_game.h"
#include "platform/desktop/desktop_game.h"
#ifdef __EMSCRIPTEN__
#include "platform/desktop/browser/page/browser_page.h"
#endif

namespace {

// The script's steps in the window; the exit code is kerbside-sim's, or 1 when the script passed
// but its screenshot could not be written.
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
    const int code = totals.ExitCode();
    return code == 0 && desktop.ScreenshotFailed() ? 1 : code;
}

}  // namespace

int main(int argc, char** argv) {
    kerbside::WindowCommandLine line = kerbside::ParseWindowCommandLine(
        std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    if (line.exitCode >= 0) return line.exitCode;
    kerbside::DesktopOptions& options = line.options;
#ifdef __EMSCRIPTEN__
    if (options.storePath.empty())
        options.storePath = std::string(kerbside::browser::kDeviceFolder) + "/progress.db";
    // The browser runs the game after main has returned: it must outlive main.
    auto& desktop = *new kerbside::DesktopGame(options, kerbside::KerbsideContent());
    kerbside::ServePage(desktop);
    // The page's tests run scripts in this window through kerbside_sim.
    if (line.pageScripts) return desktop.OpenWindow() ? 0 : 1;
#else
    kerbside::DesktopGame desktop(options, kerbside::KerbsideContent());
#endif
    if (!line.script.empty()) return RunScript(desktop, options, line.script);
    return desktop.Run();
}
