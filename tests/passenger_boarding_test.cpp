#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "mission/on_pasenger_collision.h"
#include "mission/passenger_pick_up.h"
#include "mission/patrol.h"
#include "mission/score_collector.h"
#include "platform/engine/animator.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/physics_components.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"

namespace kerbside::testing {

namespace {

constexpr double kFrame = HeadlessGame::kFrameSeconds;

// A frozen-able car with a trigger at its passenger door, and a waiting passenger 8 m away whose
// route leads to the door. The passenger carries a small box tagged "GateOpen" at hip height.
struct Boarding {
    Boarding() : game(store, {{"Street", [this](Engine& e) { Build(e); }}}) {}

    void Build(Engine& e) {
        car = &e.CreateObject("PlayerCar");
        car->localPosition = {0, 0.62f, 0};
        car->SetTag("Player");
        car->AddComponent<RigidBody>();
        car->AddComponent<Collider>().size = {1.8f, 1.15f, 4.2f};
        door = &e.CreateObject("DoorTrigger", car);
        door->localPosition = {1.5f, 0.3f, 0};
        auto& volume = door->AddComponent<Collider>();
        volume.isTrigger = true;
        volume.size = {1, 1, 1.2f};
        door->AddComponent<OnPasengerCollision>();

        SceneObject& doorPoint = e.CreateObject("DoorPoint");
        doorPoint.localPosition = {1.5f, 0, 0};
        passenger = &e.CreateObject("Passenger");
        passenger->SetTag("Human");
        passenger->localPosition = {8, 0, 0};
        passenger->AddComponent<Collider>().size = {0.5f, 1.8f, 0.5f};
        agent = &passenger->AddComponent<NavAgent>();
        walker = &passenger->AddComponent<Patrol>();
        walker->points = {&doorPoint};
        walker->SetEnabled(false);
        animator = &passenger->AddComponent<Animator>();
        animator->SetBool("IsWalk", false);
        pickUp = &passenger->AddComponent<passengerPickUp>();
        pickUp->PlayerCar = car;
        gate = &e.CreateObject("Gate", passenger);
        gate->SetTag("GateOpen");
        gate->localPosition = {0, 0.9f, 0};
        gate->AddComponent<Collider>().size = {0.3f, 0.3f, 0.3f};
    }

    bool Frozen() const { return car->GetComponent<RigidBody>()->kinematic; }
    bool Walking() const { return animator->GetBool("IsWalk"); }
    bool DoorArmed() const { return door->GetComponent<Collider>()->enabled; }
    bool Seated() const { return passengerPickUp::IsPassengerSit && !passenger->ActiveSelf(); }

    // Frames until `done` holds, at most `limit` game seconds; the game seconds it took.
    double Until(const std::function<bool()>& done, double limit = 20) {
        const double start = game.GetEngine().Time().time;
        while (!done() && game.GetEngine().Time().time - start < limit) game.RunFrames(1);
        return game.GetEngine().Time().time - start;
    }

    PrefsStore store;
    SceneObject* car = nullptr;
    SceneObject* door = nullptr;
    SceneObject* passenger = nullptr;
    SceneObject* gate = nullptr;
    NavAgent* agent = nullptr;
    Patrol* walker = nullptr;
    Animator* animator = nullptr;
    passengerPickUp* pickUp = nullptr;
    HeadlessGame game;
};

struct PassengerBoarding : ::testing::Test {
    void SetUp() override { RegisterGameTypes(); }
    void TearDown() override { TypeRegistry::ResetStatics(); }
};

}  // namespace

TEST_F(PassengerBoarding, TheCarWaitsWhileThePassengerWalksToTheDoorAndGetsIn) {
    Boarding b;
    b.game.RunFrames(2);
    ScoreCollector::IsPassengerPick = true;  // the car has stopped at the pick-up place
    b.game.RunFrames(1);
    EXPECT_FALSE(ScoreCollector::IsPassengerPick);
    EXPECT_TRUE(b.Frozen()) << "frozen by the passenger's next update";

    const double waited = b.Until([&] { return b.Walking(); });
    EXPECT_NEAR(waited, passengerPickUp::kWalkDelaySeconds, 1.5 * kFrame);
    EXPECT_TRUE(b.walker->IsEnabled());

    // From x = 8 until the gate's box (0.15 m each side) touches the door's (0.5 m each side of 1.5).
    const double walked = b.Until([&] { return b.Seated(); });
    EXPECT_NEAR(walked, (8 - 1.5 - 0.5 - 0.15) / b.agent->speed, 3 * kFrame);
    EXPECT_TRUE(passengerPickUp::IsGateOpen);
    EXPECT_FALSE(b.walker->IsEnabled());
    EXPECT_FALSE(b.agent->enabled);
    EXPECT_FALSE(b.DoorArmed()) << "the arrival counts once";
    EXPECT_TRUE(b.Frozen()) << "released only once the passenger sits in the car";
    EXPECT_NEAR(b.passenger->Position().x, 2.15f, 0.05f) << "taken off the street at the door";
}

TEST_F(PassengerBoarding, APassengerWhoHadReachedTheCarBeforeIsSeatedAtOnceWithoutFreezingIt) {
    Boarding b;
    b.game.RunFrames(2);
    passengerPickUp::IsGateOpen = true;
    ScoreCollector::IsPassengerPick = true;
    b.game.RunFrames(1);
    EXPECT_TRUE(b.Seated());
    EXPECT_FALSE(b.Frozen());
    EXPECT_FALSE(b.Walking());
    EXPECT_FALSE(b.agent->enabled);
    EXPECT_EQ(b.passenger->Position().x, 8);
}

TEST_F(PassengerBoarding, AGateBoxAtTheDoorWhileThePassengerWaitsIsIgnoredAndTheDoorStaysArmed) {
    Boarding b;
    b.game.RunFrames(2);
    ScoreCollector::IsPassengerPick = true;
    b.game.RunFrames(1);
    b.game.Physics().QueueTriggerEnter(*b.gate, *b.door);
    b.game.RunFrames(1);
    EXPECT_FALSE(passengerPickUp::IsGateOpen);
    EXPECT_FALSE(passengerPickUp::IsPassengerSit);
    EXPECT_TRUE(b.DoorArmed());
    EXPECT_TRUE(b.passenger->ActiveSelf());
    // Bodies of other tags at the door do nothing either, walking or not.
    b.Until([&] { return b.Walking(); });
    b.game.Physics().QueueTriggerEnter(*b.passenger, *b.door);
    b.game.RunFrames(1);
    EXPECT_FALSE(passengerPickUp::IsGateOpen);
    EXPECT_TRUE(b.DoorArmed());
    // The walk still ends in the car.
    b.Until([&] { return b.Seated(); });
    EXPECT_TRUE(b.Seated());
}

TEST_F(PassengerBoarding, ThePickUpWaitsForAnActivePassenger) {
    Boarding b;
    b.passenger->SetActive(false);
    ScoreCollector::IsPassengerPick = true;
    b.game.RunFrames(3);
    EXPECT_TRUE(ScoreCollector::IsPassengerPick);
    EXPECT_FALSE(b.Frozen());
    b.passenger->SetActive(true);
    b.game.RunFrames(1);
    EXPECT_FALSE(ScoreCollector::IsPassengerPick);
    EXPECT_TRUE(b.Frozen());
}

namespace {

// A walker with a route of its own; points are objects placed around the start.
struct PatrolCase {
    const char* name;
    std::vector<Vec3> points;
    std::function<void(NavAgent&)> arrange;
    std::vector<int> headings;  // the points it heads for, in order, over 20 s
};

void PrintTo(const PatrolCase& c, std::ostream* out) {
    *out << c.name;
}

struct PatrolRoute : PassengerBoarding, ::testing::WithParamInterface<PatrolCase> {};

}  // namespace

TEST_P(PatrolRoute, HeadsForEachPointInTurn) {
    const PatrolCase& c = GetParam();
    Boarding b;
    b.walker->points.clear();
    for (Vec3 p : c.points) {
        SceneObject& point = b.game.GetEngine().CreateObject("Point");
        point.localPosition = p;
        b.walker->points.emplace_back(&point);
    }
    b.passenger->localPosition = {-2, 0, 0};
    if (c.arrange) c.arrange(*b.agent);
    b.walker->SetEnabled(true);
    std::vector<int> headings;
    for (int i = 0; i < 20 * 60; ++i) {
        b.game.RunFrames(1);
        if (!b.agent->HasDestination()) continue;
        for (size_t n = 0; n < c.points.size(); ++n) {
            const Vec3 d = b.agent->destination - c.points[n];
            if (d.Length() < 1e-4f && (headings.empty() || headings.back() != int(n)))
                headings.push_back(int(n));
        }
    }
    EXPECT_EQ(headings, c.headings);
    if (c.headings.empty()) {
        EXPECT_EQ(b.passenger->Position(), (Vec3{-2, 0, 0})) << "it stands still";
    }
}

// The route's legs are 4, 4 and 5.66 m, 2 m from the start to point 0; the walker turns for the next
// point half a metre short of each, so at 1.4 m/s it heads for point 1 again after about 18.4 s and
// for point 2 after about 20.9 s.
INSTANTIATE_TEST_SUITE_P(
    Walks, PatrolRoute,
    ::testing::Values(
        PatrolCase{"ThreePointRouteLoops", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, {}, {0, 1, 2, 0, 1, 2, 0, 1}},
        PatrolCase{"EmptyRouteStandsStill", {}, {}, {}},
        // A walker that cannot get within 0.5 m of its point never counts it reached.
        PatrolCase{"UnreachablePointKeepsItsHeading",
                   {{0, 0, 0}, {4, 0, 0}},
                   [](NavAgent& agent) { agent.speed = 0; },
                   {0}}),
    [](const auto& route) { return std::string(route.param.name); });

}  // namespace kerbside::testing
