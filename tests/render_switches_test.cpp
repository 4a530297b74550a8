/*
 * Checks that RenderSwitches::Parse leaves every technique on except those its comma-separated
 * list names.
 */
#include <gtest/gtest.h>

#include "platform/desktop/render/render_switches.h"

namespace kerbside {
namespace {

TEST(RenderSwitches, EachWordTurnsOffItsTechniqueAloneAndOthersAreIgnored) {
    RenderSwitches all = RenderSwitches::Parse("");
    EXPECT_TRUE(all.sky && all.textures && all.blended && all.glow && all.shadowMap && all.effects && all.weather);
    // The word shadows clears shadowMap, while bogus and the empty word between two commas change
    // nothing.
    RenderSwitches some = RenderSwitches::Parse("sky,shadows,bogus,,weather");
    EXPECT_FALSE(some.sky);
    EXPECT_FALSE(some.shadowMap);
    EXPECT_FALSE(some.weather);
    EXPECT_TRUE(some.textures && some.blended && some.glow && some.effects);
}

}  // namespace
}  // namespace kerbside
