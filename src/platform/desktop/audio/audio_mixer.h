#pragma once

#include <memory>

namespace kerbside {

class Engine;

// SDL audio with every sound synthesized in code: click, door, pickup chime, alarm, rain and an
// engine hum that follows the player car's revs. Plays the scene's audio sources when they start
// and honours the global audio pause.
class AudioMixer {
public:
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    // After each frame: start what began playing, follow the revs and the pause.
    void Update(Engine& engine);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kerbside
