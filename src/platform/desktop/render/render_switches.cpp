/*
 * Turns the comma-separated names in KERBSIDE_RENDER_OFF into cleared flags; flags not named keep
 * their defaults.
 */
#include "platform/desktop/render/render_switches.h"

#include <cstdlib>

namespace kerbside {

RenderSwitches RenderSwitches::Parse(std::string_view off) {
    RenderSwitches s;
    while (!off.empty()) {
        size_t comma = off.find(',');
        std::string_view word = off.substr(0, comma);
        // Without a further comma the rest becomes empty, which ends the loop after this word.
        off = comma == std::string_view::npos ? std::string_view{} : off.substr(comma + 1);
        bool* flag = word == "sky"        ? &s.sky
                     : word == "textures" ? &s.textures
                     : word == "blended"  ? &s.blended
                     : word == "glow"     ? &s.glow
                     : word == "shadows"  ? &s.shadowMap
                     : word == "effects"  ? &s.effects
                     : word == "weather"  ? &s.weather
                                          : nullptr;
        // Unknown words are skipped, and blanks count: "sky, glow" clears only sky.
        if (flag) *flag = false;
    }
    return s;
}

RenderSwitches RenderSwitches::FromEnvironment() {
    const char* off = std::getenv("KERBSIDE_RENDER_OFF");
    return Parse(off ? off : "");
}

}  // namespace kerbside
