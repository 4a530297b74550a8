#include <gtest/gtest.h>

#include "platform/desktop/ui/pointer_router.h"
#include "platform/desktop/ui/touch_controls.h"
#include "support/recorder.h"

namespace kerbside::testing {

namespace {

// A menu button at (100..300, 100..150) and the pedals of a 1280x720 window.
class PointerRouterTest : public ::testing::Test {
protected:
    PointerRouterTest() {
        button.onClick.push_back([this] { ++clicks; });
        hits.Add({{100, 100, 200, 50}, &button, false});
        pedals.Layout(UiLayout(1280, 720));
        pedals.visible = true;
    }

    // One frame: the fingers' events so far are routed, then the frame ends.
    void Frame() {
        router.Route(tracker.Pointers(), hits, pedals, imguiWindows);
        tracker.EndFrame();
    }
    PointerOwner OwnerOf(int64_t key) { return tracker.Find(key)->owner; }

    TestWorld world;
    Button& button = world.engine.CreateObject("Ok").AddComponent<Button>();
    int clicks = 0;
    UiHitList hits;
    TouchControls pedals;
    std::vector<UiRect> imguiWindows;
    PointerTracker tracker;
    PointerRouter router;
};

}  // namespace

TEST_F(PointerRouterTest, AButtonClicksWhenTheFingerComesUpOnItAgain) {
    tracker.Press(1, 150, 120);
    Frame();
    EXPECT_EQ(OwnerOf(1), PointerOwner::SceneUi);
    EXPECT_EQ(router.Held().count(&button), 1u);
    EXPECT_EQ(clicks, 0);  // not on the way down
    tracker.Move(1, 250, 140);
    Frame();
    tracker.Release(1, 250, 140);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(router.Held().empty());

    // A tap within one frame clicks too.
    tracker.Press(2, 150, 120);
    tracker.Release(2, 150, 120);
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRouterTest, SlidingOffTheButtonOrAShieldOverItCancelsTheClick) {
    tracker.Press(1, 150, 120);
    Frame();
    tracker.Release(1, 600, 400);
    Frame();
    EXPECT_EQ(clicks, 0);

    // A finger that went down elsewhere and comes up on the button does not click it either.
    tracker.Press(2, 600, 400);
    Frame();
    EXPECT_EQ(OwnerOf(2), PointerOwner::Game);
    tracker.Release(2, 150, 120);
    Frame();
    EXPECT_EQ(clicks, 0);

    // A panel image drawn over the button's left half.
    hits.Add({{100, 100, 100, 50}, {}, false});
    tracker.Press(3, 150, 120);
    tracker.Release(3, 150, 120);
    Frame();
    EXPECT_EQ(clicks, 0);
    tracker.Press(4, 250, 120);
    tracker.Release(4, 250, 120);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, ImGuiWindowsComeFirstThenTheSceneUiThenThePedals) {
    imguiWindows.push_back({0, 0, 220, 720});  // the inspector over the left of the window
    tracker.Press(1, 150, 120);                // on the button, under the inspector
    tracker.Press(2, pedals.brake.x + 5, pedals.brake.y + 5);
    tracker.Press(3, 640, 300);
    Frame();
    EXPECT_EQ(OwnerOf(1), PointerOwner::SceneUi);
    EXPECT_TRUE(router.Held().empty());
    EXPECT_EQ(OwnerOf(2), PointerOwner::Pedals);
    EXPECT_EQ(OwnerOf(3), PointerOwner::Game);
    tracker.Release(1, 150, 120);
    Frame();
    EXPECT_EQ(clicks, 0);

    // A scene button drawn over a pedal takes the press.
    hits.Add({pedals.throttle, &button, false});
    tracker.Press(4, pedals.throttle.x + 5, pedals.throttle.y + 5);
    Frame();
    EXPECT_EQ(OwnerOf(4), PointerOwner::SceneUi);
}

TEST_F(PointerRouterTest, AButtonDestroyedWhileHeldIsForgotten) {
    tracker.Press(1, 150, 120);
    Frame();
    world.engine.DestroyImmediate(button.Owner());
    hits.Clear();
    EXPECT_TRUE(router.Held().empty());
    tracker.Release(1, 150, 120);
    Frame();
    EXPECT_EQ(clicks, 0);
}

}  // namespace kerbside::testing
