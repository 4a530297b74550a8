#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_settings.h"
#include "platform/engine/scripted_input.h"
#include "platform/headless/headless_ads_and_links.h"
#include "platform/headless/headless_physics.h"
#include "platform/vehicle/vehicle_registry.h"

namespace kerbside {

class PrefsStore;

// The game without a window: frames of exactly 1/60 s real time, and input and physics events
// injected by tests and scripts instead of read from a device.
class HeadlessGame {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Starts as a new process would: static state reset, a fresh engine, scene 0 loaded.
    // `adFill` (kept by the caller across restarts) says which advert networks have fill;
    // without it none has. The player's settings come from `settings`; without it the game keeps
    // a first run's settings in memory.
    HeadlessGame(PrefsStore& store, std::vector<SceneDefinition> scenes, uint64_t seed = 1,
                 const AdFill* adFill = nullptr, PrefsStore* settings = nullptr);
    ~HeadlessGame();

    Engine& GetEngine() { return *engine_; }
    HeadlessPhysics& Physics() { return physics_; }
    VehicleRegistry& Vehicles() { return vehicles_; }
    GameSettings& Settings() { return settings_; }
    HeadlessAdsAndLinks& AdsAndLinks() { return *adsAndLinks_; }
    const HeadlessAdsAndLinks& AdsAndLinks() const { return *adsAndLinks_; }

    // Keys and fingers of the next frames.
    ScriptedInput& Input() { return input_; }

    void RunFrames(int count);

private:
    HeadlessPhysics physics_;
    // Before the engine: cars leave the registry when the engine destroys them.
    VehicleRegistry vehicles_;
    AdFill noFill_;
    std::unique_ptr<PrefsStore> ownSettings_;
    GameSettings settings_;
    std::unique_ptr<HeadlessAdsAndLinks> adsAndLinks_;
    std::unique_ptr<Engine> engine_;
    ScriptedInput input_;
};

}  // namespace kerbside
