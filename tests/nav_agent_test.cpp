/*
 * Drives agents through small worlds frame by frame and checks where they end up, how much game
 * time that takes and which trigger lines they cause. The plain walks share a fixture with a
 * world, a walker and its agent: a test sets a destination, runs frames and reads the position
 * back. The door walks add a headless physics driver and recorders that write into one shared
 * journal, from which a parameterised test counts the entries. In both fixtures the world is built
 * before the objects made in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/nav_agent.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/terrain.h"
#include "platform/headless/headless_physics.h"
#include "support/recorder.h"

namespace kerbside::testing {

namespace {

// Arrival is noticed at the end of a frame, so a measured time can be late by part of one; tests
// use this length as their tolerance.
constexpr double kFrame = 1.0 / 60.0;

// Leaves out y, so height does not count as distance: from {0, 0, 0} to {0, 3, 4} this gives 4,
// not 5.
float FlatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A walker on an engine, frames of 1/60 s real time.
struct Walk {
    // The members below are already built when this body runs. Auto braking is left as the agent
    // has it, so tests that expect plain distance over speed switch it off themselves.
    explicit Walk(Vec3 from = {}) {
        walker.localPosition = from;
        agent.speed = 1.4f;
    }

    // Frames until the agent has arrived (or `limit` game seconds); the game seconds that took.
    double UntilArrived(double limit = 60) {
        const double start = world.engine.Time().time;
        while (world.engine.Time().time - start < limit) {
            world.Frames(1);
            // The pending check comes first because the distance means nothing until the path to a
            // new destination has been worked out; a stale 0 would end the walk at once. The exact
            // comparison relies on the agent landing on the point itself.
            if (!agent.PathPending() && agent.RemainingDistance() == 0) break;
        }
        // A walk that runs out of time fails nothing here. It returns `limit` or slightly more,
        // and the caller's own check on the time or position has to notice.
        return world.engine.Time().time - start;
    }

    // Declaration order matters: the walker is created in this world's engine and the agent is
    // added to the walker. Both are references into the world and last no longer than it does.
    TestWorld world;
    SceneObject& walker = world.engine.CreateObject("Walker");
    NavAgent& agent = walker.AddComponent<NavAgent>();
};

}  // namespace

TEST(NavAgentWalk, WalksStraightOverTheGroundInDistanceOverSpeedGameSeconds) {
    for (double timeScale : {1.0, 0.25}) {
        // From here to {6, 5, 8} is 10 m on the flat, as 6 and 8 are the sides of a right
        // triangle, so at 1.4 m/s the walk takes about 7.14 game seconds.
        Walk walk({0, 0.3f, 0});
        walk.agent.autoBraking = false;
        walk.world.engine.Time().timeScale = timeScale;
        // The destination's height is not walked to: the walker keeps to its ground.
        walk.agent.SetDestination({6, 5, 8});
        const double took = walk.UntilArrived();
        // A frame covers less game time when time is slowed, so the tolerance shrinks too: at
        // scale 0.25 it is 1/240 s.
        EXPECT_NEAR(took, 10 / 1.4, kFrame * timeScale) << "time scale " << timeScale;
        EXPECT_NEAR(walk.walker.Position().x, 6, 1e-4f);
        EXPECT_NEAR(walk.walker.Position().z, 8, 1e-4f);
        EXPECT_FLOAT_EQ(walk.walker.Position().y, 0.3f);
        // The direction walked is (6, 8) / 10, with no part of the height difference in it.
        const Vec3 facing = walk.walker.Forward();
        EXPECT_NEAR(facing.x, 0.6f, 1e-4f);
        EXPECT_NEAR(facing.z, 0.8f, 1e-4f);
    }
}

TEST(NavAgentWalk, APathIsPendingUntilTheEnginesNextStepAndTheDistanceLeftIsFlat) {
    Walk walk;
    walk.agent.autoBraking = false;
    walk.world.Frames(1);
    walk.agent.SetDestination({0, 3, 4});
    EXPECT_TRUE(walk.agent.PathPending());
    walk.world.Frames(1);
    EXPECT_FALSE(walk.agent.PathPending());
    // The frame that works out the path also takes the first step, 1.4 / 60 or about 0.023 m. The
    // 4 is the flat distance; with the height of 3 it would be 5.
    EXPECT_NEAR(walk.agent.RemainingDistance(), 4 - 1.4f / 60, 1e-4f);
    EXPECT_NEAR(walk.agent.RemainingDistance(), FlatDistance(walk.walker.Position(), {0, 3, 4}), 1e-4f);
    // A new destination, here from a script: the old distance no longer counts until it is worked
    // out again.
    const TypeInfo& type = walk.agent.Type();
    // Writing the field by its reflected name must have the same effect as SetDestination,
    // including making the path pending again.
    ASSERT_TRUE(type.FindField("destination")->set(&walk.agent, Value(Vec3{0, 0, -4})));
    const Value pending = type.FindField("pathPending")->get(&walk.agent);
    // Asserted before the dereference below, since a value of another type would give nothing to
    // read.
    ASSERT_TRUE(pending.As<bool>());
    EXPECT_TRUE(*pending.As<bool>());
    walk.world.Frames(1);
    EXPECT_NEAR(walk.agent.RemainingDistance(), FlatDistance(walk.walker.Position(), {0, 0, -4}), 1e-4f);
    EXPECT_NEAR(type.FindField("remainingDistance")->get(&walk.agent).Number(),
                walk.agent.RemainingDistance(), 1e-6);
    EXPECT_LT(walk.walker.Forward().z, -0.999f) << "it turned round";
}

TEST(NavAgentWalk, AutoBrakingSlowsOverTheLastMetreAndStillComesToRestOnThePoint) {
    // Each walk has a world of its own, so running one to its end does not move the clock or the
    // walker of the other.
    Walk full, braking;
    full.agent.autoBraking = false;
    full.agent.SetDestination({0, 0, 5});
    braking.agent.SetDestination({0, 0, 5});
    const double fullTime = full.UntilArrived();
    // Evenly slowed over the last metre, that metre takes twice as long.
    const double brakingTime = braking.UntilArrived();
    EXPECT_NEAR(fullTime, 5 / 1.4, kFrame);
    // That is 2.86 s for the first 4 m and 1.43 s for the last, about 4.29 s against 3.57 s
    // without braking. The 0.1 s tolerance is wider than a frame but far smaller than that gap.
    EXPECT_NEAR(brakingTime, 4 / 1.4 + 2 / 1.4, 0.1);
    EXPECT_NEAR(braking.walker.Position().z, 5, 1e-4f);
}

TEST(NavAgentWalk, StandsStillWhileSwitchedOffStoppedOrOnAnInactiveObject) {
    // `hold` and `release` undo each other, and neither touches the destination, so going on
    // afterwards shows that the agent kept it.
    struct Case {
        const char* name;
        std::function<void(Walk&)> hold, release;
    };
    const Case cases[] = {
        {"Disabled", [](Walk& w) { w.agent.enabled = false; }, [](Walk& w) { w.agent.enabled = true; }},
        {"Stopped", [](Walk& w) { w.agent.isStopped = true; }, [](Walk& w) { w.agent.isStopped = false; }},
        {"ObjectInactive", [](Walk& w) { w.walker.SetActive(false); },
         [](Walk& w) { w.walker.SetActive(true); }},
    };
    for (const Case& c : cases) {
        Walk walk;
        walk.agent.SetDestination({0, 0, 10});
        // Half a second at 1.4 m/s is 0.7 m, hence the 0.6 m bounds here and after the release.
        // The 10 m goal keeps the walker well away from the braking metre.
        walk.world.Frames(30);
        const float z = walk.walker.Position().z;
        EXPECT_GT(z, 0.6f) << c.name;
        c.hold(walk);
        walk.world.Frames(60);
        // Compared exactly: a second of walking would have added 1.4 m, but even a tiny drift
        // counts as a failure.
        EXPECT_EQ(walk.walker.Position().z, z) << c.name;
        c.release(walk);
        walk.world.Frames(30);
        EXPECT_GT(walk.walker.Position().z, z + 0.6f) << c.name << ": it goes on";
    }
}

TEST(NavAgentWalk, ANaNOrEndlessDestinationOrSpeedStandsStillOnTheGround) {
    const float nan = std::nanf(""), endless = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vec3 destination;
        float speed;
    };
    const Case cases[] = {
        {"NaNDestination", {nan, 0, 4}, 1.4f},
        {"EndlessDestination", {0, 0, endless}, 1.4f},
        {"NaNSpeed", {0, 0, 4}, nan},
    };
    for (const Case& c : cases) {
        Walk walk({1, 3, 1});
        SceneObject& ground = walk.world.engine.CreateObject("Ground");
        auto& terrain = ground.AddComponent<Terrain>();
        terrain.columns = terrain.rows = 6;
        terrain.cellSize = 2;
        // One height for each of the 6 x 6 grid points. The ground lies at 0.5 under a walker
        // placed at 3, so being put on it would show in y.
        terrain.heights.assign(36, 0.5f);
        walk.agent.speed = c.speed;
        walk.agent.SetDestination(c.destination);
        walk.world.Frames(30);
        // Exact checks also catch a NaN that leaks into the position, because NaN equals nothing,
        // itself included.
        const Vec3 at = walk.walker.Position();
        EXPECT_EQ(at.x, 1) << c.name;
        EXPECT_EQ(at.z, 1) << c.name;
        EXPECT_EQ(at.y, 3) << c.name << ": not moved, so not put on the ground either";
    }
    // Nor is there ground at a point that is nowhere.
    Walk walk;
    auto& terrain = walk.world.engine.CreateObject("Ground").AddComponent<Terrain>();
    terrain.columns = terrain.rows = 6;
    terrain.heights.assign(36, 0.5f);
    // Starts at a value the terrain does not have, so reading 0.5 later proves that the successful
    // call wrote it.
    float height = 7;
    EXPECT_FALSE(walk.world.engine.GroundHeightAt({nan, 0, 0}, height));
    EXPECT_TRUE(walk.world.engine.GroundHeightAt({0, 0, 0}, height));
    EXPECT_FLOAT_EQ(height, 0.5f);
    EXPECT_EQ(terrain.HeightAt(nan, 0), 0);
}

TEST(NavAgentWalk, KeepsToATerrainUnderItAndToItsOwnHeightPastItsEdge) {
    Walk walk({0, 7, 0});
    walk.agent.autoBraking = false;
    // A 10 m square centred at z = 0 and raised by 2: rising 1 m every 2 m towards +z, flat at the top.
    SceneObject& ground = walk.world.engine.CreateObject("Ground");
    ground.localPosition = {0, 2, 0};
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.columns = terrain.rows = 6;
    terrain.cellSize = 2;
    // Rows run towards +z from z = -5 in steps of 2 m, with heights 0, 1, 2, 3, 4, 4. The slope
    // therefore ends at row 4, which is z = 3.
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column) terrain.heights.push_back(float(std::min(row, 4)));
    walk.agent.SetDestination({0, 0, 20});
    std::vector<std::pair<float, float>> path;  // z, y
    // 20 m at 1.4 m/s takes about 14.3 s, so 15 s of frames bring the walker to its goal.
    for (int i = 0; i < 15 * 60; ++i) {
        walk.world.Frames(1);
        path.emplace_back(walk.walker.Position().z, walk.walker.Position().y);
    }
    ASSERT_GT(path.size(), 100u);
    for (auto [z, y] : path) {
        // At z = 0 the ground is at 2 + 5 / 2 = 4.5, and from z = 3 to the edge at 6. Samples are
        // taken after each step, so the starting height of 7 does not appear.
        if (z <= 5)
            EXPECT_NEAR(y, 2 + std::min((z + 5) / 2, 4.0f), 1e-3f) << "at z " << z;
        else
            EXPECT_NEAR(y, 6, 1e-3f) << "past the edge it keeps the height it had, at z " << z;
    }
    EXPECT_NEAR(walk.walker.Position().z, 20, 1e-4f);
}

namespace {

// A walker whose gate box (a child) walks into a door's box trigger, on the headless driver.
struct DoorWalk {
    // The driver is attached before any collider is added. Braking is off so that the frame of
    // contact can be worked out from a constant speed.
    DoorWalk() {
        physics.Attach(world.engine);
        world.engine.SetPhysics(&physics);
        door.localPosition = {0, 1, 5};
        auto& volume = door.AddComponent<Collider>();
        volume.isTrigger = true;
        volume.size = {1, 1, 1};
        Listen(door, "Door");
        walker.localPosition = {0, 0, 0};
        gate.localPosition = {0, 1, 0};
        // The box reaches 0.1 m ahead of the walker and the door's volume starts at z = 4.5, so
        // they meet when the walker is at z = 4.4. Both are centred at height 1.
        gate.AddComponent<Collider>().size = {0.2f, 0.2f, 0.2f};
        Listen(gate, "Gate");
        agent.autoBraking = false;
    }

    // Door and gate write to the same journal, which keeps the order between their lines; the
    // label tells them apart.
    void Listen(SceneObject& o, const char* label) {
        auto& recorder = o.AddComponent<Recorder>();
        recorder.journal = &journal;
        recorder.label = label;
    }

    // Lines of the journal that tell of a trigger.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(out),
                     [](const std::string& line) { return line.find(":Trigger") != std::string::npos; });
        return out;
    }

    // Declared first and so destroyed last, because the recorders in the world hold its address.
    std::vector<std::string> journal;
    TestWorld world;
    HeadlessPhysics physics;
    SceneObject& door = world.engine.CreateObject("Door");
    SceneObject& walker = world.engine.CreateObject("Walker");
    SceneObject& gate = world.engine.CreateObject("Gate", &walker);
    NavAgent& agent = walker.AddComponent<NavAgent>();
};

// `entries` counts times the box goes in, not journal lines: each entry is heard by both sides and
// gives two lines.
struct HeadlessWalkCase {
    const char* name;
    std::function<void(DoorWalk&)> walk;
    int entries;
};

// GoogleTest finds this by the argument's namespace and uses it to show the parameter in its
// messages.
void PrintTo(const HeadlessWalkCase& c, std::ostream* out) {
    *out << c.name;
}

struct HeadlessWalkerMeetsTriggers : ::testing::TestWithParam<HeadlessWalkCase> {};

}  // namespace

TEST_P(HeadlessWalkerMeetsTriggers, EntersABoxTriggerOncePerEntry) {
    DoorWalk walk;
    walk.world.Frames(2);
    GetParam().walk(walk);
    const std::vector<std::string> entries = walk.Entries();
    // Must stop the test on a mismatch, since the loop reads entries in pairs and an odd count
    // would run past the end.
    ASSERT_EQ(entries.size(), size_t(2 * GetParam().entries));
    for (size_t i = 0; i < entries.size(); i += 2) {
        EXPECT_EQ(entries[i], "Door:Trigger Gate") << "the trigger hears of the walker's box";
        EXPECT_EQ(entries[i + 1], "Gate:Trigger Door");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, HeadlessWalkerMeetsTriggers,
    ::testing::Values(HeadlessWalkCase{"IntoTheDoorAndStaysThere",
                                       [](DoorWalk& w) {
                                           w.agent.SetDestination({0, 0, 5});
                                           // Its box touches the door's after 4.4 m.
                                           w.world.Frames(int(4.4 / 1.4 * 60) - 2);
                                           EXPECT_TRUE(w.Entries().empty()) << "not before it gets there";
                                           w.world.Frames(4);
                                           EXPECT_EQ(w.Entries().size(), 2u) << "as it gets there";
                                           // The walker reaches the door's centre and rests there;
                                           // staying inside must add no further lines.
                                           w.world.Frames(120);
                                       },
                                       1},
                      HeadlessWalkCase{"ThroughTheDoorAndBack",
                                       [](DoorWalk& w) {
                                           w.agent.SetDestination({0, 0, 8});
                                           // 8 m takes about 5.7 s, so 7 s take the box right out
                                           // of the far side. Without leaving, the way back would
                                           // not count as a second entry.
                                           w.world.Frames(7 * 60);
                                           w.agent.SetDestination({0, 0, 0});
                                           w.world.Frames(7 * 60);
                                       },
                                       2},
                      HeadlessWalkCase{"PastTheDoor",
                                       [](DoorWalk& w) {
                                           w.agent.SetDestination({2, 0, 8});
                                           // At x = 2 the box spans 1.9 to 2.1 while the door ends
                                           // at 0.5, so the walk passes its z range without
                                           // touching it.
                                           w.walker.localPosition = {2, 0, 0};
                                           w.world.Frames(7 * 60);
                                       },
                                       0},
                      HeadlessWalkCase{"IntoASwitchedOffDoor",
                                       [](DoorWalk& w) {
                                           w.door.GetComponent<Collider>()->enabled = false;
                                           w.agent.SetDestination({0, 0, 5});
                                           w.world.Frames(5 * 60);
                                       },
                                       0},
                      // The headless driver finds only what agents walk; the rest is told to it.
                      HeadlessWalkCase{"CarriedInWithoutAnAgent",
                                       [](DoorWalk& w) {
                                           w.world.engine.DestroyImmediate(w.walker);
                                           SceneObject& box = w.world.engine.CreateObject("Gate");
                                           box.AddComponent<Collider>().size = {0.2f, 0.2f, 0.2f};
                                           for (int i = 0; i < 300; ++i) {
                                               box.localPosition.z += 1.4f / 60;
                                               w.world.Frames(1);
                                           }
                                       },
                                       0},
                      HeadlessWalkCase{"OffAndOnAgainInside",
                                       [](DoorWalk& w) {
                                           w.agent.SetDestination({0, 0, 5});
                                           w.world.Frames(5 * 60);
                                           // The gate is a child and goes inactive with the
                                           // walker. Coming back inside the door counts as a new
                                           // entry although nothing has moved.
                                           w.walker.SetActive(false);
                                           w.world.Frames(2);
                                           w.walker.SetActive(true);
                                           w.world.Frames(2);
                                       },
                                       2}),
    [](const auto& walk) { return std::string(walk.param.name); });

}  // namespace kerbside::testing
