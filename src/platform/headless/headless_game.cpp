/*
 * Builds a game from its stores and scenes, then advances it by fixed steps. Construction order
 * matters: statics are reset first, and the seed, physics, services and settings are in place
 * before the first scene loads. Each frame feeds input and advert answers before the engine runs.
 */
#include "platform/headless/headless_game.h"

#include "platform/engine/type_info.h"
#include "platform/store/prefs_store.h"

namespace kerbside {

namespace {
// ownSettings_ is declared before settings_, so it is already constructed when this fills it from
// the initialiser list.
PrefsStore& SettingsStore(PrefsStore* given, std::unique_ptr<PrefsStore>& own) {
    if (given) return *given;
    own = std::make_unique<PrefsStore>();
    return *own;
}
}  // namespace

HeadlessGame::HeadlessGame(PrefsStore& store, std::vector<SceneDefinition> scenes, uint64_t seed,
                           const AdFill* adFill, PrefsStore* settings)
    : settings_(SettingsStore(settings, ownSettings_)) {
    TypeRegistry::ResetStatics();
    adsAndLinks_ = std::make_unique<HeadlessAdsAndLinks>(adFill ? *adFill : noFill_);
    engine_ = std::make_unique<Engine>(store, std::move(scenes));
    adsAndLinks_->Attach(*engine_);
    engine_->GetRandom().Seed(seed);
    engine_->SetPhysics(&physics_);
    physics_.Attach(*engine_);
    // The scene's player car registers itself here when it wakes.
    engine_->Services().Set<VehicleRegistry>(&vehicles_);
    engine_->Services().Set<GameSettings>(&settings_);
    settings_.ApplyTo(*engine_);
    engine_->LoadFirstScene();
}

HeadlessGame::~HeadlessGame() {
    // The engine goes while everything it was given pointers to still exists.
    engine_.reset();
}

void HeadlessGame::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        input_.Feed(engine_->Input(), float(engine_->screenHeight));
        adsAndLinks_->BeginFrame();
        engine_->RunFrame(kFrameSeconds);
        // The settings' writes of the frame commit as the progress does.
        settings_.Store().EndFrame();
        ScriptedInput::EndFrame(engine_->Input());
    }
}

}  // namespace kerbside
