#include <gtest/gtest.h>
// The tests see ImGui through the desktop library's link, not its include path.
#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>

#include <functional>
#include <unordered_set>

#include "platform/desktop/ui/font_set.h"
#include "platform/desktop/ui/ui_component_drawer.h"
#include "platform/desktop/ui/ui_hit_list.h"
#include "platform/desktop/ui/ui_layout.h"
#include "support/recorder.h"

namespace kerbside::testing {

namespace {

// A rect as the scene builders write one: the pivot on the anchor.
struct Placement {
    float anchorX, anchorY, offsetX, offsetY, width, height;
};

// Uses one pair of numbers for both anchor and pivot, so an anchor of 1, 1 ties the rect's own top
// right corner to the parent's, and the offset is the gap between them.
UiRect Place(const UiLayout& layout, const Placement& placement, const UiRect& parent) {
    RectLayout rect;
    rect.anchorX = rect.pivotX = placement.anchorX;
    rect.anchorY = rect.pivotY = placement.anchorY;
    rect.offsetX = placement.offsetX;
    rect.offsetY = placement.offsetY;
    rect.width = placement.width;
    rect.height = placement.height;
    return layout.Place(rect, parent);
}

// EXPECT_FLOAT_EQ allows a few units in the last place, enough for rounding in the scaling.
void ExpectRect(const UiRect& got, const UiRect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

}  // namespace

TEST(UiLayout, ScaleFitsTheReferenceInsideTheWindowWithoutStretching) {
    // The scale is the smaller of width / 1280 and height / 720. For 1000x1000 that is
    // min(0.78125, 1.389) = 0.78125, and for 2560x720 min(2, 1) = 1.
    struct Case {
        float width, height, scale;
    } cases[] = {{1280, 720, 1}, {2560, 1440, 2}, {640, 360, 0.5f},
                 {2560, 720, 1}, {1280, 1440, 1}, {1000, 1000, 0.78125f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        UiLayout layout(c.width, c.height);
        EXPECT_FLOAT_EQ(layout.Scale(), c.scale);
        // The root covers the whole window, not just the scaled 1280x720 area, which lets corner
        // elements reach the real corners.
        ExpectRect(layout.Root(), {0, 0, c.width, c.height});
    }
}

TEST(UiLayout, AnchorsAreYUpAndKeepCornerUiInTheWindowsCorners) {
    // The money display as the scenes place it: top right, 140 left and 40 down from the corner.
    const Placement money{1, 1, -140, -40, 220, 50};
    // Wanted rects are in window pixels with y running down. At 1280x720 the left edge is 1280 -
    // 140 - 220 = 920 and the top is 40. At 2560x1440 the scale of 2 doubles offsets and size
    // alike, giving 2560 - 280 - 440 = 1840 and 80.
    struct Case {
        float width, height;
        UiRect want;
    } cases[] = {
        {1280, 720, {1280 - 140 - 220, 40, 220, 50}},
        // Twice as wide: same scale, still pinned to the right edge.
        {2560, 720, {2560 - 140 - 220, 40, 220, 50}},
        {2560, 1440, {2560 - 280 - 440, 80, 440, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        UiLayout layout(c.width, c.height);
        ExpectRect(Place(layout, money, layout.Root()), c.want);
    }
}

TEST(UiLayout, PivotAndOffsetPlaceWithinTheParentRect) {
    UiLayout layout(1280, 720);
    // The centred rect starts at (1280 - 200) / 2 = 540 and (720 - 100) / 2 = 310. The lifted one
    // has its top at 720 - 20 - 30 = 670, as its bottom edge is 20 above the window's.
    struct Case {
        Placement rect;
        UiRect want;
    } cases[] = {
        // Centred in the window.
        {{0.5f, 0.5f, 0, 0, 200, 100}, {540, 310, 200, 100}},
        // Bottom left, lifted: +offsetY moves up the screen.
        {{0, 0, 10, 20, 100, 30}, {10, 720 - 20 - 30, 100, 30}},
    };
    for (const auto& c : cases) ExpectRect(Place(layout, c.rect, layout.Root()), c.want);

    // A pivot apart from its anchor: anchored to the middle of the top edge, hanging by its top left.
    RectLayout hanging;
    hanging.anchorX = 0.5f;
    hanging.anchorY = 1;
    hanging.pivotX = 0;
    hanging.pivotY = 1;
    hanging.width = 100;
    hanging.height = 50;
    // With pivotX 0 the left edge lies on 1280 * 0.5 = 640; a centred pivot would put it at 590.
    ExpectRect(layout.Place(hanging, layout.Root()), {640, 0, 100, 50});

    // A child of a panel is placed in the panel, not the window.
    const UiRect panel = Place(layout, {0.5f, 0.5f, 0, 0, 400, 300}, layout.Root());
    // The panel spans 440 to 840 across and 210 to 510 down. The child hangs on its bottom right
    // corner, so it starts at 840 - 10 - 50 = 780 and 510 - 10 - 20 = 480.
    ExpectRect(Place(layout, {1, 0, -10, 10, 50, 20}, panel), {840 - 10 - 50, 510 - 10 - 20, 50, 20});
}

TEST(UiLayout, PinnedPanelsKeepTheirMarginsInwardsFromTheirEdges) {
    // At scale 2 the 100x50 panel becomes 200x100 and the margins 10 and 20 become 20 and 40.
    UiLayout layout(2560, 1440);
    ExpectRect(layout.Pin(0, 0, 100, 50, 10, 20), {20, 1440 - 40 - 100, 200, 100});
    // Margins are positive at either edge, unlike offsets, whose sign depends on the side: here 20
    // is taken off the right edge and 40 added to the top.
    ExpectRect(layout.Pin(1, 1, 100, 50, 10, 20), {2560 - 20 - 200, 40, 200, 100});
    // Centred across, the x margin has no effect: (2560 - 200) / 2 = 1180.
    ExpectRect(layout.Pin(0.5f, 0, 100, 50, 10, 20), {1180, 1440 - 40 - 100, 200, 100});
}

// A banner's strip is kept clear: UI pinned to the bottom edge sits above it, UI at the top stays,
// and the scale shrinks so the reference screen still fits between the strips.
TEST(UiLayout, BannerStripsAreKeptClear) {
    const UiLayout full(1280, 720);
    const UiLayout banner(1280, 720, 0, 0.07f);
    EXPECT_NEAR(banner.Root().height, 720 * 0.93f, 1e-3f);
    EXPECT_EQ(banner.Root().y, 0);
    EXPECT_NEAR(banner.Scale(), 0.93f, 1e-5f);
    const UiRect play = Place(banner, {0.5f, 0, 0, 28, 300, 76}, banner.Root());
    EXPECT_LE(play.Bottom(), 720 * 0.93f);
    const UiRect corner = Place(banner, {0, 1, 16, -16, 56, 56}, banner.Root());
    EXPECT_NEAR(corner.y, 16 * 0.93f, 1e-3f);
    EXPECT_NEAR(corner.height, 56 * 0.93f, 1e-3f);
    const UiLayout top(1280, 720, 0.07f, 0);
    EXPECT_GE(Place(top, {0, 1, 0, 0, 56, 56}, top.Root()).y, 720 * 0.07f - 0.01f);
    ExpectRect(Place(full, {0.5f, 0, 0, 28, 300, 76}, full.Root()), {490, 616, 300, 76});
}

TEST(UiHitList, ThePressGoesToWhatWasDrawnLastAndAnImageShieldsTheButtonBelow) {
    TestWorld world;
    auto& under = world.engine.CreateObject("Under").AddComponent<Button>();
    auto& over = world.engine.CreateObject("Over").AddComponent<Button>();
    UiHitList hits;
    // The order of the Add calls stands for the drawing order. The two buttons overlap from x = 50
    // to 100, so the point (60, 10) lies in both and the later one wins.
    hits.Add({{0, 0, 100, 100}, &under, false});
    hits.Add({{50, 0, 100, 100}, &over, false});
    hits.Add({{0, 80, 40, 40}, {}, false});  // a panel image over the lower left
    hits.Add({{200, 0, 50, 20}, {}, true});  // a slider

    EXPECT_EQ(hits.Topmost(10, 10)->button.Get(), &under);
    EXPECT_EQ(hits.Topmost(60, 10)->button.Get(), &over);
    // There is a hit here, the image, but it carries no button. That differs from the next check,
    // where no rect holds the point and Topmost itself returns null.
    EXPECT_EQ(hits.Topmost(10, 90)->button.Get(), nullptr);
    EXPECT_EQ(hits.Topmost(300, 300), nullptr);

    EXPECT_TRUE(hits.TakesPress(10, 10));
    // The slider's entry has no button either; its last member, true, is what makes it take the
    // press.
    EXPECT_TRUE(hits.TakesPress(210, 10));
    // A bare image neither clicks nor keeps the finger from the game.
    EXPECT_FALSE(hits.TakesPress(10, 90));
    EXPECT_FALSE(hits.TakesPress(300, 300));
}

TEST(UiButton, AClickRunsTheHandlersOnlyOfAnEnabledInteractableShownButton) {
    // Each case changes one condition of a button that otherwise works, so a failure points at
    // that condition.
    struct Case {
        const char* name;
        std::function<void(Button&)> change;
        bool runs;
    } cases[] = {
        {"plain", [](Button&) {}, true},
        {"disabled", [](Button& b) { b.enabled = false; }, false},
        {"not interactable", [](Button& b) { b.interactable = false; }, false},
        {"hidden", [](Button& b) { b.Owner().SetActive(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        auto& button = world.engine.CreateObject("Ok").AddComponent<Button>();
        int clicks = 0;
        button.onClick.push_back([&] { ++clicks; });
        c.change(button);
        // The return value must agree with whether the handler really ran, which the counter shows
        // separately.
        EXPECT_EQ(button.Click(), c.runs);
        EXPECT_EQ(clicks, c.runs ? 1 : 0);
    }
}

// The drawer on a headless ImGui frame: what it puts into the draw list and the hit list.
class UiComponentDrawerTest : public ::testing::Test {
protected:
    UiComponentDrawerTest() {
        // Comes first, since the calls below work on the current context.
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Null file names keep ImGui from writing its settings and log files during the tests.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        // No platform backend runs here to supply the size and frame time, so they are set by
        // hand. The size matches `layout_`, which gives scale 1.
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
        fonts_.Prepare(1, 1);
    }
    // The context goes before the members, which are destroyed after this body, so their
    // destructors must not rely on it.
    ~UiComponentDrawerTest() override { ImGui::DestroyContext(); }

    struct Drawn {
        int vertices = 0;
        int hits = 0;
        int buttonHits = 0;
        int controls = 0;  // ImGui windows of controls begun this frame
    };

    // Draws one whole frame and measures it. The hit list is cleared first, as it would otherwise
    // still hold the previous frame's entries, and it stays filled afterwards so that a test can
    // query it.
    Drawn Draw() {
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        hits_.Clear();
        UiActions actions;
        const std::unordered_set<const Button*> held;
        drawer_.Draw({world_.engine, layout_, fonts_, list, held, hits_, actions});
        Drawn drawn;
        drawn.vertices = list.VtxBuffer.Size;
        // Probes the window on a grid of 10 pixels, so the result counts points and not buttons:
        // an uncovered 200x60 button gives about 20 x 6 = 120. Points where something else lies on
        // top do not count.
        for (float x = 0; x < 1280; x += 10)
            for (float y = 0; y < 720; y += 10)
                if (const UiHit* hit = hits_.Topmost(x, y); hit && hit->button) ++drawn.buttonHits;
        drawn.hits = int(hits_.Size());
        // ImGui keeps windows from earlier frames in this list, so Active picks out those begun in
        // the current one.
        for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
            if (window->Active && std::string_view(window->Name).starts_with("##control")) ++drawn.controls;
        ImGui::EndFrame();
        return drawn;
    }

    // Only the size is set; the anchor, pivot and offset keep their defaults, so objects made here
    // without a parent start at the same place and overlap.
    SceneObject& UiObject(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object = world_.engine.CreateObject(name, parent);
        auto& rect = object.AddComponent<RectLayout>();
        rect.width = 200;
        rect.height = 60;
        return object;
    }

    TestWorld world_;
    UiLayout layout_{1280, 720};
    FontSet fonts_;
    UiHitList hits_;
    UiComponentDrawer drawer_;
};

TEST_F(UiComponentDrawerTest, ADisabledComponentIsNeitherDrawnNorPressed) {
    // Each `add` returns a reference to the new component's own flag, which lets the loop switch
    // off seven different types in the same way.
    struct Case {
        const char* name;
        // Adds the component to the object and gives its enabled flag.
        std::function<bool&(SceneObject&)> add;
        bool pressable;
    } cases[] = {
        {"text",
         [](SceneObject& o) -> bool& {
             auto& t = o.AddComponent<Text>();
             t.text = "Ready";
             return t.enabled;
         },
         false},
        {"image", [](SceneObject& o) -> bool& { return o.AddComponent<Image>().enabled; }, false},
        {"button", [](SceneObject& o) -> bool& { return o.AddComponent<Button>().enabled; }, true},
        {"slider", [](SceneObject& o) -> bool& { return o.AddComponent<Slider>().enabled; }, false},
        {"toggle", [](SceneObject& o) -> bool& { return o.AddComponent<Toggle>().enabled; }, false},
        {"input field", [](SceneObject& o) -> bool& { return o.AddComponent<InputField>().enabled; }, false},
        {"dropdown", [](SceneObject& o) -> bool& { return o.AddComponent<Dropdown>().enabled; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = UiObject(c.name);
        bool& enabled = c.add(object);
        const Drawn shown = Draw();
        // The sum is tested because the kinds leave different traces: a text, for instance, adds
        // vertices but no hit.
        EXPECT_GT(shown.vertices + shown.hits, 0);
        EXPECT_EQ(shown.buttonHits > 0, c.pressable);

        enabled = false;
        const Drawn hidden = Draw();
        EXPECT_EQ(hidden.vertices, 0);
        EXPECT_EQ(hidden.hits, 0);
        // The cases share one world, so the object has to go before the next case counts its
        // vertices and hits. `enabled` refers into it and must not be used after this.
        world_.engine.DestroyImmediate(object);
    }
}

TEST_F(UiComponentDrawerTest, ADisabledButtonLeavesItsImageAndLabelButNothingThereIsPressed) {
    SceneObject& object = UiObject("Ok");
    auto& button = object.AddComponent<Button>();
    auto& image = object.AddComponent<Image>();
    SceneObject& label = world_.engine.CreateObject("Label", &object);
    auto& text = label.AddComponent<Text>();
    text.text = "Ok";

    // The button, image and label are peeled off one at a time, and each new frame shows what the
    // remaining ones still contribute.
    EXPECT_GT(Draw().buttonHits, 0);
    button.enabled = false;
    const Drawn withImage = Draw();
    EXPECT_EQ(withImage.buttonHits, 0);
    // The image is still there and shields what lies below, as a bare image does.
    EXPECT_EQ(withImage.hits, 1);
    image.enabled = false;
    const Drawn labelOnly = Draw();
    EXPECT_GT(labelOnly.vertices, 0);
    // Fewer vertices than before show that the image has gone while the label's glyphs remain.
    EXPECT_LT(labelOnly.vertices, withImage.vertices);
    EXPECT_EQ(labelOnly.hits, 0);
    text.enabled = false;
    EXPECT_EQ(Draw().vertices, 0);
}

TEST_F(UiComponentDrawerTest, AControlUnderAPanelDrawnAfterItIsNeitherDrawnNorPressed) {
    SceneObject& slider = UiObject("Volume");
    slider.AddComponent<Slider>();
    EXPECT_EQ(Draw().controls, 1);

    // A window shown over it, as a second settings panel over the first.
    SceneObject& panel = UiObject("Panel");
    // At 400x300 the panel covers the 200x60 slider completely, and being created later it is
    // drawn after it.
    panel.GetComponent<RectLayout>()->width = 400;
    panel.GetComponent<RectLayout>()->height = 300;
    panel.AddComponent<Image>();
    const Drawn covered = Draw();
    EXPECT_EQ(covered.controls, 0);
    // Asks the hit list left by the last Draw at the window's centre. The hidden slider takes no
    // press there, and the bare image above it does not either.
    EXPECT_FALSE(hits_.TakesPress(640, 360));

    // Half covered, it still shows.
    panel.GetComponent<RectLayout>()->width = 100;
    // The panel is still taller than the slider but only 100 wide against 200, so part of the
    // control stays visible and it is drawn whole again.
    EXPECT_EQ(Draw().controls, 1);
}

}  // namespace kerbside::testing
