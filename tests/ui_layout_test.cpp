#include <gtest/gtest.h>

#include "platform/desktop/ui/ui_hit_list.h"
#include "platform/desktop/ui/ui_layout.h"
#include "support/recorder.h"

namespace kerbside::testing {

namespace {

// A rect as the scene builders write one: the pivot on the anchor.
struct Placement {
    float anchorX, anchorY, offsetX, offsetY, width, height;
};

UiRect Place(const UiLayout& layout, const Placement& placement, const UiRect& parent) {
    RectLayout rect;
    rect.anchorX = rect.pivotX = placement.anchorX;
    rect.anchorY = rect.pivotY = placement.anchorY;
    rect.offsetX = placement.offsetX;
    rect.offsetY = placement.offsetY;
    rect.width = placement.width;
    rect.height = placement.height;
    return layout.Place(rect, parent);
}

void ExpectRect(const UiRect& got, const UiRect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

}  // namespace

TEST(UiLayout, ScaleFitsTheReferenceInsideTheWindowWithoutStretching) {
    struct Case {
        float width, height, scale;
    } cases[] = {{1280, 720, 1}, {2560, 1440, 2}, {640, 360, 0.5f},
                 {2560, 720, 1}, {1280, 1440, 1}, {1000, 1000, 0.78125f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        UiLayout layout(c.width, c.height);
        EXPECT_FLOAT_EQ(layout.Scale(), c.scale);
        ExpectRect(layout.Root(), {0, 0, c.width, c.height});
    }
}

TEST(UiLayout, AnchorsAreYUpAndKeepCornerUiInTheWindowsCorners) {
    // The money display as the scenes place it: top right, 140 left and 40 down from the corner.
    const Placement money{1, 1, -140, -40, 220, 50};
    struct Case {
        float width, height;
        UiRect want;
    } cases[] = {
        {1280, 720, {1280 - 140 - 220, 40, 220, 50}},
        // Twice as wide: same scale, still pinned to the right edge.
        {2560, 720, {2560 - 140 - 220, 40, 220, 50}},
        {2560, 1440, {2560 - 280 - 440, 80, 440, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        UiLayout layout(c.width, c.height);
        ExpectRect(Place(layout, money, layout.Root()), c.want);
    }
}

TEST(UiLayout, PivotAndOffsetPlaceWithinTheParentRect) {
    UiLayout layout(1280, 720);
    struct Case {
        Placement rect;
        UiRect want;
    } cases[] = {
        // Centred in the window.
        {{0.5f, 0.5f, 0, 0, 200, 100}, {540, 310, 200, 100}},
        // Bottom left, lifted: +offsetY moves up the screen.
        {{0, 0, 10, 20, 100, 30}, {10, 720 - 20 - 30, 100, 30}},
    };
    for (const auto& c : cases) ExpectRect(Place(layout, c.rect, layout.Root()), c.want);

    // A pivot apart from its anchor: anchored to the middle of the top edge, hanging by its top left.
    RectLayout hanging;
    hanging.anchorX = 0.5f;
    hanging.anchorY = 1;
    hanging.pivotX = 0;
    hanging.pivotY = 1;
    hanging.width = 100;
    hanging.height = 50;
    ExpectRect(layout.Place(hanging, layout.Root()), {640, 0, 100, 50});

    // A child of a panel is placed in the panel, not the window.
    const UiRect panel = Place(layout, {0.5f, 0.5f, 0, 0, 400, 300}, layout.Root());
    ExpectRect(Place(layout, {1, 0, -10, 10, 50, 20}, panel), {840 - 10 - 50, 510 - 10 - 20, 50, 20});
}

TEST(UiLayout, PinnedPanelsKeepTheirMarginsInwardsFromTheirEdges) {
    UiLayout layout(2560, 1440);
    ExpectRect(layout.Pin(0, 0, 100, 50, 10, 20), {20, 1440 - 40 - 100, 200, 100});
    ExpectRect(layout.Pin(1, 1, 100, 50, 10, 20), {2560 - 20 - 200, 40, 200, 100});
    ExpectRect(layout.Pin(0.5f, 0, 100, 50, 10, 20), {1180, 1440 - 40 - 100, 200, 100});
}

TEST(UiHitList, ThePressGoesToWhatWasDrawnLastAndAnImageShieldsTheButtonBelow) {
    TestWorld world;
    auto& under = world.engine.CreateObject("Under").AddComponent<Button>();
    auto& over = world.engine.CreateObject("Over").AddComponent<Button>();
    UiHitList hits;
    hits.Add({{0, 0, 100, 100}, &under, false});
    hits.Add({{50, 0, 100, 100}, &over, false});
    hits.Add({{0, 80, 40, 40}, {}, false});  // a panel image over the lower left
    hits.Add({{200, 0, 50, 20}, {}, true});  // a slider

    EXPECT_EQ(hits.Topmost(10, 10)->button.Get(), &under);
    EXPECT_EQ(hits.Topmost(60, 10)->button.Get(), &over);
    EXPECT_EQ(hits.Topmost(10, 90)->button.Get(), nullptr);
    EXPECT_EQ(hits.Topmost(300, 300), nullptr);

    EXPECT_TRUE(hits.TakesPress(10, 10));
    EXPECT_TRUE(hits.TakesPress(210, 10));
    // A bare image neither clicks nor keeps the finger from the game.
    EXPECT_FALSE(hits.TakesPress(10, 90));
    EXPECT_FALSE(hits.TakesPress(300, 300));
}

}  // namespace kerbside::testing
