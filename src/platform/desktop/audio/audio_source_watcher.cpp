/*
 * Matches each audio source on an active object with a mixer voice remembered in tracked_. Each
 * Sync starts voices for new plays and for loops that have none sounding, and adjusts the rest in
 * place. Entries the walk did not reach are then stopped and erased. The car hum comes last, as it
 * depends on whether the walk met a playing engine source. Voice 0 means none.
 */
#include "platform/desktop/audio/audio_source_watcher.h"

#include "platform/engine/engine.h"
#include "platform/vehicle/vehicle_registry.h"

namespace kerbside {

namespace {
constexpr float kIdlePitch = 0.6f;
constexpr float kRedlinePitch = 2.6f;
constexpr float kHumIdleVolume = 0.25f;
constexpr float kHumThrottleVolume = 0.2f;
}  // namespace

// Linear between the two pitches and clamped outside the range: half the maximum revs gives 0.6 +
// 2.0 * 0.5 = 1.6.
float AudioSourceWatcher::EnginePitch(float engineRPM) {
    return kIdlePitch + (kRedlinePitch - kIdlePitch) * Clamp01(engineRPM / CarController::kMaxEngineRPM);
}

void AudioSourceWatcher::Sync(Engine& engine, VoiceMixer& mixer) {
    ++sync_;
    const bool paused = engine.App().audioPaused;
    const float effects = Clamp01(engine.App().effectsVolume);
    CarController* car = nullptr;
    if (auto* registry = engine.Services().Get<VehicleRegistry>()) car = registry->PlayerCar();
    if (car && !car->Owner().ActiveInHierarchy()) car = nullptr;
    const float revPitch = EnginePitch(car ? car->engineRPM : 0);
    bool sceneHasEngine = false;

    engine.ForEachObject([&](SceneObject& object) {
        // A hidden object's sources are silent; forgetting them is right, as showing it plays anew.
        if (!object.ActiveInHierarchy()) return;
        for (const auto& component : object.Components()) {
            auto* source = dynamic_cast<AudioSource*>(component.get());
            if (!source || source->IsDestroyed()) continue;
            Tracked& t = tracked_[source];
            // The key is an address, which a new source may reuse. A reference that does not match
            // resets the play count to 0, so a source that has already begun playing counts as
            // grown.
            if (t.source.Get() != source) t = {source, 0, 0, 0};
            t.seenInSync = sync_;
            const bool grew = source->PlayCount() > t.playCount;
            // Updated before the pause check, so a one-shot started during a pause is not taken
            // for new afterwards.
            t.playCount = source->PlayCount();
            const bool isEngine = source->clip == kEngineClip;
            if (isEngine && source->IsPlaying()) sceneHasEngine = true;

            if (paused || !source->IsPlaying()) {
                mixer.Stop(t.voice);
                t.voice = 0;
                continue;
            }
            const float pitch = source->pitch * (isEngine ? revPitch : 1.0f);
            const float volume = source->volume * (source->music ? 1.0f : effects);
            // The second condition brings a loop back after a pause, when its voice is gone but
            // its play count has not grown.
            if (grew || (source->loop && !mixer.IsPlaying(t.voice))) {
                mixer.Stop(t.voice);
                t.voice = mixer.Play(source->clip, volume, pitch, source->loop);
            } else {
                mixer.SetVolume(t.voice, volume);
                mixer.SetPitch(t.voice, pitch);
            }
        }
    });

    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (it->second.seenInSync != sync_) {
            mixer.Stop(it->second.voice);
            it = tracked_.erase(it);
        } else {
            ++it;
        }
    }

    const bool hum = !paused && car && car->engineRunning && !sceneHasEngine;
    if (!hum) {
        mixer.Stop(carHum_);
        carHum_ = 0;
        return;
    }
    const float volume = (kHumIdleVolume + kHumThrottleVolume * Clamp01(car->input.throttle)) * effects;
    // Started only when not already sounding, so a running hum follows revs and throttle without
    // restarting.
    if (!mixer.IsPlaying(carHum_)) carHum_ = mixer.Play(kEngineClip, volume, revPitch, true);
    mixer.SetVolume(carHum_, volume);
    mixer.SetPitch(carHum_, revPitch);
}

}  // namespace kerbside
