/*
 * Checks how held keys, a gamepad and touch pedals turn into one DriveInput, and where the
 * on-screen controls lie and when a finger holds them. The pieces form a chain: Layout places the
 * rectangles, Read turns pointers into TouchPedals, and Map merges such pedals with the keys and
 * the pad. The mapper tests are tables fed to static functions; the touch tests aim their pointers
 * at the rectangles a layout gave.
 */
#include <gtest/gtest.h>

#include "platform/desktop/ui/drive_input_mapper.h"
#include "platform/desktop/ui/touch_controls.h"

namespace kerbside::testing {

TEST(DriveInputMapper, KeysPadAndPedalsEachDriveAndTheStrongestSourceWins) {
    // Pad values are stick, throttle trigger, brake trigger and south button; the wanted values
    // are throttle, brake, steer and handbrake. Steer is -1 for left and 1 for right. Sources are
    // not added up: W with a trigger at 0.3 gives 1, and A with the stick at 0.8 gives -1, because
    // the larger magnitude wins.
    struct Case {
        const char* what;
        std::unordered_set<std::string> keys;
        PadControls pad;
        TouchPedals pedals;
        DriveInput want;
    } cases[] = {
        {"nothing held", {}, {}, {}, {0, 0, 0, false}},
        {"W", {"W"}, {}, {}, {1, 0, 0, false}},
        {"Up", {"Up"}, {}, {}, {1, 0, 0, false}},
        {"S brakes", {"S"}, {}, {}, {0, 1, 0, false}},
        {"Down brakes", {"Down"}, {}, {}, {0, 1, 0, false}},
        {"A steers left", {"A"}, {}, {}, {0, 0, -1, false}},
        {"Right steers right", {"Right"}, {}, {}, {0, 0, 1, false}},
        {"left and right cancel", {"Left", "D"}, {}, {}, {0, 0, 0, false}},
        {"Space is the handbrake, not reverse", {"Space"}, {}, {}, {0, 0, 0, true}},
        {"throttle and steer together", {"W", "D"}, {}, {}, {1, 0, 1, false}},
        {"pad triggers", {}, {0, 0.4f, 0.7f, false}, {}, {0.4f, 0.7f, 0, false}},
        {"pad south button", {}, {0, 0, 0, true}, {}, {0, 0, 0, true}},
        {"a key beats a half-pressed trigger", {"W"}, {0, 0.3f, 0, false}, {}, {1, 0, 0, false}},
        {"a steering key beats the stick", {"A"}, {0.8f, 0, 0, false}, {}, {0, 0, -1, false}},
        {"pedals", {}, {}, {true, false, false, true}, {1, 0, 1, false}},
        {"brake pedal and left button", {}, {}, {false, true, true, false}, {0, 1, -1, false}},
        {"triggers out of range are held to 0..1", {}, {0, 1.5f, -0.5f, false}, {}, {1, 0, 0, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DriveInput got = DriveInputMapper::Map(c.keys, c.pad, c.pedals);
        EXPECT_FLOAT_EQ(got.throttle, c.want.throttle);
        EXPECT_FLOAT_EQ(got.brake, c.want.brake);
        EXPECT_FLOAT_EQ(got.steer, c.want.steer);
        EXPECT_EQ(got.handbrake, c.want.handbrake);
    }
}

TEST(DriveInputMapper, TheStickIgnoresItsRestingZoneAndStillReachesFullLock) {
    // Past the dead zone the rest of the travel is stretched to 0..1, as (|axis| - dz) / (1 - dz)
    // with the sign put back. The midpoint (1 + dz) / 2 therefore gives 0.5, and the output does
    // not jump at the edge of the zone. The cases are built from the constant, so they follow it
    // when it is retuned.
    const float dz = DriveInputMapper::kStickDeadZone;
    struct Case {
        float axis, want;
    } cases[] = {{0, 0},   {dz * 0.9f, 0},       {-dz * 0.9f, 0},       {1, 1},
                 {-1, -1}, {(1 + dz) / 2, 0.5f}, {-(1 + dz) / 2, -0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis);
        EXPECT_NEAR(DriveInputMapper::StickPastDeadZone(c.axis), c.want, 1e-6f);
        PadControls pad;
        pad.stickX = c.axis;
        EXPECT_NEAR(DriveInputMapper::Map({}, pad, {}).steer, c.want, 1e-6f);
    }
}

namespace {
// The defaults describe a finger that counts: pressed and not claimed by the scene's UI.
Pointer Finger(float x, float y, PointerOwner owner = PointerOwner::Game, bool down = true) {
    Pointer p;
    p.x = x;
    p.y = y;
    p.owner = owner;
    p.down = down;
    return p;
}

float MidX(const UiRect& r) {
    return r.x + r.width / 2;
}
float MidY(const UiRect& r) {
    return r.y + r.height / 2;
}
}  // namespace

TEST(TouchControls, SteeringSitsBottomLeftPedalsBottomRightOnAnyWindow) {
    // Window y grows downwards, so a top edge beyond h / 2 means the lower half.
    for (auto [w, h] : {std::pair{1280.0f, 720.0f}, {2560.0f, 1080.0f}, {800.0f, 600.0f}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        TouchControls controls;
        controls.Layout(UiLayout(w, h));
        EXPECT_LT(controls.left.Right(), controls.right.x);
        EXPECT_LT(controls.right.Right(), w / 2);
        EXPECT_GT(controls.brake.x, w / 2);
        EXPECT_LT(controls.brake.Right(), controls.throttle.x);
        EXPECT_LE(controls.throttle.Right(), w);
        for (const UiRect* r : {&controls.left, &controls.right, &controls.brake, &controls.throttle}) {
            EXPECT_GT(r->y, h / 2);
            EXPECT_LE(r->Bottom(), h);
        }
    }
}

TEST(TouchControls, TheSettingsMirrorAndSizeThemWithoutOverlapOrLeavingTheWindow) {
    for (float size : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(::testing::Message() << "size " << size);
        TouchControls plain, mirrored;
        plain.Layout(UiLayout(1280, 720), size, false);
        mirrored.Layout(UiLayout(1280, 720), size, true);
        // Mirrored: pedals on the left with the throttle outermost, the arrows on the right in order.
        EXPECT_LT(mirrored.throttle.Right(), mirrored.brake.x);
        // 640 is half the window's width.
        EXPECT_LT(mirrored.brake.Right(), 640);
        EXPECT_GT(mirrored.left.x, 640);
        EXPECT_LT(mirrored.left.Right(), mirrored.right.x);
        EXPECT_LE(mirrored.right.Right(), 1280);
        EXPECT_GE(mirrored.throttle.x, 0);
        EXPECT_NEAR(mirrored.left.width, plain.left.width, 0.01f);
    }
    TouchControls small, large;
    small.Layout(UiLayout(1280, 720), 0.5f);
    large.Layout(UiLayout(1280, 720), 2.0f);
    // Sizes scale linearly, so 2.0 against 0.5 makes four times the extent.
    EXPECT_NEAR(large.left.width, 4 * small.left.width, 0.01f);
    EXPECT_NEAR(large.throttle.height, 4 * small.throttle.height, 0.01f);
}

TEST(TouchControls, HeldByFingersOverThemButNotByOnesThatWentDownOnTheSceneUi) {
    TouchControls controls;
    controls.Layout(UiLayout(1280, 720));
    controls.visible = true;

    // TouchPedals lists throttle, brake, left and right. A finger already owned by the pedals
    // still counts, so a held throttle does not drop out on later reads.
    TouchPedals both =
        controls.Read({Finger(MidX(controls.left), MidY(controls.left)),
                       Finger(MidX(controls.throttle), MidY(controls.throttle), PointerOwner::Pedals)});
    EXPECT_EQ(both, (TouchPedals{true, false, true, false}));

    // A thumb slid from one steering button to the other steers the other way.
    EXPECT_EQ(controls.Read({Finger(MidX(controls.right), MidY(controls.right))}),
              (TouchPedals{false, false, false, true}));

    // The finger lies on the brake in this check and the next, yet its owner, then its raised
    // state, rules it out.
    EXPECT_EQ(controls.Read({Finger(MidX(controls.brake), MidY(controls.brake), PointerOwner::SceneUi)}),
              TouchPedals{});
    EXPECT_EQ(controls.Read({Finger(MidX(controls.brake), MidY(controls.brake), PointerOwner::Game, false)}),
              TouchPedals{});
    EXPECT_EQ(controls.Read({Finger(640, 100)}), TouchPedals{});

    // Hidden controls keep their rectangles but answer neither Read nor Contains.
    controls.visible = false;
    EXPECT_EQ(controls.Read({Finger(MidX(controls.brake), MidY(controls.brake))}), TouchPedals{});
    EXPECT_FALSE(controls.Contains(MidX(controls.brake), MidY(controls.brake)));
}

}  // namespace kerbside::testing
