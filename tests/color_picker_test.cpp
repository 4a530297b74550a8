/*
 * Checks conversion between RGB and HSV in both directions, and the picker component that keeps a
 * current colour and tells its handlers of picks. The picker tests each build a TestWorld, set a
 * colour through a setter or a reflected member, then read back CurrentColor, CurrentHsv or what a
 * handler collected. Channels are compared to within 1e-5, which leaves room for float rounding.
 */
#include <gtest/gtest.h>

#include "platform/colorpicker/color_picker.h"
#include "support/recorder.h"

namespace kerbside::testing {

namespace {
void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_NEAR(got.a, want.a, 1e-5f);
}
void ExpectHsv(HsvColor got, HsvColor want) {
    EXPECT_NEAR(got.h, want.h, 1e-5f);
    EXPECT_NEAR(got.s, want.s, 1e-5f);
    EXPECT_NEAR(got.v, want.v, 1e-5f);
}
}  // namespace

TEST(HsvColor, ConvertsBothWaysAcrossTheHueCircle) {
    // Hue, saturation and value each run from 0 to 1, with hue as a share of a full turn. For
    // {0.2, 0.4, 0.8} the largest channel is 0.8 and the spread 0.6, so saturation is 0.6 / 0.8 =
    // 0.75 and hue is (4 + (0.2 - 0.4) / 0.6) / 6 = 220 / 360.
    struct Case {
        Color rgb;
        HsvColor hsv;
    } cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1}},
        {{1, 1, 0, 1}, {1 / 6.0f, 1, 1}},
        {{0, 1, 0, 1}, {2 / 6.0f, 1, 1}},
        {{0, 1, 1, 1}, {3 / 6.0f, 1, 1}},
        {{0, 0, 1, 1}, {4 / 6.0f, 1, 1}},
        {{1, 0, 1, 1}, {5 / 6.0f, 1, 1}},
        {{0.5f, 0.25f, 0.25f, 1}, {0, 0.5f, 0.5f}},
        {{0.2f, 0.4f, 0.8f, 1}, {220 / 360.0f, 0.75f, 0.8f}},
        // Red with a little blue sits just below a full turn, not at a negative hue.
        {{1, 0, 0.1f, 1}, {1 - 0.1f / 6, 1, 1}},
        {{0.6f, 0.6f, 0.6f, 1}, {0, 0, 0.6f}},
        {{0, 0, 0, 1}, {0, 0, 0}},
        {{1, 1, 1, 1}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rgb.ToHex());
        ExpectHsv(HsvColor::FromRgb(c.rgb), c.hsv);
        ExpectColor(c.hsv.ToRgb(), c.rgb);
    }
    // A hue of a full turn is red again, and alpha is passed through.
    ExpectColor((HsvColor{1, 1, 1}).ToRgb(0.5f), {1, 0, 0, 0.5f});
}

TEST(ColorPicker, EveryPickTellsTheHandlersEvenOfTheSameColour) {
    TestWorld world;
    auto& picker = world.engine.CreateObject("ColorPicker").AddComponent<ColorPicker>();
    std::vector<std::string> picked;
    picker.onColorChanged.push_back([&](Color c) { picked.push_back(c.ToHex()); });

    picker.SetColor(Color::FromBytes(255, 0, 0));
    picker.SetColor(Color::FromBytes(255, 0, 0));
    // Half of 255 is 127.5, which the hex text rounds up to 80.
    picker.SetHsv({2 / 6.0f, 1, 0.5f});
    // Changes the colour silently, so the list below still holds three picks.
    picker.SetColorWithoutNotify(Color::FromBytes(0, 0, 255));
    EXPECT_EQ(picked, (std::vector<std::string>{"FF0000FF", "FF0000FF", "008000FF"}));
    ExpectColor(picker.CurrentColor(), {0, 0, 1, 1});
    ExpectHsv(picker.CurrentHsv(), {4 / 6.0f, 1, 1});
}

TEST(ColorPicker, GreyAndBlackKeepTheHueThePickerShowed) {
    TestWorld world;
    auto& picker = world.engine.CreateObject("ColorPicker").AddComponent<ColorPicker>();
    picker.SetHsv({0.6f, 0.8f, 0.9f});
    // Grey has no hue of its own, so 0.6 stays; black says nothing of saturation either, so 0.7
    // stays below as well.
    picker.SetColor({0.5f, 0.5f, 0.5f, 1});
    ExpectHsv(picker.CurrentHsv(), {0.6f, 0, 0.5f});
    picker.SetHsv({0.3f, 0.7f, 1});
    picker.SetColor({0, 0, 0, 1});
    ExpectHsv(picker.CurrentHsv(), {0.3f, 0.7f, 0});
    // The colour given is the colour kept, not one rebuilt from the hue.
    ExpectColor(picker.CurrentColor(), {0, 0, 0, 1});
}

TEST(ColorPicker, ScriptsSetAndReadTheColourThroughReflection) {
    TestWorld world;
    auto& picker = world.engine.CreateObject("ColorPicker").AddComponent<ColorPicker>();
    int calls = 0;
    picker.onColorChanged.push_back([&](Color) { ++calls; });
    const TypeInfo& type = ColorPicker::StaticType();

    const OperationInfo* set = type.FindOperation("SetColor");
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(set->invoke(&picker, Value("00FF00")).IsMissing());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(type.FindField("color")->get(&picker).ToString(), "00FF00FF");
    EXPECT_NEAR(type.FindField("hue")->get(&picker).Number(), 2 / 6.0, 1e-5);

    EXPECT_TRUE(type.FindField("color")->set(&picker, Value(Color{0, 0, 1, 1})));
    EXPECT_EQ(calls, 2);
    // Text that is no colour is refused with false, and the handlers are not called.
    EXPECT_FALSE(type.FindField("color")->set(&picker, Value("not a colour")));
    EXPECT_EQ(calls, 2);
    // Hue can be read through reflection but has no setter.
    EXPECT_FALSE(type.FindField("hue")->set);
}

}  // namespace kerbside::testing
