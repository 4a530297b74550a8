#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/path_resolver.h"
#include "app/scenario/script.h"
#include "app/scenario/scripted_game.h"
#include "platform/adnet/ad_fill.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"

namespace kerbside {

struct RunnerOptions {
    // Empty: each script gets a fresh store of its own, removed when it ends. A path given here is
    // the player's: when it is no store of the game, or another copy of the game holds it, each
    // script stops with an error naming it, and the file is left as it is.
    std::string storePath;
    // The player's settings, alike; empty: each script gets fresh ones, removed when it ends.
    std::string settingsPath;
    uint64_t seed = 1;
    // How `boot` starts a game; empty: the headless driver with the game's scenes.
    GameBooter boot;
    // The game the last script leaves running goes on (kerbside --script); it ends with the runner.
    bool keepLastGame = false;
};

struct RunTotals {
    int passed = 0;
    int failed = 0;
    bool malformed = false;
    // 0 all passed, 1 some expectation failed, 2 a script was malformed or named nothing.
    int ExitCode() const { return malformed ? 2 : failed > 0 ? 1 : 0; }
};

// Plays scenario scripts with the real scenes, on the headless driver (kerbside-sim) or in the
// window (kerbside --script).
class ScenarioRunner {
public:
    ScenarioRunner(RunnerOptions options, std::ostream& out);
    ~ScenarioRunner();

    void RunFile(const std::string& path);
    void RunText(std::string_view text, const std::string& name);
    const RunTotals& Totals() const { return totals_; }
    // Whether a game is running (after a script, with keepLastGame).
    bool GameRunning() const { return game_ != nullptr; }

private:
    // FILE:LINE: error: WHAT, and the run's exit code 2.
    void Error(int line, std::string_view what);
    void BeginScript();
    void EndScript(bool keepGame);
    void Execute(const ScriptStep& step);

    void Boot();
    void Kill();
    void Frames(int count);
    // givenAs names the command line's option when the path came from it ("--store"); such a path
    // that is no store of the game, or that another copy holds, stops the script with an error.
    PrefsStore& Opened(std::unique_ptr<PrefsStore>& store, const std::string& path, const char* givenAs);
    PrefsStore& Store();
    PrefsStore& Settings();
    // The settings hold the keys of their own; every other key is progress.
    PrefsStore& StoreFor(std::string_view key);
    void CloseStore();
    ScriptedGame& Game();
    PathResolver Resolver() const;
    SceneObject& RequireObject(std::string_view target);
    SceneObject& PlayerCar();
    Value WordValue(std::string_view word, ArgKind kind) const;

    void Set(const ScriptStep& step);
    void Call(const ScriptStep& step);
    void Assign(const ScriptStep& step);
    void Finger(const ScriptStep& step);
    void Press(const ScriptStep& step);
    void Pick(const ScriptStep& step);
    void Ads(const ScriptStep& step);
    void Expect(const ScriptStep& step);
    void Check(const ScriptStep& step, bool ok, const std::string& want, const std::string& got);
    void StoreLog(const std::string& line);

    RunnerOptions options_;
    std::ostream& out_;
    RunTotals totals_;
    std::string file_;
    std::string storePath_;
    std::string settingsPath_;
    std::string tempDir_;
    std::unique_ptr<PrefsStore> store_;
    std::unique_ptr<PrefsStore> settings_;
    std::unique_ptr<ScriptedGame> game_;
    std::vector<std::string> storeLog_;
    // Advert fill holds across boots within a script.
    AdFill adFill_;
};

}  // namespace kerbside
