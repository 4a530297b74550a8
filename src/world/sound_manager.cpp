/*
 * Claims the shared instance when it wakes and writes each volume to the audio source on its own
 * object, if there is one.
 */
#include "world/sound_manager.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/singleton.h"

namespace kerbside {

KERBSIDE_REFLECT(SoundManager, Behaviour) {
    KERBSIDE_STATICS(SoundManagerInstance);
    KERBSIDE_OPS(Volume);
    // Statics outlast an engine, so the next run must start unclaimed.
    t.Reset([] { SoundManagerInstance = nullptr; });
}

void SoundManager::Awake() {
    Singleton<SoundManager>::Claim(*this, SoundManagerInstance);
}

void SoundManager::Volume(float vol) {
    if (auto* source = Owner().GetComponent<AudioSource>()) source->volume = vol;
}

}  // namespace kerbside
