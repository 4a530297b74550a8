#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/scenario/value_match.h"

namespace kerbside::testing {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct MatchCase {
    const char* name;
    double got;
    const char* want;
    bool matches;
};

class InfiniteNumberTest : public ::testing::TestWithParam<MatchCase> {};

// A word past a double's range reads as infinity; a field that holds it matches that word and no
// finite number, however large.
TEST_P(InfiniteNumberTest, MatchesOnlyTheSameInfinity) {
    EXPECT_EQ(Matches(Value(GetParam().got), GetParam().want), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Words, InfiniteNumberTest,
    ::testing::Values(MatchCase{"Infinity", kInfinity, "inf", true},
                      MatchCase{"OverflowingWord", kInfinity, "1e999", true},
                      MatchCase{"NegativeInfinity", -kInfinity, "-1e999", true},
                      MatchCase{"OppositeInfinity", kInfinity, "-inf", false},
                      MatchCase{"LargestNumber", kInfinity, "1.7976931348623157e308", false},
                      MatchCase{"FiniteAgainstInfinity", 1e308, "inf", false}),
    [](const ::testing::TestParamInfo<MatchCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace kerbside::testing
