#pragma once

#include <vector>

#include "platform/desktop/ui/drive_input_mapper.h"
#include "platform/desktop/ui/pointer_tracker.h"
#include "platform/desktop/ui/ui_layout.h"

struct ImDrawList;

namespace kerbside {

class FontSet;

// The on-screen driving controls for touch and mouse: steering buttons bottom-left, brake and
// throttle bottom-right, or mirrored for left-handed play, at the player's size. A control is held while any
// finger that did not go down on the scene's UI is over it, so a thumb can slide from left to right.
class TouchControls {
public:
    void Layout(const UiLayout& layout, float size = 1, bool pedalsOnLeft = false);
    TouchPedals Read(const std::vector<Pointer>& pointers) const;
    bool Contains(float x, float y) const;
    void Draw(ImDrawList& list, const FontSet& fonts, const TouchPedals& held) const;

    // Hidden in menus and while the car drives itself.
    bool visible = false;
    UiRect left, right, brake, throttle;

private:
    float scale_ = 1;
};

}  // namespace kerbside
