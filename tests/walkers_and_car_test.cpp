#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "mission/score_collector.h"
#include "platform/engine/nav_obstacle.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/player_car_builder.h"
#include "world/way_points.h"
#include "support/driving_scene.h"

namespace kerbside::testing {
namespace {

// The city of the driving scene on the headless driver, after its first frame.
class WalkersAndCar : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = StartDrivingScene(store_, /*city=*/true);
        missions_ = &MissionsOf(*game_);
        car_ = missions_->PlayerCar.Get();
        obstacle_ = car_->GetComponent<NavObstacle>();
        if (!obstacle_) throw std::runtime_error("the car is no obstacle to walkers");
    }
    Engine& E() { return game_->GetEngine(); }
    void Park(Vec3 at, Vec3 facing) {
        car_->SetPosition({at.x, kCarRideHeight, at.z});
        car_->SetRotation(Quat::LookRotation(Vec3{facing.x, 0, facing.z}.Normalized()));
    }
    // Runs frames for so many game seconds; false if `walker` ever stood on the car's footprint.
    bool RunFor(double seconds, const SceneObject& walker) {
        bool clear = true;
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) {
            game_->RunFrames(1);
            clear = clear && !(walker.ActiveInHierarchy() && obstacle_->Covers(walker.Position(), 0));
        }
        return clear;
    }

    PrefsStore store_;
    std::unique_ptr<HeadlessGame> game_;
    ScoreCollector* missions_ = nullptr;
    SceneObject* car_ = nullptr;
    NavObstacle* obstacle_ = nullptr;
};

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

TEST_F(WalkersAndCar, APedestrianWaitsShortOfTheCarParkedAcrossItsWayAndGoesOnWhenItLeaves) {
    // A pedestrian with a long way to its next waypoint, so the car fits between.
    game_->RunFrames(2);
    WayPoints* walk = nullptr;
    Vec3 ahead;
    E().ForEachObject([&](SceneObject& o) {
        auto* candidate = o.GetComponent<WayPoints>();
        if (walk || !candidate) return;
        SceneObject* target = candidate->Type().FindField("targetWayPoint")->get(candidate).Object();
        if (!target || Flat(target->Position() - o.Position()).Length() < 12) return;
        walk = candidate;
        ahead = Flat(target->Position() - o.Position()).Normalized();
    });
    ASSERT_TRUE(walk);
    SceneObject& walker = walk->Owner();
    const Vec3 start = walker.Position();
    // Across the way, 6 m on.
    Park(start + ahead * 6, Vec3::Cross(ahead, Vec3::Up()));

    EXPECT_TRUE(RunFor(8, walker));
    EXPECT_TRUE(walk->GivingWay());
    const Vec3 waitedAt = walker.Position();
    const float walked = Vec3::Dot(Flat(waitedAt - start), ahead);
    // The car's near side is 6 - 0.9 m on: the walker stands about a body length short of it.
    EXPECT_GT(walked, 6 - 0.9f - NavObstacle::kWalkerRadius - NavObstacle::kLookAhead - 0.1f);
    EXPECT_LT(walked, 6 - 0.9f - NavObstacle::kWalkerRadius - NavObstacle::kLookAhead + 0.1f);
    EXPECT_TRUE(RunFor(3, walker));
    EXPECT_EQ(walker.Position(), waitedAt);

    Park(start + Vec3::Cross(ahead, Vec3::Up()) * 30, ahead);
    RunFor(2, walker);
    EXPECT_FALSE(walk->GivingWay());
    EXPECT_GT(Vec3::Dot(Flat(walker.Position() - start), ahead), walked + 2);
}

struct HeadingCase {
    std::string name;
    float yawDegrees;
};

class PassengerToTheCar : public WalkersAndCar, public ::testing::WithParamInterface<HeadingCase> {};

// The passenger walks to the car on purpose: whichever way the car stands, they reach it, board,
// and never walk into its body.
TEST_P(PassengerToTheCar, ReachesTheCarWithoutWalkingIntoItAndBoards) {
    SceneObject* offer = E().FindWithTag("Passenger");
    ASSERT_TRUE(offer);
    game_->Physics().QueueTriggerEnter(*car_, *offer);
    game_->RunFrames(1);
    missions_->OnWhichMission("OnMissionAccept");
    game_->RunFrames(1);
    SceneObject* place = missions_->PicKUpPoint[0].Get();
    SceneObject* passenger = E().FindWithTag("Human");
    ASSERT_TRUE(place && passenger);

    Park(place->Position(), Quat::AngleAxis(GetParam().yawDegrees, Vec3::Up()) * Vec3::Forward());
    game_->Physics().QueueTriggerEnter(*car_, *place);
    EXPECT_TRUE(RunFor(30, *passenger));
    EXPECT_FALSE(passenger->ActiveSelf()) << "taken off the street to be seated";
    EXPECT_TRUE(missions_->PassJoan[0]->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Headings, PassengerToTheCar,
                         ::testing::Values(HeadingCase{"North", 0}, HeadingCase{"East", 90},
                                           HeadingCase{"South", 180}, HeadingCase{"West", 270}),
                         [](const auto& named) { return named.param.name; });

}  // namespace
}  // namespace kerbside::testing
