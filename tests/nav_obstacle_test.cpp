#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/nav_agent.h"
#include "platform/engine/nav_obstacle.h"
#include "platform/engine/physics_components.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

// A walker at the origin walking along +z, and a car-sized box (1.8 m wide, 4.4 m long) that
// walkers give way to.
struct Street {
    Street() {
        walker.localPosition = {};
        agent.autoBraking = false;
        car.AddComponent<Collider>().size = {1.8f, 1.2f, 4.4f};
        obstacle = &car.AddComponent<NavObstacle>();
    }
    void Park(Vec3 at, float yawDegrees) {
        car.SetPosition(at);
        car.SetRotation(Quat::AngleAxis(yawDegrees, Vec3::Up()));
    }
    // Frames for so many game seconds; false if the walker was ever on the car's footprint.
    bool WalkFor(double seconds) {
        bool clear = true;
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) {
            world.Frames(1);
            clear = clear && !obstacle->Covers(walker.Position(), 0);
        }
        return clear;
    }
    Vec3 At() const { return walker.Position(); }

    TestWorld world;
    SceneObject& walker = world.engine.CreateObject("Walker");
    NavAgent& agent = walker.AddComponent<NavAgent>();
    SceneObject& car = world.engine.CreateObject("Car");
    NavObstacle* obstacle = nullptr;
};

struct GiveWayCase {
    std::string name;
    Vec3 carAt;
    float carYaw;
    Vec3 goal;
    bool obstacleOn;
    // After 20 s: whether the walker waits, and where along z it stands.
    bool waits;
    float zLow, zHigh;
};

struct NavObstacleGiveWay : ::testing::TestWithParam<GiveWayCase> {};

TEST_P(NavObstacleGiveWay, AWalkerWaitsForWhatStandsJustAheadAndNeverStepsOntoIt) {
    const GiveWayCase& c = GetParam();
    Street street;
    street.Park(c.carAt, c.carYaw);
    street.obstacle->enabled = c.obstacleOn;
    street.agent.SetDestination(c.goal);
    const bool clear = street.WalkFor(20);
    EXPECT_EQ(clear, true) << "it never stood on the car, or the car was off";
    EXPECT_EQ(street.agent.GivingWay(), c.waits);
    EXPECT_GE(street.At().z, c.zLow);
    EXPECT_LE(street.At().z, c.zHigh);
}

// The car across the way has its near side at z 7.1 (7.1 - 0.3 for the walker's half width).
INSTANTIATE_TEST_SUITE_P(
    Streets, NavObstacleGiveWay,
    ::testing::Values(
        // About a body length short of the car, waiting.
        GiveWayCase{"ParkedAcrossTheWay", {0, 0.6f, 8}, 90, {0, 0, 20}, true, true, 6.8f - 1.85f, 6.8f - 1.75f},
        // Turned along the way, a short way to the side: passed by.
        GiveWayCase{"ParkedBesideTheWay", {2.5f, 0.6f, 8}, 0, {0, 0, 20}, true, false, 20, 20},
        // Across the way but beyond the goal: not in the way.
        GiveWayCase{"ParkedPastTheGoal", {0, 0.6f, 8}, 90, {0, 0, 5}, true, false, 5, 5},
        // The goal is on the car (a passenger walking to it): right up to its side, no further.
        GiveWayCase{"TheGoalIsOnTheCar", {0, 0.6f, 8}, 90, {0, 0, 8}, true, false, 6.79f, 6.8f},
        // Switched off, it is no obstacle: the walker goes on through.
        GiveWayCase{"ObstacleSwitchedOff", {0, 0.6f, 8}, 90, {0, 0, 20}, false, false, 20, 20}),
    [](const auto& named) { return named.param.name; });

TEST(NavObstacleGiveWay, TheWalkerGoesOnWhenTheCarLeaves) {
    Street street;
    street.Park({0, 0.6f, 8}, 90);
    street.agent.SetDestination({0, 0, 20});
    street.WalkFor(6);
    ASSERT_TRUE(street.agent.GivingWay());
    const float waitedAt = street.At().z;
    street.WalkFor(3);
    EXPECT_EQ(street.At().z, waitedAt) << "it waits as long as the car stands there";

    street.Park({30, 0.6f, 8}, 90);
    street.WalkFor(12);
    EXPECT_FALSE(street.agent.GivingWay());
    EXPECT_NEAR(street.At().z, 20, 1e-4f);
}

TEST(NavObstacleGiveWay, AWalkerTheCarStopsOnOnlyLeavesIt) {
    struct Case {
        const char* name;
        Vec3 goal;
        bool leaves;
    };
    for (const Case& c : {Case{"GoingFurtherIn", {0, 0, 20}, false}, Case{"GoingOut", {0, 0, -20}, true}}) {
        Street street;
        // The walker at the origin, 1 m behind the car's middle.
        street.Park({0, 0.6f, 1}, 0);
        street.agent.SetDestination(c.goal);
        street.WalkFor(5);
        EXPECT_EQ(street.obstacle->Covers(street.At(), 0), !c.leaves) << c.name;
        EXPECT_EQ(street.At().z == 0, !c.leaves) << c.name;
    }
}

}  // namespace
}  // namespace kerbside::testing
