#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop/frame_stats.h"

namespace kerbside::testing {
namespace {

constexpr double kBin = FrameStats::kBinMilliseconds;

struct Run {
    double milliseconds;
    int frames;
};

struct StatsCase {
    const char* name;
    std::vector<Run> steady;  // after the skipped first frames
    double median, p95, p99, min, max, mean;
};

void PrintTo(const StatsCase& c, std::ostream* os) {
    *os << c.name;
}

// The first frames load the scene; each case starts with slow ones that must not count.
FrameStats Fill(const std::vector<Run>& steady) {
    FrameStats stats;
    for (size_t i = 0; i < FrameStats::kSkipFirst; ++i) stats.Add(900);
    for (const Run& run : steady)
        for (int i = 0; i < run.frames; ++i) stats.Add(run.milliseconds);
    return stats;
}

class FrameStatsFigures : public ::testing::TestWithParam<StatsCase> {};

TEST_P(FrameStatsFigures, AreWithinOneBinOfTheSortedSamples) {
    const StatsCase& c = GetParam();
    FrameStats stats = Fill(c.steady);
    EXPECT_NEAR(stats.Percentile(0.5), c.median, kBin);
    EXPECT_NEAR(stats.Percentile(0.95), c.p95, kBin);
    EXPECT_NEAR(stats.Percentile(0.99), c.p99, kBin);
    EXPECT_DOUBLE_EQ(stats.Min(), c.min);
    EXPECT_DOUBLE_EQ(stats.Max(), c.max);
    EXPECT_NEAR(stats.Mean(), c.mean, 1e-9);
}

std::vector<Run> Ramp() {
    std::vector<Run> ramp;  // 1, 2, ... 100 ms, one frame each
    for (int ms = 1; ms <= 100; ++ms) ramp.push_back({double(ms), 1});
    return ramp;
}

INSTANTIATE_TEST_SUITE_P(
    FrameStats, FrameStatsFigures,
    ::testing::Values(
        StatsCase{"Steady60Fps", {{16.67, 1000}}, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67},
        // Nearest rank: index round(p * 99) of 1..100.
        StatsCase{"Ramp", Ramp(), 51, 95, 99, 1, 100, 50.5},
        // 950 smooth frames then 50 hitches: p95 is still smooth, p99 is not.
        StatsCase{"Hitches", {{8, 950}, {40, 50}}, 8, 8, 40, 8, 40, 9.6},
        StatsCase{"FractionsOfABin", {{3.004, 10}, {3.006, 10}}, 3.006, 3.006, 3.006, 3.004, 3.006, 3.005},
        // Slower than the histogram reaches: the worst frame stands for them.
        StatsCase{"BeyondTheLastBin", {{2, 10}, {400, 11}}, 400, 400, 400, 2, 400, (20.0 + 4400.0) / 21}),
    [](const ::testing::TestParamInfo<StatsCase>& param) { return std::string(param.param.name); });

TEST(FrameStats, AShortRunIsMeasuredOnItsFirstFrames) {
    FrameStats stats;
    EXPECT_EQ(stats.Percentile(0.5), 0);
    EXPECT_EQ(stats.Mean(), 0);
    for (double ms : {30.0, 10.0, 20.0}) stats.Add(ms);
    EXPECT_EQ(stats.Count(), 3u);
    EXPECT_EQ(stats.Percentile(0.5), 20);
    EXPECT_EQ(stats.Percentile(1), 30);
    EXPECT_EQ(stats.Min(), 10);
    EXPECT_EQ(stats.Mean(), 20);
}

TEST(FrameStats, SummaryCountsEveryFrameAndFiguresTheSteadyOnes) {
    FrameStats stats = Fill({{5, 100}, {-1, 1}});  // a clock that stepped back counts as 0 ms
    EXPECT_EQ(stats.Count(), FrameStats::kSkipFirst + 101);
    EXPECT_EQ(stats.Min(), 0);
    const std::string summary = stats.Summary();
    EXPECT_NE(summary.find("frames 131, median 5.00 ms (200 fps), p95 5.00 ms"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("worst 5.00 ms"), std::string::npos) << summary;
}

}  // namespace
}  // namespace kerbside::testing
