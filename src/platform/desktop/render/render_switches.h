#pragma once

#include <string_view>

namespace kerbside {

// Techniques of the renderer a benchmark can switch off one at a time, to price each:
// KERBSIDE_RENDER_OFF=sky,glow,... (words as below; unknown words are ignored). Play never sets it.
struct RenderSwitches {
    bool sky = true;       // the sky pass (else the plain clear colour)
    bool textures = true;  // surfaces' textures (else their colours alone)
    bool blended = true;   // blended pieces: blob shadows, glass
    bool glow = true;      // lamps' halos
    bool shadowMap = true; // the sun's shadow map
    bool effects = true;   // dust, spray, smoke, skid marks
    bool weather = true;   // rain and snow

    static RenderSwitches Parse(std::string_view off);
    static RenderSwitches FromEnvironment();
};

}  // namespace kerbside
