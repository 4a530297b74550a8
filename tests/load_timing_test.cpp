#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop/process_clock.h"
#include "platform/desktop/scene_change_times.h"

namespace kerbside::testing {
namespace {

struct StatCase {
    const char* name;
    std::string stat;
    std::optional<uint64_t> ticks;
};

void PrintTo(const StatCase& c, std::ostream* os) {
    *os << c.name;
}

class ProcessStartTicks : public ::testing::TestWithParam<StatCase> {};

TEST_P(ProcessStartTicks, AreField22AfterTheCommandName) {
    EXPECT_EQ(ProcessClock::StartTicks(GetParam().stat), GetParam().ticks);
}

// Fields 3 to 21, then the start time and what follows it.
const std::string kMiddle = "S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 ";

INSTANTIATE_TEST_SUITE_P(
    ProcessClock, ProcessStartTicks,
    ::testing::Values(StatCase{"Plain", "4242 (kerbside) " + kMiddle + "987654 3 4\n", 987654},
                      // A name may hold blanks and parentheses of its own.
                      StatCase{"NameWithBlanksAndParens", "7 (a) b (c)) " + kMiddle + "55 0\n", 55},
                      StatCase{"LastFieldBeforeTheEnd", "7 (x) " + kMiddle + "12\n", 12},
                      StatCase{"NoName", "7 x " + kMiddle + "12\n", std::nullopt},
                      StatCase{"TooFewFields", "7 (x) S 1 2 3\n", std::nullopt},
                      StatCase{"NotANumber", "7 (x) " + kMiddle + "12ab 0\n", std::nullopt},
                      StatCase{"Empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<StatCase>& param) { return std::string(param.param.name); });

TEST(ProcessClock, ThisProcessStartedBeforeItsStatics) {
    auto sinceStart = ProcessClock::SinceProcessStart();
    ASSERT_TRUE(sinceStart.has_value());
    // The start time is rounded down to a tick, so it can only come out early, never late.
    EXPECT_GE(*sinceStart + ProcessClock::TickMilliseconds(), ProcessClock::SinceStaticSetUp());
}

// One frame as the driver reports it.
struct Frame {
    double ms;
    bool pendingAtStart;
    bool pendingAtEnd;
    uint64_t loadsAfter;
    int sceneAfter;
};

struct ChangeCase {
    const char* name;
    std::vector<Frame> frames;
    std::vector<SceneChangeTimes::Change> changes;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(SceneChanges, MeasureTheFramesFromTheRequestToTheNewScene) {
    SceneChangeTimes times;
    times.Boot(1, 0);
    for (const Frame& f : GetParam().frames) {
        times.FrameStarted(f.pendingAtStart);
        times.FrameEnded(f.ms, f.pendingAtEnd, f.loadsAfter, f.sceneAfter);
    }
    const auto& want = GetParam().changes;
    const auto& got = times.Changes();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].from, want[i].from);
        EXPECT_EQ(got[i].to, want[i].to);
        EXPECT_EQ(got[i].activationMs, want[i].activationMs);
        EXPECT_EQ(got[i].longestMs, want[i].longestMs);
        EXPECT_EQ(got[i].frames, want[i].frames);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SceneChangeTimes, SceneChanges,
    ::testing::Values(
        // A load asked for between frames activates in the next; slow frames before it are not the load's.
        ChangeCase{"AskedBetweenFrames",
                   {{200, false, false, 1, 0},
                    {9, false, false, 1, 0},
                    {40, true, false, 2, 1},
                    {80, false, false, 2, 1}},
                   {{0, 1, 40, 40, 1}}},
        // A held load asked for during a frame: that frame and the held ones count.
        ChangeCase{"HeldWhileTheBarFills",
                   {{90, false, false, 1, 0},
                    {12, false, true, 1, 0},
                    {30, true, true, 1, 0},
                    {10, true, true, 1, 0},
                    {25, true, false, 2, 1}},
                   {{0, 1, 25, 30, 4}}},
        // Home again: each change on its own frames.
        ChangeCase{"ThereAndBack",
                   {{10, true, false, 2, 1}, {60, false, false, 2, 1}, {15, true, false, 3, 0}},
                   {{0, 1, 10, 10, 1}, {1, 0, 15, 15, 1}}},
        ChangeCase{"NoLoad", {{10, false, false, 1, 0}, {12, false, false, 1, 0}}, {}}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

TEST(SceneChangeTimes, ABootIsNoChangeAndKeepsThoseSeen) {
    SceneChangeTimes times;
    times.Boot(1, 0);
    times.FrameStarted(true);
    times.FrameEnded(20, false, 2, 1);
    // A fresh engine counts its activations from the start again.
    times.Boot(1, 0);
    times.FrameStarted(false);
    times.FrameEnded(30, false, 1, 0);
    ASSERT_EQ(times.Changes().size(), 1u);
    EXPECT_EQ(times.Lines().at(0),
              "scene 0 -> 1: activating frame to its first presented frame 20.0 ms; longest frame of the "
              "load 20.0 ms (over 1 frames)");
}

}  // namespace
}  // namespace kerbside::testing
