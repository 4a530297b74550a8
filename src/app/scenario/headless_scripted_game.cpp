/*
 * Adapts a HeadlessGame to the ScriptedGame interface by forwarding each call to it, and wraps its
 * construction in a booter that scenario scripts can call.
 */
#include "app/scenario/headless_scripted_game.h"

#include "platform/headless/headless_game.h"

namespace kerbside {

namespace {

class HeadlessScriptedGame final : public ScriptedGame {
public:
    HeadlessScriptedGame(PrefsStore& store, PrefsStore& settings, std::vector<SceneDefinition> scenes,
                         uint64_t seed, const AdFill& adFill)
        : game_(store, std::move(scenes), seed, &adFill, &settings) {}

    Engine& GetEngine() override { return game_.GetEngine(); }
    void RunFrames(int count) override { game_.RunFrames(count); }
    ScriptedInput& Input() override { return game_.Input(); }
    HeadlessPhysics& InjectedPhysics() override { return game_.Physics(); }
    AdSimulation& Ads() override { return game_.AdsAndLinks().Ads(); }
    const std::vector<std::string>& OpenedLinks() const override {
        return game_.AdsAndLinks().Links().Opened();
    }

private:
    HeadlessGame game_;
};

}  // namespace

GameBooter HeadlessBooter(std::function<std::vector<SceneDefinition>()> scenes) {
    // `scenes` is moved into the booter and called again at each boot, so a second boot gets a
    // newly made list. That list is a temporary, which the constructor moves on into the game.
    return [scenes = std::move(scenes)](PrefsStore& store, PrefsStore& settings, uint64_t seed,
                                        const AdFill& adFill) {
        return std::make_unique<HeadlessScriptedGame>(store, settings, scenes(), seed, adFill);
    };
}

}  // namespace kerbside
