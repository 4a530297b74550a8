#include <gtest/gtest.h>

#include "platform/desktop/browser/device_save.h"
#include "platform/desktop/browser/frame_cost.h"

namespace kerbside::testing {
namespace {

TEST(BrowserFrameCost, LateFramesCountByTheirIntervalOthersByTheirWork) {
    struct Case {
        double work, interval, cost;
    } cases[] = {
        {4, 16.7, 4},     // on time at 60 Hz: the GPU kept up, the work is the cost
        {4, 8.3, 4},      // a 120 Hz display
        {4, 33.4, 33.4},  // every other vsync missed: the GPU is the bottleneck
        {25, 33.4, 33.4},
        {4, 20, 4},       // a display's jitter, not a missed frame
        {4, 1500, 4},     // the tab was hidden: not a measure
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(browser::FrameCost(c.work, c.interval), c.cost) << c.work << " ms, " << c.interval << " ms";
}

TEST(BrowserDeviceSave, CopiesCommitsAtMostTwiceASecondAndAtOnceWhenAsked) {
    int copies = 0;
    browser::DeviceSave save([&] { ++copies; });
    save.AfterFrame(0, 0.0);
    EXPECT_EQ(copies, 0) << "nothing committed, nothing to copy";
    save.AfterFrame(1, 0.1);
    EXPECT_EQ(copies, 1);
    for (int frame = 2; frame < 30; ++frame) save.AfterFrame(uint64_t(frame), 0.1 + frame / 60.0);
    EXPECT_EQ(copies, 1) << "a save every frame is copied at most every half second";
    save.AfterFrame(30, 0.61);
    EXPECT_EQ(copies, 2);
    save.AfterFrame(30, 5.0);
    EXPECT_EQ(copies, 2) << "no new commits, no copy";
    save.AfterFrame(31, 5.1);
    EXPECT_EQ(copies, 3) << "the first commit after a quiet spell is copied at once";
    save.AfterFrame(32, 5.2);
    EXPECT_EQ(copies, 3);
    save.Now();
    EXPECT_EQ(copies, 4) << "hidden tab: the last frame's commit is copied at once";
    save.Now();
    EXPECT_EQ(copies, 4);
}

}  // namespace
}  // namespace kerbside::testing
