/*
 * Checks the one-line mission summary by comparing its whole text for given impacts, coins and
 * fuel.
 */
#include "mission/mission_summary.h"

#include <gtest/gtest.h>

#include <limits>

namespace kerbside::testing {
namespace {

// Fuel is a fraction of a tank, rounded to the nearest percent: 1.496 gives 150, so it may pass
// 100. NaN reads as 0%. One impact takes the singular.
TEST(MissionSummaryLine, SaysTheImpactsTheirCoinsAndTheFuelInWholePercentOfATank) {
    struct Case {
        int32_t impacts, coins;
        float fuel;
        const char* line;
    };
    for (const Case& c : {
             Case{0, 0, 0, "No impacts   Fuel used: 0% of a tank"},
             Case{1, 30, 0.314f, "1 impact: -30 coins   Fuel used: 31% of a tank"},
             Case{4, 120, 1.496f, "4 impacts: -120 coins   Fuel used: 150% of a tank"},
             Case{0, 0, std::numeric_limits<float>::quiet_NaN(), "No impacts   Fuel used: 0% of a tank"},
         }) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(MissionSummary::SummaryText(c.impacts, c.coins, c.fuel), c.line);
    }
}

}  // namespace
}  // namespace kerbside::testing
