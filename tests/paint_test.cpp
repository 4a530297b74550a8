/*
 * Checks how colours are read from and written to hex text, and how a stored or picked colour
 * reaches a car's material. The fixture defines a one-scene world whose builder fills the
 * fixture's pointers, so these are usable once the scene is loaded. A test first fills the store,
 * then starts the scene, and opens the colour screen if it needs picks. Results are read from the
 * shared body material and from lines in the engine's log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "garage/color_picker_tester.h"
#include "garage/metirial_picker.h"
#include "platform/engine/log.h"
#include "scenes/game_scenes.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

const Color kRed{1, 0, 0, 1};
// Green is 128 / 255 because that is what the hex byte 80 stands for, so the colour survives a
// trip through text.
const Color kOrange{1, 128 / 255.0f, 0, 1};
const Color kBlue{0, 0, 1, 1};

// `want` matters just for texts that can be read; the others leave it at its default.
struct HexCase {
    const char* name;
    const char* text;
    bool read;
    Color want;
};

class ColorFromHexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorFromHexTest, ReadsTheFirstSixDigitsAsAnOpaqueColour) {
    const HexCase& c = GetParam();
    Color out = kBlue;
    EXPECT_EQ(ColorFromHex(c.text, out), c.read);
    EXPECT_EQ(out, c.read ? c.want : kBlue);  // untouched when unread
}

// The last two digits are not even checked, so "zz" passes there, while a G among the first six
// fails. A leading # takes up a digit's place and fails as well.
INSTANTIATE_TEST_SUITE_P(Texts, ColorFromHexTest,
                         ::testing::Values(HexCase{"AlphaZeroStillOpaque", "FF000000", true, kRed},
                                           HexCase{"LowerCase", "ff8000FF", true, kOrange},
                                           HexCase{"UpperCase", "FF8000FF", true, kOrange},
                                           HexCase{"SixDigits", "0000FF", true, kBlue},
                                           HexCase{"BadAlphaIgnored", "FF0000zz", true, kRed},
                                           HexCase{"Short", "FF000", false, {}},
                                           HexCase{"Empty", "", false, {}},
                                           HexCase{"BadDigit", "FF00G0FF", false, {}},
                                           HexCase{"LeadingHash", "#FF0000", false, {}}),
                         [](const ::testing::TestParamInfo<HexCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(ColorToHex, EightUpperCaseDigitsRoundedAndClamped) {
    EXPECT_EQ(ColorToHex({1, 0, 0, 1}), "FF0000FF");
    EXPECT_EQ(ColorToHex({1, 128 / 255.0f, 0, 0}), "FF800000");
    // 0.5 * 255 = 127.5 rounds up to 128, hex 80; 0.2 gives 51, hex 33; 0.999 gives 254.7, which
    // rounds to FF.
    EXPECT_EQ(ColorToHex({0.5f, 0.2f, 0.999f, 1}), "8033FFFF");
    // Values outside 0 to 1 are clamped to 00 and FF. 0.001 * 255 is about 0.26 and rounds to 0,
    // while 0.003 gives about 0.77 and rounds to 1.
    EXPECT_EQ(ColorToHex({-1, 2, 0.001f, 0.003f}), "00FF0001");
    Color back;
    ASSERT_TRUE(ColorFromHex(ColorToHex(kOrange), back));
    EXPECT_EQ(back, kOrange);
}

// A scene with a car object of a given name carrying the picker on its body material, and the
// colour screen with its picker and the bridge; the screen is hidden until the menu shows it.
class PaintTest : public ::testing::Test {
public:
    void SetUp() override {
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
        world = std::make_unique<TestWorld>(std::vector<SceneDefinition>{
            {"Sample", [this](Engine& e) {
                 // Each load makes a fresh blue material, so a test may start the scene
                 // repeatedly. The fixture shares ownership with the renderer, which keeps the raw
                 // pointer in `carMat` valid.
                 body = std::make_shared<Material>("Body", kBlue);
                 SceneObject& carObject = e.CreateObject(carName);
                 carObject.AddComponent<MeshRenderer>().material = body;
                 metirial = &carObject.AddComponent<MetirialPicker>();
                 metirial->carMat = body.get();
                 screen = &e.CreateObject("ColorScreen");
                 // Hidden before its children are made, so the picker and the bridge are created
                 // under an inactive parent.
                 screen->SetActive(false);
                 picker = &e.CreateObject("Picker", screen).AddComponent<ColorPicker>();
                 bridge = &e.CreateObject("Bridge", screen).AddComponent<ColorPickerTester>();
                 bridge->picker = picker;
             }}});
    }
    void TearDown() override {
        // The world goes before the statics are reset, so its objects are gone by then and nothing
        // carries over to the next test.
        world.reset();
        TypeRegistry::ResetStatics();
    }
    void Start() {
        world->engine.LoadScene(0);
        world->Frames(1);
    }
    // The menu's start: hand the car's material over, then open the colour screen.
    void OpenScreen() {
        bridge->SetNextCarMaterial(body.get());
        screen->SetActive(true);
        world->Frames(1);
    }
    // Call this before Start, because the stored colour is applied as the scene starts. Both keys
    // are needed: the flag must be 1 and the text readable.
    void Bought(const std::string& hex) {
        world->store.SetInt("PlayerCarColorApplied", 1);
        world->store.SetText("PlayerCarColorValue", hex);
    }
    bool Logged(const std::string& line) { return world->engine.GetLog().Contains(line); }

    // Read when the scene is built, so a test has to change it before Start.
    std::string carName = "PlayerCar";
    std::unique_ptr<TestWorld> world;
    std::shared_ptr<Material> body;
    MetirialPicker* metirial = nullptr;
    SceneObject* screen = nullptr;
    ColorPicker* picker = nullptr;
    ColorPickerTester* bridge = nullptr;
};

TEST_F(PaintTest, TheBoughtColourPaintsTheCarOpaqueAtStart) {
    Bought("ff800000");
    Start();
    EXPECT_EQ(body->mainColor, kOrange);
    // The picker's channels run from 0 to 255. The stored alpha of 00 does not make the paint
    // transparent.
    EXPECT_EQ(metirial->r, 255);
    EXPECT_EQ(metirial->g, 128);
    EXPECT_EQ(metirial->b, 0);
    EXPECT_TRUE(Logged("fffffffffffffffffffffff"));
}

TEST_F(PaintTest, NoOrBadStoredColourLeavesTheMaterial) {
    struct Case {
        int applied;
        const char* text;
    };
    // The first two have good text but a flag other than 1; the last two have the flag but text
    // that is too short or holds a bad digit.
    for (Case c : {Case{0, "FF0000FF"}, Case{2, "FF0000FF"}, Case{1, "FF00"}, Case{1, "FFQ000FF"}}) {
        SCOPED_TRACE(std::to_string(c.applied) + " " + c.text);
        world->store.SetInt("PlayerCarColorApplied", c.applied);
        world->store.SetText("PlayerCarColorValue", c.text);
        Start();
        EXPECT_EQ(body->mainColor, kBlue);
        EXPECT_FALSE(Logged("fffffffffffffffffffffff"));
    }
}

TEST_F(PaintTest, ACarOfAnotherNameKeepsItsColour) {
    carName = "TrafficCar";
    Bought("FF0000FF");
    Start();
    EXPECT_EQ(body->mainColor, kBlue);
}

TEST_F(PaintTest, PicksPreviewOnTheCarAndClosingRestoresTheStartColour) {
    Bought("FF0000FF");
    Start();
    OpenScreen();
    // The picker opens on the car's colour without that counting as a pick.
    EXPECT_EQ(picker->CurrentColor(), kRed);
    EXPECT_EQ(bridge->carDefaultColor, kRed);
    EXPECT_FALSE(Logged("asfafa"));

    picker->SetColor(kOrange);
    // The pick passes from the picker through the bridge to the material within the call; no frame
    // is run in between.
    EXPECT_EQ(body->mainColor, kOrange);
    EXPECT_EQ(bridge->Color, kOrange);
    EXPECT_TRUE(Logged("asfafa"));
    picker->SetColor(kBlue);
    EXPECT_EQ(body->mainColor, kBlue);

    bridge->SetBackDefaultColor();
    EXPECT_EQ(body->mainColor, kRed);
    // Picks change the bridge's current colour but not the remembered one, so the way back stays
    // open after several of them.
    EXPECT_EQ(bridge->carDefaultColor, kRed);
    EXPECT_EQ(world->store.GetText("PlayerCarColorValue"), "FF0000FF");  // nothing stored by picking
}

TEST_F(PaintTest, APickAfterTheBridgeIsGoneReachesNothing) {
    Start();
    OpenScreen();
    // The picker lives on another object and outlasts the bridge, so its next pick must not call
    // into the destroyed component. `bridge` must not be used from here on.
    world->engine.DestroyImmediate(bridge->Owner());
    picker->SetColor(kOrange);
    EXPECT_EQ(body->mainColor, kBlue);
    EXPECT_FALSE(Logged("asfafa"));
}

}  // namespace
}  // namespace kerbside::testing
