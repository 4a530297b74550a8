/*
 * Keeps a list of voices, each reading a rendered clip at its own position, gain and pitch, and
 * sums them into mono blocks. Play, Stop and the setters only edit that list; Mix does the work of
 * gliding gains, advancing positions and dropping finished voices. Clips are rendered once per
 * name and cached as futures, so a voice may exist before its samples do, and Mix asks again each
 * block until they arrive.
 */
#include "platform/desktop/audio/voice_mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kerbside {

namespace {
// Share of the distance to a new gain covered per sample: about 5 ms to settle at 48 kHz.
constexpr float kGainGlide = 0.004f;
constexpr float kSilentGain = 1e-3f;
// Above this the sum is bent softly towards 1 instead of clipping.
constexpr float kLimiterKnee = 0.8f;
constexpr float kMaxPitch = 4;

// Input 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.952, and -1.0 mirrors it. The cap matters for
// loud sums, where tanh rounds to 1.
float Limit(float x) {
    float magnitude = std::abs(x);
    if (magnitude <= kLimiterKnee) return x;
    float headroom = 1 - kLimiterKnee;
    float bent = kLimiterKnee + headroom * std::tanh((magnitude - kLimiterKnee) / headroom);
    return std::copysign(std::min(bent, 0.9999f), x);
}
}  // namespace

const SoundClip* VoiceMixer::Clip(std::string_view name) {
    auto found = clips_.find(name);
    if (found == clips_.end()) {
        std::string key(name);
        // Without threads (the browser build) the music is made at once: one slow frame at start.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        const bool background = false;
#else
        const bool background = SoundSynth::Duration(name) >= kBackgroundSeconds;
#endif
        // The music takes tens of milliseconds to make: more than a frame may spend.
        auto future = std::async(background ? std::launch::async : std::launch::deferred,
                                 [key, rate = sampleRate_] { return SoundSynth::Render(key, rate); })
                          .share();
        // A deferred future runs only when waited on; without this, wait_for below would report
        // deferred, never ready, and the clip would stay null.
        if (!background) future.wait();
        found = clips_.emplace(std::move(key), std::move(future)).first;
    }
    const auto& future = found->second;
    if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    // Voices can hold this address because entries are never erased from clips_, which keeps the
    // shared result alive.
    return &future.get();
}

void VoiceMixer::WaitForClips() {
    for (auto& [name, future] : clips_) future.wait();
}

VoiceMixer::VoiceId VoiceMixer::Play(std::string_view clip, float volume, float pitch, bool loop) {
    Voice voice;
    voice.id = nextId_++;
    voice.name = std::string(clip);
    voice.clip = Clip(clip);
    voice.volume = voice.gain = std::max(volume, 0.0f);
    // A negative pitch would walk the position below zero, outside the samples. Pitch 0 is allowed
    // and holds the voice in place.
    voice.pitch = std::clamp(pitch, 0.0f, kMaxPitch);
    voice.loop = loop;
    voices_.push_back(voice);
    return voice.id;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void VoiceMixer::Stop(VoiceId id) {
    if (Voice* v = Find(id)) v->stopping = true;
}

void VoiceMixer::StopAll() {
    for (auto& v : voices_) v.stopping = true;
}

bool VoiceMixer::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && !v->stopping;
}

void VoiceMixer::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) v->volume = std::max(volume, 0.0f);
}

void VoiceMixer::SetPitch(VoiceId id, float pitch) {
    if (Voice* v = Find(id)) v->pitch = std::clamp(pitch, 0.0f, kMaxPitch);
}

std::vector<VoiceMixer::VoiceState> VoiceMixer::Sounding() const {
    std::vector<VoiceState> out;
    for (const auto& v : voices_)
        if (!v.stopping) out.push_back({v.name, v.volume, v.pitch, v.loop});
    return out;
}

void VoiceMixer::Mix(float* out, size_t count) {
    std::fill(out, out + count, 0.0f);
    for (auto& v : voices_) {
        if (!v.clip) v.clip = Clip(v.name);
        if (!v.clip) continue;
        const auto& samples = v.clip->samples;
        const double length = double(samples.size());
        if (samples.empty()) {
            v.stopping = true;
            v.gain = 0;
            continue;
        }
        for (size_t i = 0; i < count; ++i) {
            // A one-shot ends on its last sample: a click of 1680 samples stops once position
            // reaches 1679. Zero gain lets the erase below drop it in this same call.
            if (!v.loop && v.position >= length - 1) {
                v.stopping = true;
                v.gain = 0;
                break;
            }
            float target = v.stopping ? 0.0f : v.volume;
            // Covering 0.4% of the gap per sample, a stop from gain 1 drops under kSilentGain
            // after about 1720 samples, 36 ms at 48 kHz.
            v.gain += (target - v.gain) * kGainGlide;
            if (v.stopping && v.gain < kSilentGain) break;
            size_t index = size_t(v.position);
            float frac = float(v.position - double(index));
            float a = samples[index];
            // Past the last sample a loop blends into its first one, while a one-shot repeats the
            // last.
            float b = samples[index + 1 < samples.size() ? index + 1 : (v.loop ? 0 : index)];
            out[i] += (a + (b - a) * frac) * v.gain;
            v.position += v.pitch;
            if (v.loop && v.position >= length) v.position = std::fmod(v.position, length);
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.stopping && v.gain < kSilentGain; });
    for (size_t i = 0; i < count; ++i) out[i] = Limit(out[i]);
}

}  // namespace kerbside
