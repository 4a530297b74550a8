#pragma once

#include <cstdint>
#include <string_view>

#include "platform/desktop/ui/ui_layout.h"

struct ImDrawList;
struct ImFont;

namespace kerbside {

// Writes text into a rect the way scene texts are laid out: each line centred, words wrapped at
// the rect's width, the block centred vertically. Text may spill over a rect too small for it
// rather than lose its ends.
class TextPainter {
public:
    static void Centred(ImDrawList& list, ImFont* font, float size, const UiRect& rect, uint32_t color,
                        std::string_view text);
};

}  // namespace kerbside
