#pragma once

#include <string>

namespace kerbside {

// Something the player can press, as drawn last frame, in window points.
struct ShownControl {
    // A command a button is bound to, or touch:left, touch:right, touch:brake, touch:throttle.
    std::string command;
    float x = 0, y = 0, width = 0, height = 0;
};

}  // namespace kerbside
