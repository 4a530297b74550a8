#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/math.h"

namespace kerbside {

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int id = 0;
    float x = 0, y = 0;
    float deltaX = 0, deltaY = 0;  // pixels since the last frame
    Phase phase = Phase::Began;
};

// What the player does this frame, filled by the driver before the frame runs. Keys by SDL name.
struct InputState {
    std::unordered_set<std::string> keysDown;  // went down this frame
    std::unordered_set<std::string> keysHeld;
    std::vector<Touch> touches;

    bool KeyDown(const std::string& key) const { return keysDown.count(key) != 0; }
    bool Key(const std::string& key) const { return keysHeld.count(key) != 0; }
};

}  // namespace kerbside
