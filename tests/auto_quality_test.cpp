#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "platform/engine/auto_quality.h"
#include "platform/engine/graphics_quality.h"
#include "platform/engine/quality_preset.h"

namespace kerbside::testing {
namespace {

using L = QualityLevel;

// A stretch of a recorded run: frames of one time, or a repeating pattern, for some seconds; the
// level expected once it has played.
struct Stretch {
    std::vector<double> pattern;  // frame times in ms, repeated
    double seconds;
    L expected;
};

struct SeriesCase {
    const char* name;
    std::vector<Stretch> stretches;
};

void PrintTo(const SeriesCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoQualitySeries : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(AutoQualitySeries, EndsEachStretchAtTheExpectedLevel) {
    AutoQuality quality;
    EXPECT_EQ(quality.Level(), L::Medium);
    double clock = 0;
    for (size_t i = 0; i < GetParam().stretches.size(); ++i) {
        const Stretch& s = GetParam().stretches[i];
        double end = clock + s.seconds * 1000;
        for (size_t f = 0; clock < end; ++f) {
            double ms = s.pattern[f % s.pattern.size()];
            quality.Add(ms);
            clock += ms;
        }
        EXPECT_EQ(quality.Level(), s.expected) << "after stretch " << i;
    }
}

// A mostly smooth run with one slow frame in ten: the slow tenth is above the 95th percentile.
const std::vector<double> kOneInTenSlow{14, 14, 14, 14, 14, 14, 14, 14, 14, 30};
// One slow frame in a hundred sits under the 95th percentile and must not count.
const std::vector<double> kRareSpike = [] {
    std::vector<double> v(100, 12.0);
    v[50] = 80;
    return v;
}();

INSTANTIATE_TEST_SUITE_P(
    Recorded, AutoQualitySeries,
    ::testing::Values(
        SeriesCase{"SteadyBetweenTheMarksStaysMedium", {{{14}, 60, L::Medium}}},
        SeriesCase{"JustUnderAFrameStaysMedium", {{{16.6}, 30, L::Medium}}},
        SeriesCase{"JustOverAFrameStepsDown", {{{16.8}, 3.5, L::Low}}},
        // Spikes wait for a full window; a level slow on most frames is left after half a second.
        SeriesCase{"SpikesNeedAFullWindowBeforeJudging",
                   {{kOneInTenSlow, 2.9, L::Medium}, {kOneInTenSlow, 0.2, L::Low}}},
        SeriesCase{"MostlySlowStepsDownWithinHalfASecond", {{{40}, 0.45, L::Medium}, {{40}, 0.1, L::Low}}},
        SeriesCase{"SlowStaysAtLow", {{{25}, 60, L::Low}}},
        SeriesCase{"OneInTenSlowStepsDown", {{kOneInTenSlow, 3.5, L::Low}}},
        SeriesCase{"RareSpikesAreIgnored", {{kRareSpike, 30, L::Medium}}},
        SeriesCase{"FastStepsUpAfterFiveCalmSeconds",
                   {{{8}, 7.5, L::Medium}, {{8}, 1, L::High}, {{8}, 60, L::High}}},
        SeriesCase{"FastInterruptedStartsTheCalmAgain",
                   // 4 calm seconds, then frames of 12 ms that are neither slow nor fast
                   {{{8}, 7, L::Medium}, {{12}, 4, L::Medium}, {{8}, 7.5, L::Medium}, {{8}, 1.5, L::High}}},
        SeriesCase{"EachLevelIsJudgedOnItsOwnFrames",
                   // the step from high comes on the high frames' half second; the step after it
                   // waits for half a second of medium's own frames
                   {{{8}, 11.5, L::High}, {{20}, 0.3, L::High}, {{20}, 0.5, L::Medium}, {{20}, 0.5, L::Low}}},
        SeriesCase{"RecoversFromLowToHighOnceTheLevelAboveWouldFit",
                   // medium took 30 ms where low takes 9: low stays until its frames are under 15 / 3.3
                   {{{30}, 0.55, L::Low},
                    {{9}, 30, L::Low},
                    {{4}, 10, L::Medium},
                    {{4}, 10, L::High},
                    {{22}, 0.7, L::Medium}}},
        SeriesCase{"ALevelNeverMeasuredIsTriedOnCalmAlone", {{{8}, 9, L::High}, {{8}, 30, L::High}}}),
    [](const ::testing::TestParamInfo<SeriesCase>& p) { return std::string(p.param.name); });

// A machine that holds 60 Hz only at low: medium costs more than twice low, and low is often
// well under the fast mark. Once medium has been measured it is not tried again, so the run's
// frames stay under a 60 Hz frame at the 95th percentile.
TEST(AutoQuality, AMachineThatHoldsOnlyTheLowLevelStaysThere) {
    AutoQuality quality;
    std::vector<double> frames;
    for (double clock = 0; clock < 120000;) {
        const double ms = quality.Level() == L::Low ? 9.0 : 25.0;
        quality.Add(ms);
        frames.push_back(ms);
        clock += ms;
    }
    EXPECT_EQ(quality.Level(), L::Low);
    const size_t slow = size_t(std::count(frames.begin(), frames.end(), 25.0));
    // Only the first half second at medium, before the first step down.
    EXPECT_LE(slow, size_t(AutoQuality::kQuickJudgeMilliseconds / 25.0) + 1);
}

TEST(AutoQuality, IgnoresReadingsThatAreNotFrameTimes) {
    AutoQuality quality;
    for (int i = 0; i < 1000; ++i) {
        quality.Add(std::numeric_limits<double>::quiet_NaN());
        quality.Add(-5);
        quality.Add(std::numeric_limits<double>::infinity());
    }
    EXPECT_EQ(quality.Level(), L::Medium);
    EXPECT_EQ(quality.WindowP95(), 0);
}

TEST(AutoQuality, OneLongStallCountsAsOneWindowOfSlowFrames) {
    AutoQuality quality;
    quality.Add(60000);  // a minute in the debugger
    EXPECT_EQ(quality.Level(), L::Low);
    for (int i = 0; i < 400; ++i) quality.Add(14);
    EXPECT_LE(quality.WindowP95(), 14);
}

TEST(QualityPresets, EachLevelAsksNoMoreThanTheOneAbove) {
    QualityPreset low = QualityPreset::For(L::Low);
    QualityPreset medium = QualityPreset::For(L::Medium);
    QualityPreset high = QualityPreset::For(L::High);
    for (auto [lower, upper] : {std::pair{low, medium}, std::pair{medium, high}}) {
        EXPECT_LT(lower.drawDistance, upper.drawDistance);
        EXPECT_LE(lower.pointLights, upper.pointLights);
        EXPECT_LE(lower.precipitationDensity, upper.precipitationDensity);
        EXPECT_LT(lower.walkersPerRoute, upper.walkersPerRoute);
        EXPECT_LE(int(lower.lampFlicker), int(upper.lampFlicker));
        EXPECT_LE(lower.renderScale, upper.renderScale);
    }
    // The scene is never drawn larger than the window, nor so small it cannot be read.
    EXPECT_EQ(high.renderScale, 1.0f);
    EXPECT_GE(low.renderScale, 0.25f);
    EXPECT_LT(low.pointLights, high.pointLights);
    EXPECT_LT(low.precipitationDensity, high.precipitationDensity);
    EXPECT_FALSE(low.lampFlicker);
    EXPECT_TRUE(high.lampFlicker);
    EXPECT_LE(high.precipitationDensity, 1.0f);
    EXPECT_GT(low.walkersPerRoute, 0);
    for (L level : {L::Low, L::Medium, L::High}) {
        EXPECT_EQ(QualityPreset::For(level).level, level);
        EXPECT_EQ(QualityPreset::Parse(QualityPreset::Name(level)), level);
    }
    EXPECT_FALSE(QualityPreset::Parse("ultra").has_value());
}

TEST(GraphicsQuality, AFixedLevelIgnoresFrameTimesAndAutoStartsAgainAtMedium) {
    GraphicsQuality quality;
    ASSERT_TRUE(quality.SetModeName("high"));
    for (int i = 0; i < 600; ++i) quality.FrameTime(40);
    EXPECT_EQ(quality.Current().level, L::High);

    ASSERT_TRUE(quality.SetModeName("auto"));
    EXPECT_EQ(quality.Current().level, L::Medium);
    for (int i = 0; i < 200; ++i) quality.FrameTime(40);
    EXPECT_EQ(quality.Current().level, L::Low);
    EXPECT_EQ(quality.Current().drawDistance, QualityPreset::For(L::Low).drawDistance);

    EXPECT_FALSE(quality.SetModeName("ultra"));
    EXPECT_EQ(quality.GetMode(), GraphicsQuality::Mode::Auto);
    ASSERT_TRUE(quality.SetModeName("auto"));
    EXPECT_EQ(quality.Current().level, L::Medium);
}

}  // namespace
}  // namespace kerbside::testing
