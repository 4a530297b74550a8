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
    // The scene's player car registers itself here when it wakes.
    engine_->Services().Set<VehicleRegistry>(&vehicles_);
    engine_->LoadFirstScene();
}

HeadlessGame::~HeadlessGame() {
    engine_.reset();
}

void HeadlessGame::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        FeedInput();
        adsAndLinks_->BeginFrame();
        engine_->RunFrame(kFrameSeconds);
        engine_->Input().keysDown.clear();
        engine_->Input().keysHeld.clear();
    }
}

void HeadlessGame::PressKey(std::string name) {
    keys_.push_back(std::move(name));
}

void HeadlessGame::SetFinger(Finger finger, float deltaX) {
    finger_ = finger;
    fingerDelta_ = deltaX;
}

void HeadlessGame::FeedInput() {
    InputState& input = engine_->Input();
    for (auto& key : keys_) {
        input.keysDown.insert(key);
        input.keysHeld.insert(key);
    }
    keys_.clear();

    input.touches.clear();
    const float y = float(engine_->screenHeight) / 2;
    switch (finger_) {
        case Finger::None:
            break;
        case Finger::Still:
            input.touches.push_back({0, fingerX_, y, 0, 0, Touch::Phase::Stationary});
            break;
        case Finger::Moving:
            fingerX_ += fingerDelta_;
            input.touches.push_back({0, fingerX_, y, fingerDelta_, 0, Touch::Phase::Moved});
            break;
        case Finger::Two:
            input.touches.push_back({0, fingerX_, y, 0, 0, Touch::Phase::Stationary});
            input.touches.push_back({1, fingerX_ + 100, y, 0, 0, Touch::Phase::Stationary});
            break;
    }
}

}  // namespace kerbside
