#pragma once

#include <vector>

struct ImFont;

namespace kerbside {

// The fonts of the UI at the current scale. Text is rasterized at its drawn size (the atlas is
// rebuilt when the scale changes) rather than stretched, so it stays sharp on any window.
class FontSet {
public:
    FontSet();
    // Before an ImGui frame: rebuild the atlas when the scale moved. True when it was rebuilt, so
    // the renderer's font texture has to be made again.
    bool Prepare(float scale, float pixelsPerPoint);
    // The atlas font for text of this size in points: the smallest at or above it.
    ImFont* ForSize(float points) const;
    ImFont* Inspector() const { return inspector_; }
    float Scale() const { return scale_; }

private:
    struct Sized {
        float points;
        ImFont* font;
    };
    std::vector<unsigned char> regular_, bold_;
    std::vector<Sized> fonts_;
    ImFont* inspector_ = nullptr;
    float scale_ = 0;
    float pixelsPerPoint_ = 0;
};

}  // namespace kerbside
