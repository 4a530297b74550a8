#pragma once

#include <string_view>
#include <vector>

namespace kerbside {

// One sound made in code, mono, samples within -1..1.
struct SoundClip {
    std::vector<float> samples;
    // Ends where it starts, so a looping voice has no seam.
    bool loopable = false;
};

// Every sound of the game synthesized from its clip name, the same samples on every run:
// "click", "door", "pickup", "alarm", "engine" (a hum whose pitch the mixer bends), "rain",
// "music" (a calm loop of eight seconds);
// any other name is a short neutral blip.
class SoundSynth {
public:
    static SoundClip Render(std::string_view clip, int sampleRate);
    // Length in seconds of a clip as Render makes it.
    static double Duration(std::string_view clip);
};

}  // namespace kerbside
