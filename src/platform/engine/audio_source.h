#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// A sound by name; the desktop driver synthesizes it. Plays when its object becomes active when
// playOnAwake is set, the way scene sounds (a click, a door) are triggered by showing an object.
class AudioSource : public Component {
    KERBSIDE_TYPE(AudioSource)
public:
    std::string clip;
    bool playOnAwake = true;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    // Music follows its own volume; every other sound also follows the player's effects volume.
    bool music = false;

    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    // Plays since creation, for tests and the mixer.
    uint32_t PlayCount() const { return playCount_; }

protected:
    void OnEnable() override;
    void OnDisable() override { playing_ = false; }

private:
    bool playing_ = false;
    uint32_t playCount_ = 0;
};

}  // namespace kerbside
