#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_components.h"
#include "state/sound_setting.h"

namespace kerbside {

class AudioSource;

// Level set-up of the driving scene (city or the current offroad track), the end of an offroad
// track, and the pause, settings, restart, home and next-level buttons.
class PlayHandler : public Behaviour {
    KERBSIDE_TYPE(PlayHandler)
public:
    std::vector<Ref<SceneObject>> Levels;
    std::vector<Ref<SceneObject>> PlayerPosition;
    Ref<SceneObject> LevelCompleteScreen;
    Ref<SceneObject> AdMAayAppear;
    Ref<SceneObject> PausePanel;
    Ref<SceneObject> PlayerCar;
    Ref<SceneObject> SettingPanel;
    Ref<SceneObject> OffRoadTracks;
    Ref<SceneObject> City;
    Ref<AudioSource> ButtonS;
    Ref<Image> SoundOnImage;
    Ref<Image> SoundOffImage;

    // The shared buttons of the driving scene. Unknown names do nothing.
    void OnPlaySceneButtonClick(const std::string& WhichButton);
    // The case number the button handler gives a name: its place in the table, or -1.
    static int CommandCase(std::string_view name);
    void SoundON();
    void SoundOFf();

    static constexpr Color kActiveTint = kSoundChosenTint;
    static constexpr Color kInactiveTint = kSoundOtherTint;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Sequence AdMayAppearOnPause();
    Sequence AdMayAppearOnOffroadComplete();

    // The track numbers come from the store: an entry that is not there is logged and skipped.
    SceneObject* Entry(const std::vector<Ref<SceneObject>>& list, int32_t index, const char* listName) const;
    void Click() const;

    int32_t a = 0;
};

}  // namespace kerbside
