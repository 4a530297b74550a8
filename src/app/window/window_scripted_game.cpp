/*
 * Runs a script's game inside a desktop window that is already open, by putting the ScriptedGame
 * interface in front of a DesktopGame. Building the object boots the game with the script's hooks,
 * calls then go to the desktop or to the two script-owned devices, and destroying it stops the
 * game, so the desktop must outlive both the booter and the game it returns.
 */
#include "app/window/window_scripted_game.h"

#include <stdexcept>

#include "platform/adnet/ad_simulation.h"
#include "platform/desktop/desktop_game.h"
#include "platform/engine/scripted_input.h"
#include "platform/headless/headless_physics.h"
#include "platform/os/recording_links.h"

namespace kerbside {

namespace {

class WindowScriptedGame final : public ScriptedGame {
public:
    WindowScriptedGame(DesktopGame& desktop, PrefsStore& store, PrefsStore& settings, uint64_t seed,
                       const AdFill& adFill)
        : desktop_(desktop) {
        ScriptHooks hooks;
        hooks.input = &input_;
        hooks.injectedPhysics = &injected_;
        hooks.adFill = &adFill;
        desktop_.Boot(store, settings, seed, &hooks);
    }
    // The body runs before the members are destroyed, so the game is stopped while the input and
    // physics it was given still exist.
    ~WindowScriptedGame() override { desktop_.Stop(); }

    Engine& GetEngine() override { return desktop_.GetEngine(); }
    void RunFrames(int count) override {
        if (!desktop_.Frames(count)) throw std::runtime_error("the window was closed or the game quit");
    }
    ScriptedInput& Input() override { return input_; }
    HeadlessPhysics& InjectedPhysics() override { return injected_; }
    AdSimulation& Ads() override { return desktop_.Ads(); }
    const std::vector<std::string>& OpenedLinks() const override { return desktop_.RecordedLinks().Opened(); }

private:
    DesktopGame& desktop_;
    ScriptedInput input_;
    HeadlessPhysics injected_;
};

}  // namespace

GameBooter WindowBooter(DesktopGame& desktop) {
    return [&desktop](PrefsStore& store, PrefsStore& settings, uint64_t seed, const AdFill& adFill) {
        return std::make_unique<WindowScriptedGame>(desktop, store, settings, seed, adFill);
    };
}

}  // namespace kerbside
