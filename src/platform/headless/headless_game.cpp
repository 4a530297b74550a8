#include "platform/headless/headless_game.h"

#include "platform/engine/type_info.h"

namespace kerbside {

HeadlessGame::HeadlessGame(PrefsStore& store, std::vector<SceneDefinition> scenes, uint64_t seed,
                           const AdFill* adFill) {
    TypeRegistry::ResetStatics();
    adsAndLinks_ = std::make_unique<HeadlessAdsAndLinks>(adFill ? *adFill : noFill_);
    engine_ = std::make_unique<Engine>(store, std::move(scenes));
    adsAndLinks_->Attach(*engine_);
    engine_->GetRandom().Seed(seed);
    engine_->SetPhysics(&physics_);
    physics_.Attach(*engine_);
    // The scene's player car registers itself here when it wakes.
    engine_->Services().Set<VehicleRegistry>(&vehicles_);
    engine_->LoadFirstScene();
}

HeadlessGame::~HeadlessGame() {
    engine_.reset();
}

void HeadlessGame::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        input_.Feed(engine_->Input(), float(engine_->screenHeight));
        adsAndLinks_->BeginFrame();
        engine_->RunFrame(kFrameSeconds);
        ScriptedInput::EndFrame(engine_->Input());
    }
}

}  // namespace kerbside
