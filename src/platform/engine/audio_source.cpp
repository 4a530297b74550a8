#include "platform/engine/audio_source.h"

namespace kerbside {

KERBSIDE_REFLECT(AudioSource, Component) {
    t.Field("clip", &AudioSource::clip).Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch);
    t.Property("isPlaying", ArgKind::Bool, [](AudioSource& a) { return Value(a.IsPlaying()); });
    t.Property("playCount", ArgKind::Int, [](AudioSource& a) { return Value(int64_t(a.PlayCount())); });
    t.Op("Play", &AudioSource::Play);
}

void AudioSource::Play() {
    playing_ = true;
    ++playCount_;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

}  // namespace kerbside
