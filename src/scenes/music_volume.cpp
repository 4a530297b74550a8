/*
 * Copies the music source's volume into the slider without notifying, so opening the panel raises
 * no change event; if manager, source or slider is absent, the slider stays unchanged.
 */
#include "scenes/music_volume.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_components.h"
#include "world/sound_manager.h"

namespace kerbside {

KERBSIDE_REFLECT(MusicVolume, Behaviour) {}

void MusicVolume::OnEnable() {
    auto* slider = Owner().GetComponent<Slider>();
    SoundManager* music = SoundManager::SoundManagerInstance.Get();
    const auto* source = music ? music->Owner().GetComponent<AudioSource>() : nullptr;
    if (slider && source) slider->SetValueWithoutNotify(source->volume);
}

}  // namespace kerbside
