/*
 * Feeds a PointerTracker presses, moves and releases in window points and checks the touches the
 * game gets from it. A test sends its events first, then takes the frame's touches, then ends the
 * frame. Who owns a pointer, set through Pointers(), decides whether the game sees it.
 */
#include <gtest/gtest.h>

#include "platform/desktop/ui/pointer_tracker.h"

namespace kerbside::testing {

namespace {
// Drawable height in pixels; y is turned over against it, so a finger 200 below the top reads 720
// - 200 = 520.
constexpr float kDrawableHeight = 720;

// One frame at one pixel per point. The touches are taken before EndFrame, so the result shows the
// frame that is just closing.
std::vector<Touch> Frame(PointerTracker& tracker) {
    auto touches = tracker.Touches(1, 1, kDrawableHeight);
    tracker.EndFrame();
    return touches;
}
}  // namespace

TEST(PointerTracker, AFingerGoesThroughBeganMovedStationaryEndedWithPixelDeltasFromTheBottomLeft) {
    PointerTracker tracker;
    tracker.Press(7, 100, 200);
    auto touches = Frame(tracker);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, Touch::Phase::Began);
    EXPECT_FLOAT_EQ(touches[0].x, 100);
    EXPECT_FLOAT_EQ(touches[0].y, kDrawableHeight - 200);

    // Window y goes from 200 to 180, so the height from the bottom goes from 520 to 540.
    tracker.Move(7, 130, 180);
    touches = Frame(tracker);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, Touch::Phase::Moved);
    EXPECT_FLOAT_EQ(touches[0].deltaX, 30);
    EXPECT_FLOAT_EQ(touches[0].deltaY, 20);  // up the window is up for the game

    // No event came in between: a resting finger stays listed, with no delta.
    touches = Frame(tracker);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, Touch::Phase::Stationary);
    EXPECT_FLOAT_EQ(touches[0].deltaX, 0);

    tracker.Release(7, 130, 180);
    touches = Frame(tracker);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, Touch::Phase::Ended);
    EXPECT_TRUE(Frame(tracker).empty());
}

TEST(PointerTracker, ATapWithinOneFrameStillShowsBothItsEnds) {
    PointerTracker tracker;
    tracker.Press(PointerTracker::kMouse, 50, 60);
    tracker.Move(PointerTracker::kMouse, 55, 60);
    tracker.Release(PointerTracker::kMouse, 55, 60);
    // The release is held over: this frame shows Began where the press was, the next shows Ended
    // at 55.
    auto touches = Frame(tracker);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, Touch::Phase::Began);
    EXPECT_FLOAT_EQ(touches[0].x, 50);
    touches = Frame(tracker);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, Touch::Phase::Ended);
    EXPECT_FLOAT_EQ(touches[0].x, 55);
    EXPECT_TRUE(Frame(tracker).empty());
}

TEST(PointerTracker, FingersGetSmallReusedIdsAndOnesTakenByTheUiAreHidden) {
    PointerTracker tracker;
    tracker.Press(1001, 10, 10);
    tracker.Press(1002, 20, 20);
    auto touches = Frame(tracker);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].id, 0);
    EXPECT_EQ(touches[1].id, 1);

    tracker.Release(1001, 10, 10);
    Frame(tracker);
    // A second frame passes after Ended, so id 0 is free before the next press.
    Frame(tracker);
    tracker.Press(1003, 30, 30);
    tracker.Pointers().back().owner = PointerOwner::Pedals;
    touches = Frame(tracker);
    ASSERT_EQ(touches.size(), 1u);  // the pedal finger is not the game's
    EXPECT_EQ(touches[0].id, 1);
    EXPECT_EQ(tracker.Pointers().back().touchId, 0);  // the freed id came back
}

TEST(PointerTracker, PointsBecomeDrawablePixelsOnHighDensityWindows) {
    PointerTracker tracker;
    tracker.Press(1, 100, 100);
    // Scale 2 on both axes: 100 points become 200 pixels.
    auto touches = tracker.Touches(2, 2, 1440);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_FLOAT_EQ(touches[0].x, 200);
    EXPECT_FLOAT_EQ(touches[0].y, 1440 - 200);
}

TEST(PointerTracker, LosingFocusLiftsEveryFinger) {
    PointerTracker tracker;
    tracker.Press(1, 10, 10);
    tracker.Press(2, 20, 20);
    Frame(tracker);
    tracker.ReleaseAll();
    auto touches = Frame(tracker);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, Touch::Phase::Ended);
    EXPECT_EQ(touches[1].phase, Touch::Phase::Ended);
    EXPECT_TRUE(tracker.Pointers().empty());
}

}  // namespace kerbside::testing
