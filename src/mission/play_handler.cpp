#include "mission/play_handler.h"

#include "platform/engine/audio_source.h"

namespace kerbside {

KERBSIDE_REFLECT(PlayHandler, Behaviour) {
    KERBSIDE_FIELDS(Levels, PlayerPosition, LevelCompleteScreen, AdMAayAppear, PausePanel, PlayerCar,
                    SettingPanel, OffRoadTracks, City, ButtonS, a, SoundOnImage, SoundOffImage);
    KERBSIDE_OPS(OnPlaySceneButtonClick, SoundON, SoundOFf);
    KERBSIDE_ROUTINES(AdMayAppearOnPause, AdMayAppearOnOffroadComplete);
}

void PlayHandler::Awake() {}
void PlayHandler::Start() {}
void PlayHandler::Update() {}
void PlayHandler::OnPlaySceneButtonClick(const std::string&) {}
void PlayHandler::SoundON() {}
void PlayHandler::SoundOFf() {}
Sequence PlayHandler::AdMayAppearOnPause() {
    co_return;
}
Sequence PlayHandler::AdMayAppearOnOffroadComplete() {
    co_return;
}

}  // namespace kerbside
