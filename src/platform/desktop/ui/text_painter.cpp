/*
 * Splits a text into lines that fit a rect's width and draws them centred as one block. WrapLines
 * returns pointer pairs into the caller's text, not copies, and Centred measures each line to find
 * its own horizontal place.
 */
#include "platform/desktop/ui/text_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace kerbside {

namespace {
struct Line {
    const char* begin;
    const char* end;
};

// Breaks at the text's own line breaks and where a line outgrows the width.
std::vector<Line> WrapLines(ImFont& font, float size, float width, const char* begin, const char* end) {
    std::vector<Line> lines;
    // ImGui wraps by a scale relative to the font's own size: 24 with a font of 16 gives 1.5.
    const float scale = size / font.FontSize;
    const char* paragraph = begin;
    while (true) {
        const char* paragraphEnd = std::find(paragraph, end, '\n');
        const char* cursor = paragraph;
        // The body runs at least once, so an empty paragraph still yields an empty line and keeps
        // its height in the block.
        do {
            const char* wrap = font.CalcWordWrapPositionA(scale, cursor, paragraphEnd, width);
            // A word wider than the rect still takes a line of its own, whole characters at least.
            if (wrap <= cursor && cursor < paragraphEnd) {
                // Without this forced step the cursor would stay put and the loop would not end.
                wrap = cursor + 1;
                while (wrap < paragraphEnd && (static_cast<unsigned char>(*wrap) & 0xC0) == 0x80) ++wrap;
            }
            const char* lineEnd = std::max(wrap, cursor);
            while (lineEnd > cursor && lineEnd[-1] == ' ') --lineEnd;
            lines.push_back({cursor, lineEnd});
            cursor = std::max(wrap, cursor);
            while (cursor < paragraphEnd && *cursor == ' ') ++cursor;
        } while (cursor < paragraphEnd);
        if (paragraphEnd == end) break;
        paragraph = paragraphEnd + 1;
    }
    return lines;
}
}  // namespace

void TextPainter::Centred(ImDrawList& list, ImFont* font, float size, const UiRect& rect, uint32_t color,
                          std::string_view text) {
    if (!font || text.empty() || size <= 0 || (color >> IM_COL32_A_SHIFT) == 0) return;
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::vector<Line> lines = WrapLines(*font, size, rect.width, begin, end);
    const float lineHeight = size;
    // Two lines of 20 in a rect 100 high start 30 below its top; a block taller than the rect
    // starts above it.
    float y = rect.y + (rect.height - lineHeight * float(lines.size())) * 0.5f;
    for (const Line& line : lines) {
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, line.begin, line.end);
        float x = rect.x + (rect.width - extent.x) * 0.5f;
        list.AddText(font, size, ImVec2(std::floor(x), std::floor(y)), color, line.begin, line.end);
        y += lineHeight;
    }
}

}  // namespace kerbside
