/*
 * Holds play state rather than sound: Play marks the source as playing and counts each call, even
 * when it already plays.
 */
#include "platform/engine/audio_source.h"

namespace kerbside {

KERBSIDE_REFLECT(AudioSource, Component) {
    KERBSIDE_FIELDS(clip, playOnAwake, loop, volume, pitch, music);
    t.Property("isPlaying", &AudioSource::IsPlaying).Property("playCount", &AudioSource::PlayCount);
    KERBSIDE_OPS(Play);
}

void AudioSource::Play() {
    playing_ = true;
    ++playCount_;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

}  // namespace kerbside
