/*
 * Checks when BackOnRoad agrees to put the player's car back on the road, and where the car lands.
 * A reset needs a reason, either a car off its wheels or one that has been stuck under throttle,
 * and it is refused while the game holds the car. The pose tests set a rotation and ask at once,
 * while the stuck tests must run frames, because that reason builds up over time. CarOnRoad gives
 * each test a fresh world with the car, its body and the reset component on one object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mission/back_on_road.h"
#include "platform/engine/physics_components.h"
#include "platform/vehicle/car_controller.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

// A car on a road of three points: two along +x near the origin, one along +z far away.
struct CarOnRoad {
    CarOnRoad() {
        SceneObject& object = world.engine.CreateObject("PlayerCar");
        car = &object.AddComponent<CarController>();
        body = &object.AddComponent<RigidBody>();
        reset = &object.AddComponent<BackOnRoad>();
        // Each point is a position followed by the direction the road runs there.
        reset->cityPoints = {{{0, 0, 0}, {1, 0, 0}}, {{10, 0, 0}, {1, 0, 0}}, {{100, 0, 100}, {0, 0, 1}}};
        reset->rideHeight = 0.6f;
        // A reset car is placed at the point's height plus both values: 0.6 + 0.3 = 0.9 above it.
        reset->dropHeight = 0.3f;
        // One frame with everything in place before a test moves the car.
        world.Frames(1);
    }
    SceneObject& Car() { return car->Owner(); }

    TestWorld world;
    CarController* car = nullptr;
    RigidBody* body = nullptr;
    BackOnRoad* reset = nullptr;
};

struct PoseCase {
    std::string name;
    Quat rotation;
    bool needsReset;
};

struct BackOnRoadPose : ::testing::TestWithParam<PoseCase> {};

TEST_P(BackOnRoadPose, OnlyACarOffItsWheelsIsPutBack) {
    CarOnRoad scene;
    scene.Car().SetPosition({8, 0.5f, 3});
    scene.Car().SetRotation(GetParam().rotation);
    // No frames run after the pose is set, so the stuck watch cannot be what allows the reset; the
    // rotation alone decides.
    EXPECT_EQ(scene.reset->UpsideDownOrOnSide(), GetParam().needsReset);
    EXPECT_EQ(scene.reset->ResetCar(), GetParam().needsReset);
}

// Turning about the up axis is no tilt at all, and a lean of 30 degrees is still accepted, while
// 80 degrees onto the nose is not. The names label the test cases, and GoogleTest accepts only
// letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Poses, BackOnRoadPose,
                         ::testing::Values(PoseCase{"Upright", Quat::AngleAxis(40, Vec3::Up()), false},
                                           PoseCase{"LeaningOnAKerb", Quat::AngleAxis(30, Vec3::Forward()),
                                                    false},
                                           PoseCase{"OnItsSide", Quat::AngleAxis(90, Vec3::Forward()), true},
                                           PoseCase{"OnItsNose", Quat::AngleAxis(80, Vec3::Right()), true},
                                           PoseCase{"UpsideDown", Quat::AngleAxis(180, Vec3::Right()), true}),
                         [](const auto& named) { return named.param.name; });

TEST(BackOnRoad, LandsOnTheNearestPointFacingAlongTheRoadAtRest) {
    CarOnRoad scene;
    // The nearest point is (10, 0, 0), about 3.7 away, against about 8.6 for the origin.
    scene.Car().SetPosition({8, 1, 3});
    scene.Car().SetRotation(Quat::AngleAxis(180, Vec3::Forward()));
    // Given some motion first, so that the zeroes checked below come from the reset.
    scene.body->velocity = {4, -2, 1};
    scene.car->speed = 30;

    ASSERT_TRUE(scene.reset->ResetCar());
    const Vec3 p = scene.Car().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 0.9f, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    const Vec3 forward = scene.Car().Rotation() * Vec3::Forward();
    const Vec3 up = scene.Car().Rotation() * Vec3::Up();
    EXPECT_NEAR(forward.x, 1, 1e-4);
    EXPECT_NEAR(up.y, 1, 1e-4);
    EXPECT_EQ(scene.body->velocity, Vec3{});
    EXPECT_EQ(scene.car->speed, 0);
    // The car now stands upright, so a second reset would have no reason.
    EXPECT_FALSE(scene.reset->NeedsReset());
}

TEST(BackOnRoad, UsesTheShownTracksPointsOverTheCitys) {
    CarOnRoad scene;
    SceneObject& shown = scene.world.engine.CreateObject("Track2");
    SceneObject& hidden = scene.world.engine.CreateObject("Track1");
    hidden.SetActive(false);
    scene.reset->tracks = {&hidden, &shown};
    // Lists pair with the tracks by index. The hidden track's point at (9, 0, 1) is the closest of
    // all and the city's are closer than the shown track's, so landing at x = -50 shows that the
    // choice of list comes before distance. The height is 2 + 0.9 = 2.9.
    scene.reset->trackPoints = {{{{9, 0, 1}, {1, 0, 0}}}, {{{-50, 2, -50}, {0, 0, -1}}}};
    scene.Car().SetPosition({8, 1, 3});
    scene.Car().SetRotation(Quat::AngleAxis(180, Vec3::Forward()));

    ASSERT_TRUE(scene.reset->ResetCar());
    EXPECT_NEAR(scene.Car().Position().x, -50, 1e-4);
    EXPECT_NEAR(scene.Car().Position().y, 2.9f, 1e-4);
    EXPECT_NEAR((scene.Car().Rotation() * Vec3::Forward()).z, -1, 1e-4);
}

struct FrozenCase {
    std::string name;
    bool kinematic;
    bool canControl;
};

struct BackOnRoadFrozen : ::testing::TestWithParam<FrozenCase> {};

TEST_P(BackOnRoadFrozen, IsRefusedWhileTheGameHoldsTheCar) {
    CarOnRoad scene;
    const Vec3 where{8, 1, 3};
    scene.Car().SetPosition(where);
    // Upside down, so a reset would be due; the refusal can come only from the hold.
    scene.Car().SetRotation(Quat::AngleAxis(180, Vec3::Forward()));
    scene.body->kinematic = GetParam().kinematic;
    scene.car->canControl = GetParam().canControl;
    EXPECT_FALSE(scene.reset->ResetCar());
    EXPECT_EQ(scene.Car().Position(), where);
}

// Each case sets one hold and leaves the other off, so either is enough to refuse.
INSTANTIATE_TEST_SUITE_P(Holds, BackOnRoadFrozen,
                         ::testing::Values(FrozenCase{"Kinematic", true, true},
                                           FrozenCase{"ControlTakenAway", false, false}),
                         [](const auto& named) { return named.param.name; });

// The car moved on by a steady speed each frame, for so many seconds, with the throttle as given.
struct StuckCase {
    std::string name;
    float throttle;
    float metresPerSecond;
    float seconds;
    bool stuck;
};

struct BackOnRoadStuck : ::testing::TestWithParam<StuckCase> {};

// The car stays upright throughout, so being stuck is the only reason ResetCar() can have to act.
TEST_P(BackOnRoadStuck, StuckOnlyAfterFiveSecondsOfAskingWithoutTwoMetres) {
    CarOnRoad scene;
    const StuckCase& c = GetParam();
    scene.Car().SetPosition({8, 0.6f, 3});
    scene.car->input.throttle = c.throttle;
    // Sixty frames make a second, so 5.1 seconds are 306 frames. Rounding keeps a float product
    // just under a whole number from losing a frame.
    const int frames = int(std::lround(c.seconds * 60));
    for (int i = 0; i < frames; ++i) {
        // The car is moved by hand before each frame, so the watch sees a known distance: 0.3
        // metres per second adds 0.005 a frame.
        scene.Car().SetPosition(scene.Car().Position() + Vec3{c.metresPerSecond / 60, 0, 0});
        scene.world.Frames(1);
    }
    EXPECT_EQ(scene.reset->Stuck(), c.stuck);
    EXPECT_EQ(scene.reset->ResetCar(), c.stuck);
}

// Creeping covers 0.3 * 5.1 = 1.53 metres, short of two, and still counts as stuck. Standing for
// ten seconds without throttle does not, since the player is not asking to move.
INSTANTIATE_TEST_SUITE_P(Drives, BackOnRoadStuck,
                         ::testing::Values(StuckCase{"WedgedWithTheThrottleDown", 1, 0, 5.1f, true},
                                           StuckCase{"CreepingUnderTwoMetres", 1, 0.3f, 5.1f, true},
                                           StuckCase{"NotYetFiveSeconds", 1, 0, 4.8f, false},
                                           StuckCase{"StandingWithoutAsking", 0, 0, 10, false},
                                           StuckCase{"Driving", 1, 3, 10, false}),
                         [](const auto& named) { return named.param.name; });

TEST(BackOnRoad, TheWatchStartsAgainWhenThePlayerLetsGo) {
    CarOnRoad scene;
    scene.car->input.throttle = 1;
    scene.world.Frames(4 * 60);
    scene.car->input.throttle = 0;
    // A single frame without throttle is enough to clear the watch. There are eight seconds of
    // throttle in all, but no more than four in a row, so a timer that merely paused here would
    // pass five and fail the test.
    scene.world.Frames(1);
    scene.car->input.throttle = 1;
    scene.world.Frames(4 * 60);
    EXPECT_FALSE(scene.reset->Stuck());
}

}  // namespace
}  // namespace kerbside::testing
