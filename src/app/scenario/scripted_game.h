#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kerbside {

class AdFill;
class AdSimulation;
class Engine;
class HeadlessPhysics;
class PrefsStore;
class ScriptedInput;

// A running game that a scenario script drives: the headless driver for kerbside-sim, the
// window for kerbside --script. Destroying it ends the game abruptly, as a killed process ends.
class ScriptedGame {
public:
    virtual ~ScriptedGame() = default;

    virtual Engine& GetEngine() = 0;
    // Frames of exactly 1/60 s of real time each.
    virtual void RunFrames(int count) = 0;
    // The keys and fingers of the next frames.
    virtual ScriptedInput& Input() = 0;
    // Trigger enters and contacts that the next physics step reports.
    virtual HeadlessPhysics& InjectedPhysics() = 0;
    virtual AdSimulation& Ads() = 0;
    // Every address the game asked the system to open since it started.
    virtual const std::vector<std::string>& OpenedLinks() const = 0;
};

// Starts a game as a new process would: statics reset, a fresh engine on `store` with the
// player's `settings`, scene 0 loaded. Both stores and `adFill` outlive the game.
using GameBooter = std::function<std::unique_ptr<ScriptedGame>(PrefsStore& store, PrefsStore& settings,
                                                               uint64_t seed, const AdFill& adFill)>;

}  // namespace kerbside
