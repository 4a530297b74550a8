#include "platform/desktop/audio/audio_mixer.h"

namespace kerbside {

struct AudioMixer::State {};

AudioMixer::AudioMixer() : state_(std::make_unique<State>()) {}
AudioMixer::~AudioMixer() = default;
void AudioMixer::Update(Engine&) {}

}  // namespace kerbside
