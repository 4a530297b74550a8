/*
 * Checks that FitWindowSize limits width and height separately: down to the usable display and the
 * largest side the settings allow, and up to 640 by 360 unless the display itself is smaller.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/desktop/window_size_fit.h"
#include "platform/engine/game_settings.h"

namespace kerbside::testing {
namespace {

TEST(WindowSizeFit, TheWindowAsksForNoMoreThanItsDisplayShowsAndNoLessThanTheMinimum) {
    struct Case {
        const char* label;
        PixelSize wanted;
        // Empty when no display is known; then only the settings' limits apply.
        std::optional<PixelSize> usable;
        PixelSize fitted;
    };
    constexpr int kMax = GameSettings::kMaxWindowSide;
    // For 1920 by 1080 on a 1920 by 1050 display the width stays and only the height drops. A 320
    // by 240 display wins over the minimum, so the result is 320 by 240.
    const Case cases[] = {
        {"fits as it is", {1600, 900}, PixelSize{1920, 1050}, {1600, 900}},
        {"larger than the display", {32768, 32768}, PixelSize{1920, 1050}, {1920, 1050}},
        {"one side too large", {1920, 1080}, PixelSize{1920, 1050}, {1920, 1050}},
        {"no display known", {32768, 32768}, std::nullopt, {kMax, kMax}},
        {"a display of no area is none known", {32768, 100}, PixelSize{0, 0}, {kMax, 360}},
        {"a display larger than any window", {40000, 40000}, PixelSize{16384, 16384}, {kMax, kMax}},
        {"below the minimum", {100, 50}, PixelSize{1920, 1050}, {640, 360}},
        {"a display below the minimum", {1280, 720}, PixelSize{320, 240}, {320, 240}},
        {"not positive", {0, -5}, std::nullopt, {640, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PixelSize fitted = FitWindowSize(c.wanted, c.usable);
        EXPECT_EQ(fitted.width, c.fitted.width);
        EXPECT_EQ(fitted.height, c.fitted.height);
    }
}

}  // namespace
}  // namespace kerbside::testing
