/*
 * Tests when a car may be put back on the road and where it lands. The first half uses a bare car
 * on three road points, with pose, wheel contacts and speed set by hand, so each rule can be tried
 * by itself. The second half starts the driving scene on the headless game and checks the landing
 * place against its triggers, checkpoints and holds. In both, ResetCar's return value tells
 * whether the car was put back, and refusals are also checked by the car's position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mission/back_on_road.h"
#include "mission/play_handler.h"
#include "mission/score_collector.h"
#include "platform/engine/oriented_box.h"
#include "platform/engine/physics_components.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "scenes/city_layout.h"
#include "support/driving_scene.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

// A car on a road of three points: two along +x near the origin, one along +z far away.
struct CarOnRoad {
    // Builds the car with its points and heights set before the first frame runs. The wheels are
    // marked grounded, since a car with no wheel down counts as off its wheels, and tests that
    // need another state change it afterwards.
    CarOnRoad() {
        SceneObject& object = world.engine.CreateObject("PlayerCar");
        car = &object.AddComponent<CarController>();
        body = &object.AddComponent<RigidBody>();
        reset = &object.AddComponent<BackOnRoad>();
        reset->cityPoints = {{{0, 0, 0}, {1, 0, 0}}, {{10, 0, 0}, {1, 0, 0}}, {{100, 0, 100}, {0, 0, 1}}};
        // Ride and drop height add up: a car put back on a point at height 0 ends at 0.9.
        reset->rideHeight = 0.6f;
        reset->dropHeight = 0.3f;
        for (auto& wheel : car->wheelContacts) wheel.grounded = true;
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
    // How many wheels touch the ground, counted from index 0.
    int wheelsOnGround;
    bool offItsWheels;
};

struct BackOnRoadPose : ::testing::TestWithParam<PoseCase> {};

// At once, before the car has stood long enough for that to count.
TEST_P(BackOnRoadPose, OnlyACarOffItsWheelsIsPutBackAtOnce) {
    CarOnRoad scene;
    scene.Car().SetPosition({8, 0.5f, 3});
    scene.Car().SetRotation(GetParam().rotation);
    for (size_t i = 0; i < scene.car->wheelContacts.size(); ++i)
        scene.car->wheelContacts[i].grounded = int(i) < GetParam().wheelsOnGround;
    // Both calls share one expectation, because the car has not stood or been stuck for long: its
    // pose and wheels alone decide.
    EXPECT_EQ(scene.reset->OffItsWheels(), GetParam().offItsWheels);
    EXPECT_EQ(scene.reset->ResetCar(), GetParam().offItsWheels);
}

// A lean of 30 degrees with one wheel down is still on its wheels, while 80 or 90 degrees counts
// as off them even with two down. Upside down counts although all four contacts are set, so the
// contacts alone must not decide.
INSTANTIATE_TEST_SUITE_P(
    Poses, BackOnRoadPose,
    ::testing::Values(PoseCase{"Upright", Quat::AngleAxis(40, Vec3::Up()), 4, false},
                      PoseCase{"LeaningOnAKerb", Quat::AngleAxis(30, Vec3::Forward()), 4, false},
                      PoseCase{"OnOneWheel", Quat::AngleAxis(30, Vec3::Forward()), 1, false},
                      PoseCase{"NoWheelOnTheGround", Quat::AngleAxis(10, Vec3::Forward()), 0, true},
                      PoseCase{"OnItsSide", Quat::AngleAxis(90, Vec3::Forward()), 2, true},
                      PoseCase{"OnItsNose", Quat::AngleAxis(80, Vec3::Right()), 2, true},
                      PoseCase{"UpsideDown", Quat::AngleAxis(180, Vec3::Right()), 4, true}),
    [](const auto& named) { return named.param.name; });

// From (8, 1, 3) the point at x = 10 is about 3.6 away on the ground and the one at the origin
// about 8.5, so the car must land at x = 10. Its height is 0 + 0.6 + 0.3 = 0.9.
TEST(BackOnRoad, LandsOnTheNearestPointFacingAlongTheRoadAtRest) {
    CarOnRoad scene;
    scene.Car().SetPosition({8, 1, 3});
    scene.Car().SetRotation(Quat::AngleAxis(180, Vec3::Forward()));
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
    // Velocity and speed are separate values on two components, and both must be cleared for the
    // car to be at rest.
    EXPECT_EQ(scene.body->velocity, Vec3{});
    EXPECT_EQ(scene.car->speed, 0);
    EXPECT_FALSE(scene.reset->NeedsReset());
}

// The expected point is the farthest on purpose: the city's at x = 10 and the hidden track's at
// (9, 0, 1) are both much nearer than (-50, 2, -50). Picking by distance alone would fail here.
TEST(BackOnRoad, UsesTheShownTracksPointsOverTheCitys) {
    CarOnRoad scene;
    SceneObject& shown = scene.world.engine.CreateObject("Track2");
    SceneObject& hidden = scene.world.engine.CreateObject("Track1");
    hidden.SetActive(false);
    // tracks and trackPoints go together by index, so the hidden track owns the first list and the
    // shown one the second.
    scene.reset->tracks = {&hidden, &shown};
    scene.reset->trackPoints = {{{{9, 0, 1}, {1, 0, 0}, 0}}, {{{-50, 2, -50}, {0, 0, -1}, 0}}};
    scene.Car().SetPosition({8, 1, 3});
    scene.Car().SetRotation(Quat::AngleAxis(180, Vec3::Forward()));

    ASSERT_TRUE(scene.reset->ResetCar());
    EXPECT_NEAR(scene.Car().Position().x, -50, 1e-4);
    // The point's own height counts: 2 + 0.6 + 0.3.
    EXPECT_NEAR(scene.Car().Position().y, 2.9f, 1e-4);
    EXPECT_NEAR((scene.Car().Rotation() * Vec3::Forward()).z, -1, 1e-4);
}

struct FrozenCase {
    std::string name;
    bool kinematic;
    bool canControl;
    double timeScale;
};

struct BackOnRoadFrozen : ::testing::TestWithParam<FrozenCase> {};

// The car lies on its roof, which would otherwise earn a reset at once, so a refusal comes from
// the hold. HeldByTheGame is checked as well as the result.
TEST_P(BackOnRoadFrozen, IsRefusedWhileTheGameHoldsTheCar) {
    CarOnRoad scene;
    const Vec3 where{8, 1, 3};
    scene.Car().SetPosition(where);
    scene.Car().SetRotation(Quat::AngleAxis(180, Vec3::Forward()));
    scene.body->kinematic = GetParam().kinematic;
    scene.car->canControl = GetParam().canControl;
    scene.world.engine.Time().timeScale = GetParam().timeScale;
    EXPECT_TRUE(scene.reset->HeldByTheGame());
    EXPECT_FALSE(scene.reset->ResetCar());
    EXPECT_EQ(scene.Car().Position(), where);
}

// Each case sets one hold and leaves the other two values free. The held clock runs at 0.00001 and
// not at 0, so a test for exactly zero would miss it.
INSTANTIATE_TEST_SUITE_P(Holds, BackOnRoadFrozen,
                         ::testing::Values(FrozenCase{"Kinematic", true, true, 1},
                                           FrozenCase{"ControlTakenAway", false, false, 1},
                                           FrozenCase{"ClockHeld", false, true, 0.00001}),
                         [](const auto& named) { return named.param.name; });

// The car moved on each frame at a speed, which turns round every half second when rocking, for so
// many seconds, with the throttle as given.
struct StandingCase {
    std::string name;
    float throttle;
    float metresPerSecond;
    bool rocking;
    float seconds;
    // The two reasons are expected separately: standing is about low speed, stuck about throttle
    // without ground gained.
    bool standing, stuck;
};

struct BackOnRoadStanding : ::testing::TestWithParam<StandingCase> {};

TEST_P(BackOnRoadStanding, PutBackAfterTwoSecondsUnderTwoKmHOrFiveOfAskingWithoutTwoMetres) {
    CarOnRoad scene;
    const StandingCase& c = GetParam();
    scene.Car().SetPosition({8, 0.6f, 3});
    scene.car->input.throttle = c.throttle;
    // Seconds become frames at 60 a second, so 2.1 s is 126 frames and 1.8 s is 108.
    const int frames = int(std::lround(c.seconds * 60));
    for (int i = 0; i < frames; ++i) {
        // Rocking turns round every 30 frames. At 1 m/s the car goes half a metre out and back, so
        // it is too fast to be standing but never gets two metres away.
        const float speed = c.rocking && (i / 30) % 2 == 1 ? -c.metresPerSecond : c.metresPerSecond;
        scene.Car().SetPosition(scene.Car().Position() + Vec3{speed / 60, 0, 0});
        // Position and speed are both set before the frame, in metres and km/h, so the watch sees
        // them agree.
        scene.car->speed = speed * 3.6f;
        scene.world.Frames(1);
    }
    EXPECT_EQ(scene.reset->Standing(), c.standing);
    EXPECT_EQ(scene.reset->Stuck(), c.stuck);
    // Either reason is enough, as the car is upright with its wheels down and pose cannot earn the
    // reset.
    EXPECT_EQ(scene.reset->ResetCar(), c.standing || c.stuck);
}

// The speeds lie close to the limit: 0.5 m/s is 1.8 km/h and 0.6 m/s is 2.16 km/h. A wedged car
// with the throttle down meets both rules, and one driving at 3 m/s gains two metres in under a
// second.
INSTANTIATE_TEST_SUITE_P(
    Drives, BackOnRoadStanding,
    ::testing::Values(StandingCase{"StoppedAtAKerb", 0, 0, false, 2.1f, true, false},
                      StandingCase{"StoppedNotYetTwoSeconds", 0, 0, false, 1.8f, false, false},
                      StandingCase{"RollingUnderTwoKmH", 0, 0.5f, false, 2.1f, true, false},
                      StandingCase{"RollingOverTwoKmH", 0, 0.6f, false, 10, false, false},
                      StandingCase{"WedgedWithTheThrottleDown", 1, 0, false, 5.1f, true, true},
                      StandingCase{"RockingInARut", 1, 1, true, 5.1f, false, true},
                      StandingCase{"RockingNotYetFiveSeconds", 1, 1, true, 4.8f, false, false},
                      StandingCase{"Driving", 1, 3, false, 10, false, false}),
    [](const auto& named) { return named.param.name; });

// Throttle is held for about eight seconds in all, but neither stretch reaches five. One frame
// without it must be enough to start the count again. Only Stuck is checked, since a car that does
// not move may well count as standing.
TEST(BackOnRoad, TheWatchStartsAgainWhenThePlayerLetsGo) {
    CarOnRoad scene;
    scene.car->input.throttle = 1;
    scene.world.Frames(4 * 60);
    scene.car->input.throttle = 0;
    scene.world.Frames(1);
    scene.car->input.throttle = 1;
    scene.world.Frames(4 * 60);
    EXPECT_FALSE(scene.reset->Stuck());
}

// The driving scene of the game on the headless driver, city or offroad, after its first frame.
class BackOnRoadInScene : public ::testing::Test {
public:
    // Each test calls this first, as the other helpers use the pointers it fills. It throws when
    // something is absent: an ASSERT in here would only leave this method, and the test would go
    // on with null pointers.
    void Start(bool city) {
        game_ = StartDrivingScene(store_, city);
        missions_ = &MissionsOf(*game_);
        level_ = E().FindObjectOfType<PlayHandler>(/*includeInactive=*/true);
        if (!level_) throw std::runtime_error("no driving scene");
        car_ = missions_->PlayerCar.Get();
        reset_ = car_->GetComponent<BackOnRoad>();
        controller_ = car_->GetComponent<CarController>();
        if (!reset_ || !controller_) throw std::runtime_error("the car cannot be put back");
    }
    Engine& E() { return game_->GetEngine(); }
    void Enter(SceneObject& trigger) { DriveInto(*game_, *car_, trigger); }
    // Rolled over where it stands, as the desktop's physics would leave it: no wheel on the ground.
    void RollOverAt(Vec3 at) {
        car_->SetPosition(at);
        car_->SetRotation(Quat::AngleAxis(180, Vec3::Forward()));
        for (auto& wheel : controller_->wheelContacts) wheel.grounded = false;
    }
    // The triggers of the scene, shown or hidden, that the car's body reaches into where it is.
    std::vector<std::string> TriggersMet() const {
        const Collider* body = car_->GetComponent<Collider>();
        const OrientedBox box = OrientedBox::Of(*body);
        std::vector<std::string> met;
        // Triggers on the car itself are left out, since its own body would overlap them. Names
        // are returned instead of a count, so a failed comparison shows which trigger was met.
        for (const Collider* c : game_->GetEngine().Colliders()) {
            if (!c->isTrigger || c->IsDestroyed()) continue;
            if (!c->Owner().IsWithin(*car_) && box.Overlaps(OrientedBox::Of(*c))) met.push_back(c->Owner().Name());
        }
        return met;
    }

    // Declared before game_, so it is built first and destroyed last.
    PrefsStore store_;
    std::unique_ptr<HeadlessGame> game_;
    ScoreCollector* missions_ = nullptr;
    PlayHandler* level_ = nullptr;
    SceneObject* car_ = nullptr;
    BackOnRoad* reset_ = nullptr;
    CarController* controller_ = nullptr;
};

// Drops the height, so that distances and directions compare on the ground and the drop onto the
// road does not count.
Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

struct GatesCase {
    std::string name;
    int gatesPassed;
};

class BackOnRoadOnATrack : public BackOnRoadInScene, public ::testing::WithParamInterface<GatesCase> {};

// Rolled over by the finish of track 1: put back on the way on from the last checkpoint passed,
// not in the finish, so the track is not completed with checkpoints left.
TEST_P(BackOnRoadOnATrack, GoesBackJustAfterTheLastCheckpointPassedAndIntoNoTrigger) {
    Start(/*city=*/false);
    const int passed = GetParam().gatesPassed;
    std::vector<SceneObject*> gates;
    for (const auto& piece : level_->Levels[0]->Children())
        if (piece->CompareTag("CheckPoint")) gates.push_back(piece.get());
    const std::vector<Vec3> path = OffroadTracks()[0].path;
    // The path holds the start, each checkpoint and the finish, hence two more than the gates.
    // That makes path[passed] the last checkpoint passed, or the start for 0, and path[passed + 1]
    // the next goal: after three gates the leg runs from path[3] to path[4].
    ASSERT_EQ(gates.size() + 2, path.size());
    // Gates are passed by driving into them in order, so the game's own trigger handling records
    // the progress.
    for (int i = 0; i < passed; ++i) Enter(*gates[size_t(i)]);

    SceneObject* finish = E().FindWithTag("Destination");
    ASSERT_TRUE(finish);
    RollOverAt(finish->Position() + Vec3{0, 1, 0});
    ASSERT_TRUE(reset_->ResetCar());

    EXPECT_EQ(TriggersMet(), std::vector<std::string>{});
    const Vec3 from = kOffroadOrigin + path[size_t(passed)], to = kOffroadOrigin + path[size_t(passed) + 1];
    // leg has length 1, so the cross product below is the distance aside from the line and the dot
    // product the distance along it.
    const Vec3 leg = Flat(to - from).Normalized();
    const Vec3 at = Flat(car_->Position() - from);
    // On the line a few metres past the checkpoint (or at the start), facing the next one. (Other
    // tracks' hidden triggers may stand on it too.)
    EXPECT_LT(Vec3::Cross(leg, at).Length(), 0.5f);
    EXPECT_GE(Vec3::Dot(leg, at), 0);
    EXPECT_LT(Vec3::Dot(leg, at), 20);
    EXPECT_GT(Vec3::Dot(car_->Forward(), leg), 0.99f);
    EXPECT_GT(Vec3::Dot(car_->Rotation() * Vec3::Up(), Vec3::Up()), 0.99f);

    // A few frames give a trigger the chance to act if the car did land in one. The finish must
    // stay untaken, the mission number must read 0, where a key not stored would give -1, and the
    // gates not yet passed must still be shown.
    game_->RunFrames(3);
    EXPECT_FALSE(ScoreCollector::IsDestination);
    EXPECT_EQ(store_.GetInt("OffroadMissionNo", -1), 0);
    for (int i = passed; i < int(gates.size()); ++i) EXPECT_TRUE(gates[size_t(i)]->ActiveSelf()) << i;
}

INSTANTIATE_TEST_SUITE_P(Gates, BackOnRoadOnATrack,
                         ::testing::Values(GatesCase{"NonePassed", 0}, GatesCase{"FirstPassed", 1},
                                           GatesCase{"ThreePassed", 3}, GatesCase{"AllPassed", 5}),
                         [](const auto& named) { return named.param.name; });

struct CityCase {
    std::string name;
    std::string tag;  // rolled over in the first trigger with it
};

class BackOnRoadInTheCity : public BackOnRoadInScene, public ::testing::WithParamInterface<CityCase> {};

// Checks the landing from both sides: the car stands on a road point clear of triggers, and no
// nearer point would have done.
TEST_P(BackOnRoadInTheCity, GoesToTheNearestRoadPointOutsideEveryTrigger) {
    Start(/*city=*/true);
    SceneObject* trigger = E().FindWithTag(GetParam().tag);
    ASSERT_TRUE(trigger);
    const Vec3 where = trigger->Position() + Vec3{0, 1, 0};
    RollOverAt(where);
    ASSERT_TRUE(reset_->ResetCar());

    EXPECT_EQ(TriggersMet(), std::vector<std::string>{});
    // Compared on the ground, because the car is set down above its point.
    const RoadPoint* landed = nullptr;
    for (const RoadPoint& p : reset_->cityPoints)
        if (Flat(p.position - car_->Position()).Length() < 1e-3f) landed = &p;
    // An ASSERT, since landed is dereferenced below.
    ASSERT_TRUE(landed) << "on a road point";
    EXPECT_GT(Vec3::Dot(car_->Forward(), Flat(landed->direction).Normalized()), 0.99f);
    // Every nearer road point would have put the car into a trigger, or too near one.
    const float distance = Flat(landed->position - where).Length();
    for (const RoadPoint& p : reset_->cityPoints) {
        // Leaves out the landed point itself and points equally far, within a millimetre.
        if (Flat(p.position - where).Length() >= distance - 1e-3f) continue;
        const Vec3 direction = Flat(p.direction).Normalized();
        // Tries the pose the car would have had there: at ride plus drop height, facing along the
        // road, with the clearance added. If this is false, a nearer point was free and the search
        // passed it over.
        EXPECT_TRUE(reset_->MeetsATrigger(p.position + Vec3{0, reset_->rideHeight + reset_->dropHeight, 0},
                                          Quat::LookRotation(direction), BackOnRoad::kTriggerClearance))
            << "a clear road point nearer at " << p.position.x << " " << p.position.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Places, BackOnRoadInTheCity,
                         ::testing::Values(CityCase{"InTheMissionBoardsTrigger", "Mission"},
                                           CityCase{"OnAPetrolStation", "Petrol"},
                                           CityCase{"OnAGiftPackStart", "GiftPack"},
                                           CityCase{"OnAPassengerStart", "Passenger"}),
                         [](const auto& named) { return named.param.name; });

// How the game holds the car still: R does nothing then, even on its roof.
struct HoldCase {
    std::string name;
    // Brings the running scene into the hold, using the fixture's public members.
    std::function<void(BackOnRoadInScene&)> hold;
};

class BackOnRoadHeld : public BackOnRoadInScene, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(BackOnRoadHeld, IsRefusedWhileTheGameHoldsTheCar) {
    Start(/*city=*/true);
    game_->RunFrames(150);
    GetParam().hold(*this);
    // Rolled over only once the hold is on, so the car is driven into the triggers as it stood,
    // and its pose alone would then allow a reset. The position is read after this, to show that
    // the refused call moves nothing.
    RollOverAt(car_->Position());
    const Vec3 where = car_->Position();
    EXPECT_TRUE(reset_->HeldByTheGame());
    EXPECT_FALSE(reset_->ResetCar());
    EXPECT_EQ(car_->Position(), where);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, BackOnRoadHeld,
    ::testing::Values(
        HoldCase{"TheMissionBoard",
                 [](BackOnRoadInScene& s) { s.Enter(*s.E().FindWithTag("Mission")); }},
        HoldCase{"ThePetrolPanel", [](BackOnRoadInScene& s) { s.Enter(*s.E().FindWithTag("Petrol")); }},
        HoldCase{"Paused", [](BackOnRoadInScene& s) { s.level_->OnPlaySceneButtonClick("OnPause"); }},
        HoldCase{"BoardingAPassenger",
                 [](BackOnRoadInScene& s) {
                     // Boarding takes several steps in order: the passenger's trigger, accepting
                     // the mission, a frame, and then the first pick-up point.
                     s.Enter(*s.E().FindWithTag("Passenger"));
                     s.missions_->OnWhichMission("OnMissionAccept");
                     s.game_->RunFrames(1);
                     s.Enter(*s.missions_->PicKUpPoint[0]);
                 }}),
    [](const auto& named) { return named.param.name; });

TEST_F(BackOnRoadInScene, ACarStandingAtAKerbIsPutBackAfterTwoSeconds) {
    Start(/*city=*/true);
    // With all wheels down and the car upright, only the time it has stood can earn the reset.
    for (auto& wheel : controller_->wheelContacts) wheel.grounded = true;
    // Three metres along the car's own x axis, so the offset turns with its heading.
    const Vec3 kerb = car_->Position() + car_->Rotation() * Vec3{3, 0, 0};
    car_->SetPosition(kerb);
    game_->RunFrames(1);
    // One frame after the move is too soon; the 120 frames that follow complete the two seconds.
    EXPECT_FALSE(reset_->ResetCar());
    EXPECT_EQ(car_->Position(), kerb);
    game_->RunFrames(2 * 60);
    EXPECT_TRUE(reset_->ResetCar());
    // More than a metre from the kerb, so a reset that merely lifts the car on the spot would
    // fail.
    EXPECT_GT(Flat(car_->Position() - kerb).Length(), 1);
    EXPECT_EQ(TriggersMet(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kerbside::testing
