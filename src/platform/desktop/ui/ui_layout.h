#pragma once

namespace kerbside {

class RectLayout;

// A rectangle on the window in ImGui's points: from the top left, y down.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    bool operator==(const UiRect&) const = default;
};

// Places scene UI on a window of any size. The root rect is the whole window but for the strips
// kept clear along its top and bottom edges (banners), so anchors keep corner UI in its corners;
// offsets and sizes, given in pixels of the 1280x720 reference, scale by one factor,
// min(width / 1280, root height / 720), so nothing is stretched and everything fits.
// RectLayout is y-up as the scenes write it: anchorY 1 and pivotY 1 are the top, +offsetY moves up.
class UiLayout {
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

    // The strips are shares of the window's height.
    UiLayout(float windowWidth, float windowHeight, float topStrip = 0, float bottomStrip = 0);

    float Scale() const { return scale_; }
    UiRect Root() const { return {0, top_, width_, height_}; }
    UiRect Place(const RectLayout& layout, const UiRect& parent) const;
    // A box of reference size pinned to a corner or edge: anchor (0..1, y-up as RectLayout) and an
    // inward margin in reference pixels, for the driver's own panels.
    UiRect Pin(float anchorX, float anchorY, float width, float height, float marginX, float marginY) const;

private:
    float width_, top_, height_;
    float scale_;
};

}  // namespace kerbside
