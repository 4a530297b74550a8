#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/desktop/audio/voice_mixer.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/engine_object.h"

namespace kerbside {

class Engine;

// Turns the scene's audio sources into voices: a source plays when its play count grew (it plays
// when its object becomes active), a loop keeps playing while the source is playing, a stopped or
// hidden source falls silent. Adds the player car's engine hum, pitched by its revs, unless the
// scene has an "engine" source of its own. While the engine's audio is paused nothing plays, and
// sounds started meanwhile are dropped rather than played late.
class AudioSourceWatcher {
public:
    static constexpr const char* kEngineClip = "engine";

    void Sync(Engine& engine, VoiceMixer& mixer);

    // The pitch factor for the revs, 0..CarController::kMaxEngineRPM.
    static float EnginePitch(float engineRPM);

private:
    struct Tracked {
        Ref<AudioSource> source;
        uint32_t playCount = 0;
        VoiceMixer::VoiceId voice = 0;
        uint64_t seenInSync = 0;
    };
    std::unordered_map<const AudioSource*, Tracked> tracked_;
    VoiceMixer::VoiceId carHum_ = 0;
    uint64_t sync_ = 0;
};

}  // namespace kerbside
