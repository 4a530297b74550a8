#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/audio/sound_synth.h"

namespace kerbside {

// Plays synthesized clips as voices and mixes them into mono blocks. Runs on the game thread:
// the device only ever receives finished blocks, so nothing here is shared with the audio thread.
class VoiceMixer {
public:
    using VoiceId = uint64_t;  // 0 is no voice

    // What a sounding voice plays, for tests.
    struct VoiceState {
        std::string clip;
        float volume = 1, pitch = 1;
        bool loop = false;
    };

    explicit VoiceMixer(int sampleRate) : sampleRate_(sampleRate) {}

    VoiceId Play(std::string_view clip, float volume, float pitch, bool loop);
    // Fades out over a few milliseconds, so cutting a sound off does not click.
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    size_t VoiceCount() const { return voices_.size(); }
    // The voices not fading out.
    std::vector<VoiceState> Sounding() const;

    // Writes the next `count` samples, always within -1..1, and moves every voice on.
    void Mix(float* out, size_t count);

    int SampleRate() const { return sampleRate_; }
    // Clips this long or longer are made on a worker thread, so starting one never holds a frame;
    // their voices are silent until the clip is ready.
    static constexpr double kBackgroundSeconds = 2;
    // Waits for clips still being made (tests, and a mixer going away).
    void WaitForClips();

private:
    struct Voice {
        VoiceId id = 0;
        std::string name;
        const SoundClip* clip = nullptr;  // null while its clip is still being made
        double position = 0;  // in clip samples
        float volume = 1, gain = 1;
        float pitch = 1;
        bool loop = false;
        bool stopping = false;
    };
    // Null while the clip is still being made.
    const SoundClip* Clip(std::string_view name);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    int sampleRate_;
    std::map<std::string, std::shared_future<SoundClip>, std::less<>> clips_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace kerbside
