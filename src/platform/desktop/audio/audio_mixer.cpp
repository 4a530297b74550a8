#include "platform/desktop/audio/audio_mixer.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/desktop/audio/audio_source_watcher.h"
#include "platform/desktop/audio/voice_mixer.h"
#include "platform/engine/engine.h"

namespace kerbside {

namespace {
constexpr int kSampleRate = 48000;
// Audio queued ahead of the device: enough to ride out a slow frame, short enough that a click
// still lands with its button.
constexpr double kQueueAheadSeconds = 0.08;
constexpr Uint16 kDeviceBufferSamples = 1024;
}  // namespace

struct AudioMixer::State {
    bool opened = false;
    bool ownsSubsystem = false;
    SDL_AudioDeviceID device = 0;
    VoiceMixer mixer{kSampleRate};
    AudioSourceWatcher watcher;
    std::vector<float> block;

    void Open(Engine& engine) {
        opened = true;
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                engine.GetLog().Write(std::string("audio: none available, playing silent (") +
                                      SDL_GetError() + ")");
                return;
            }
            ownsSubsystem = true;
        }
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = kDeviceBufferSamples;
        // No callback: blocks are queued from the game thread and SDL converts them to the device.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device == 0) {
            engine.GetLog().Write(std::string("audio: no device, playing silent (") + SDL_GetError() + ")");
            return;
        }
        SDL_PauseAudioDevice(device, 0);
    }
};

AudioMixer::AudioMixer() : state_(std::make_unique<State>()) {}

AudioMixer::~AudioMixer() {
    if (state_->device) SDL_CloseAudioDevice(state_->device);
    if (state_->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::Update(Engine& engine) {
    State& s = *state_;
    if (!s.opened) s.Open(engine);
    if (!s.device) return;
    s.watcher.Sync(engine, s.mixer);
    // Paused: queue nothing, so the device drains what it has and falls silent.
    if (engine.App().audioPaused) return;
    const size_t queued = SDL_GetQueuedAudioSize(s.device) / sizeof(float);
    const size_t ahead = size_t(kQueueAheadSeconds * kSampleRate);
    if (queued >= ahead) return;
    s.block.resize(ahead - queued);
    s.mixer.Mix(s.block.data(), s.block.size());
    SDL_QueueAudio(s.device, s.block.data(), Uint32(s.block.size() * sizeof(float)));
}

}  // namespace kerbside
