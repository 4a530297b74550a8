/*
 * Builds small scenes by hand, steps Bullet through them in sixtieths of a second and checks how
 * cars drive, which triggers and contacts are reported, and what rays hit. Input, velocities and
 * switches are set on the scene's components between steps; positions, speeds and velocities are
 * then read back from those components. In most tests BulletWorld steps the physics directly and
 * EventLog collects its events. Tests with walkers run whole engine frames instead, since a
 * navigation agent moves them, and read the events from a Recorder's journal. Two parameterised
 * suites put the same scene to the headless driver and to Bullet and expect matching answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop/physics/bullet_physics.h"
#include "platform/engine/engine.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "platform/engine/terrain.h"
#include "platform/headless/headless_physics.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "support/recorder.h"

namespace kerbside::testing {

namespace {

// Seconds() and the engine frames both use this length, so a loop of 8 * 60 frames is eight
// seconds.
constexpr double kFrame = 1.0 / 60.0;

// For a trigger entry `a` is the body, `b` the trigger and `speed` stays 0. For a contact the two
// names stand in the order the physics gave them, so a test must accept either, and `speed` is the
// length of the relative velocity in m/s.
struct Event {
    std::string a, b;
    bool contact;
    float speed;
};

// Names are copied, so an entry can still be read after its object is destroyed. Nothing clears
// the log: counts run from the start of the test.
struct EventLog final : PhysicsEventSink {
    void TriggerEntered(SceneObject& body, SceneObject& trigger) override {
        events.push_back({body.Name(), trigger.Name(), false, 0});
    }
    void Contacted(SceneObject& a, SceneObject& b, Vec3 relativeVelocity) override {
        events.push_back({a.Name(), b.Name(), true, relativeVelocity.Length()});
    }
    // Returns a copy, so a test that steps further has to ask again to see new events.
    std::vector<Event> Of(bool contact) const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.contact == contact) out.push_back(e);
        return out;
    }
    std::vector<Event> events;
};

// Bullet behind an engine and no window: the test builds the scene, frames of 1/60 s go straight
// into the physics step.
struct BulletWorld {
    // The gearbox setting and the registry service are in place before a test can add a car.
    explicit BulletWorld(bool automaticGear = true) {
        registry.automaticGear = automaticGear;
        engine.Services().Set<VehicleRegistry>(&registry);
    }

    // Steps the physics alone, without Engine::RunFrame. Adding 0.5 rounds to the nearest whole
    // step, so 0.1 s is 6 steps even if the division lands just under 6, and Seconds(kFrame) is
    // exactly one. `eachFrame` runs after its step and sees that step's result.
    void Seconds(double seconds, const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            physics.Step(kFrame, log);
            if (eachFrame) eachFrame();
        }
    }

    // Without a RigidBody the box is part of the still world; a test that wants it to move or be
    // frozen adds the body itself. `position` is the middle of the box, not its foot.
    SceneObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        SceneObject& o = engine.CreateObject(name);
        o.localPosition = position;
        auto& c = o.AddComponent<Collider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }

    // Centred half a metre down and 1 m thick, its top lies at y = 0. It reaches 1000 m each way
    // from the origin, while the longest drive here, 25 s at 80 km/h, covers about 556 m.
    void Ground() { Box("Ground", {0, -0.5f, 0}, {2000, 1, 2000}); }

    // Shaped as the game's car: origin 0.62 m above the ground it stands on, wheels below it.
    CarController& Car(Vec3 position, float yawDegrees = 0) {
        SceneObject& car = engine.CreateObject("PlayerCar");
        car.localPosition = position;
        car.localRotation = Quat::AngleAxis(yawDegrees, Vec3::Up());
        car.AddComponent<RigidBody>().mass = 1200;
        auto& body = car.AddComponent<Collider>();
        body.size = {1.8f, 1.15f, 4.2f};
        // The box's underside is 0.25 - 0.575 = -0.325 from the origin, so about 0.3 m above flat
        // ground: a 15 cm kerb meets the wheels and not the body.
        body.center = {0, 0.25f, 0};
        const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        for (int i = 0; i < 4; ++i) {
            SceneObject& wheel = engine.CreateObject(names[i], &car);
            // Odd indices are the right side and the first two the front, matching the order of
            // `names`. Half the 0.68 m diameter below -0.28 gives -0.62, which is why a car placed
            // at y = 0.62 starts with its wheels just on the ground.
            wheel.localPosition = {i % 2 ? 0.8f : -0.8f, -0.28f, i < 2 ? 1.3f : -1.3f};
            auto& mesh = wheel.AddComponent<MeshRenderer>();
            mesh.shape = MeshShape::Wheel;
            mesh.size = {0.25f, 0.68f, 0.68f};
        }
        return car.AddComponent<CarController>();
    }

    // The cosine of the tilt: 1 upright, 0 on its side, -1 on its roof. A limit of 0.99 allows
    // about 8 degrees of lean, 0.9 about 26.
    static float Up(const SceneObject& o) { return (o.Rotation() * Vec3::Up()).y; }

    // The order of these members matters: the engine is built on the store and the physics on the
    // engine. They are destroyed in reverse, so the physics goes before the engine, and the engine
    // before the registry and store it refers to.
    PrefsStore store;
    VehicleRegistry registry;
    Engine engine{store, {}};
    BulletPhysics physics{engine};
    EventLog log;
};

}  // namespace

TEST(BulletVehicleDriving, OnFlatGroundTheCarNearsItsTopSpeedAndNeverPassesIt) {
    // The manual gearbox stays in first, so its rev limiter holds the car to first gear's speed.
    struct Case {
        bool automaticGear;
        float low, high;  // share of the top speed reached
    };
    // With a top speed of 80 km/h the automatic must end above 76, and the manual between 16 and
    // 19.6.
    for (const Case& c : {Case{true, 0.95f, 1.0f}, Case{false, 0.2f, 0.245f}}) {
        BulletWorld world(c.automaticGear);
        world.Ground();
        CarController& car = world.Car({0, 0.62f, 0});
        car.maxspeed = 80;
        // The car settles on its wheels before the start point is taken, so that movement does not
        // count as travel.
        world.Seconds(0.5);
        const Vec3 start = car.Owner().Position();
        car.input.throttle = 1;
        float fastest = 0;
        // The peak is followed step by step, so a brief overshoot fails the test even if the final
        // speed is within bounds.
        world.Seconds(25, [&] { fastest = std::max(fastest, car.speed); });
        EXPECT_GT(car.speed, c.low * car.maxspeed) << "automatic " << c.automaticGear;
        EXPECT_LE(fastest, c.high * car.maxspeed) << "automatic " << c.automaticGear;
        const Vec3 travelled = car.Owner().Position() - start;
        // Holds for the slow case too: 16 km/h is 4.4 m/s, or 111 m in 25 s.
        EXPECT_GT(travelled.z, 100);
        EXPECT_LT(std::fabs(travelled.x), 0.02f * travelled.z) << "it drives straight";
        EXPECT_GT(BulletWorld::Up(car.Owner()), 0.99f);
    }
}

TEST(BulletVehicleDriving, BrakesFrom100KmhToAStandstillInAFewSeconds) {
    BulletWorld world;
    world.Ground();
    CarController& car = world.Car({0, 0.62f, 0});
    // Body velocities are in m/s and `car.speed` is in km/h, hence the 3.6: 100 km/h is 27.8 m/s.
    car.Owner().GetComponent<RigidBody>()->velocity = {0, 0, 100 / 3.6f};
    world.Seconds(0.1);
    EXPECT_GT(car.speed, 95);
    car.input.brake = 1;
    double stoppedAfter = -1, t = 0;
    world.Seconds(6, [&] {
        t += kFrame;
        // A negative value means not stopped yet, so just the first moment below 1 km/h is kept.
        // The held brake later turns into reversing, which must not overwrite it.
        if (stoppedAfter < 0 && std::fabs(car.speed) < 1) stoppedAfter = t;
    });
    // A car that never stops leaves -1 here and fails this line too. The two limits put the
    // average deceleration between about 5.6 and 28 m/s².
    EXPECT_GT(stoppedAfter, 1.0) << "not an instant stop";
    EXPECT_LT(stoppedAfter, 5.0);
    EXPECT_LT(car.speed, 0) << "held brake at a standstill reverses";
    EXPECT_GT(BulletWorld::Up(car.Owner()), 0.99f);
}

TEST(BulletVehicleDriving, TurnsACityCornerAt30KmhWithoutRollingOver) {
    struct Case {
        float steer;
        float sideSign;  // +1: it ends up to the right (+x)
    };
    // Multiplying x by `sideSign` lets the mirrored turns share one check: a car 6 m to the left
    // gives -6 * -1 = 6.
    for (const Case& c : {Case{1, 1}, Case{-1, -1}}) {
        BulletWorld world;
        world.Ground();
        CarController& car = world.Car({0, 0.62f, 0});
        car.maxspeed = 30;
        car.Owner().GetComponent<RigidBody>()->velocity = {0, 0, 30 / 3.6f};
        car.input.throttle = 1;
        world.Seconds(0.5);
        car.input.steer = c.steer;
        float lowestUp = 1;
        float farthestSide = 0, leastHeading = 1;
        // Heading is the z part of the car's forward axis: 1 at the start, 0 at a right angle, -1
        // when facing back. The lowest value is kept because the car goes on circling and may have
        // turned past that point when the time is up.
        world.Seconds(3, [&] {
            lowestUp = std::min(lowestUp, BulletWorld::Up(car.Owner()));
            farthestSide = std::max(farthestSide, car.Owner().Position().x * c.sideSign);
            leastHeading = std::min(leastHeading, (car.Owner().Rotation() * Vec3::Forward()).z);
        });
        EXPECT_GT(lowestUp, 0.97f) << "steer " << c.steer;
        EXPECT_GT(farthestSide, 5) << "steer " << c.steer;
        EXPECT_LT(leastHeading, -0.9f) << "it came round, steer " << c.steer;
        EXPECT_GT(car.speed, 20) << "without sliding to a stop";
    }
}

TEST(BulletVehicleDriving, ClimbsAKerbAtAnAngleWithoutRollingOver) {
    for (float kmh : {15.0f, 40.0f}) {
        BulletWorld world;
        world.Ground();
        // A 15 cm kerb along the road, met at 30 degrees.
        world.Box("Kerb", {0, 0.075f, 10}, {60, 0.15f, 2});
        // Kerb and pavement meet at z = 11 with their tops both at 0.15 m, so the car climbs a
        // single step, at z = 9. The z > 14 checked below is clear of that seam.
        world.Box("Pavement", {0, 0.075f, 21}, {60, 0.15f, 20});
        CarController& car = world.Car({-6, 0.62f, 0}, 30);
        // The slow case has time enough: 15 km/h for 6 s is 25 m along a 30 degree heading, or
        // 21.7 m northwards from z = 0.
        car.maxspeed = kmh;
        car.Owner().GetComponent<RigidBody>()->velocity =
            Quat::AngleAxis(30, Vec3::Up()) * Vec3{0, 0, kmh / 3.6f};
        car.input.throttle = 1;
        float lowestUp = 1;
        world.Seconds(6, [&] { lowestUp = std::min(lowestUp, BulletWorld::Up(car.Owner())); });
        EXPECT_GT(car.Owner().Position().z, 14) << kmh << " km/h: up on the pavement";
        // During the climb the car may lean up to about 26 degrees, but it has to be level again
        // at the end.
        EXPECT_GT(lowestUp, 0.9f) << kmh << " km/h";
        EXPECT_GT(BulletWorld::Up(car.Owner()), 0.99f) << kmh << " km/h";
    }
}

TEST(BulletVehicleDriving, AFastBodyDoesNotPassThroughAThinWall) {
    BulletWorld world;
    // The faces are at z = 9.95 and 10.05. At 100 m/s the ball moves 1.67 m a frame, so checking
    // positions alone could find it before the wall in one step and behind it in the next.
    world.Box("Pole", {0, 0, 10}, {4, 4, 0.1f});
    SceneObject& ball = world.engine.CreateObject("Ball");
    auto& body = ball.AddComponent<RigidBody>();
    // There is no ground in this scene; without gravity the ball stays on the line through the
    // wall's middle.
    body.useGravity = false;
    body.velocity = {0, 0, 100};  // most of a metre per substep
    auto& shape = ball.AddComponent<Collider>();
    shape.shape = Collider::Shape::Sphere;
    shape.size = {0.5f, 0.5f, 0.5f};
    world.Seconds(1);
    EXPECT_LT(ball.Position().z, 10);
    // The hit must be reported although the ball is never at rest against the wall, and must not
    // be reported twice.
    EXPECT_EQ(world.log.Of(true).size(), 1u);
}

TEST(BulletVehicleDriving, AFrozenCarStaysPutUntilReleased) {
    BulletWorld world;
    world.Ground();
    CarController& car = world.Car({0, 1.5f, 0});  // in the air: frozen, it does not fall either
    auto& body = *car.Owner().GetComponent<RigidBody>();
    // Set before the first step, so the car is frozen from the outset. The throttle held meanwhile
    // must neither move it nor show as speed.
    body.kinematic = true;
    car.input.throttle = 1;
    world.Seconds(2);
    EXPECT_NEAR((car.Owner().Position() - Vec3{0, 1.5f, 0}).Length(), 0, 1e-4f);
    EXPECT_EQ(car.speed, 0);

    // The throttle is still held. The fall of 0.88 m takes about 0.4 s, which leaves most of the
    // three seconds for driving off.
    body.kinematic = false;
    world.Seconds(3);
    EXPECT_GT(car.Owner().Position().z, 3);
    EXPECT_GT(car.speed, 10);
    EXPECT_NEAR(car.Owner().Position().y, 0.62f, 0.15f) << "it came down onto its wheels";
}

// Game code puts a moving body down (a start point, a checkpoint reset): it stands where it was put
// instead of flying on with the speed it had.
TEST(BulletBodies, AMovingBodyPutDownByGameCodeStandsWhereItWasPut) {
    BulletWorld world;
    SceneObject& ball = world.engine.CreateObject("Ball");
    auto& body = ball.AddComponent<RigidBody>();
    body.useGravity = false;
    body.velocity = {0, 0, 12};
    ball.AddComponent<Collider>().shape = Collider::Shape::Sphere;
    world.Seconds(1);
    ASSERT_GT(ball.Position().z, 10) << "it flew";

    // The test moves the object and leaves `body.velocity` alone, so the stop has to come from the
    // physics noticing that the scene moved a body it was simulating.
    ball.SetPosition({0, 0, 0});
    world.Seconds(1);
    EXPECT_NEAR(ball.Position().z, 0, 1e-3f);
    EXPECT_EQ(body.velocity.Length(), 0) << "the scene reads it standing too";
}

TEST(BulletVehicleDriving, ACarPutBackByGameCodeStandsWhereItWasPut) {
    BulletWorld world;
    world.Ground();
    CarController& car = world.Car({0, 0.62f, 0});
    car.input.throttle = 1;
    world.Seconds(3);
    ASSERT_GT(car.speed, 10) << "it drove off";

    // Released before the move; a throttle still held would drive the car away from the spot
    // within the second that follows.
    car.input.throttle = 0;
    // The height is that of a car at rest on its wheels, so it has no drop to make, and the 0.1 m
    // allowed below covers the springs settling.
    const Vec3 put{20, 0.62f, -30};
    car.Owner().SetPosition(put);
    car.Owner().SetRotation(Quat::AngleAxis(90, Vec3::Up()));
    world.Seconds(1);
    EXPECT_LT((car.Owner().Position() - put).Length(), 0.1f);
    EXPECT_LT(car.speed, 0.5f);
}

TEST(BulletVehicleDriving, OnATerrainHeightfieldTheCarRidesOverTheBumps) {
    BulletWorld world;
    SceneObject& hills = world.engine.CreateObject("Offroad");
    auto& terrain = hills.AddComponent<Terrain>();
    // 65 samples 2 m apart make 64 cells, a field 128 m on a side.
    terrain.columns = terrain.rows = 65;
    terrain.cellSize = 2;
    // Heights go in row by row with x running fastest, so sample (x, z) is at index z * columns +
    // x. They must be filled in before HeightAt is asked where to put the car.
    for (int z = 0; z < terrain.rows; ++z)
        for (int x = 0; x < terrain.columns; ++x)
            terrain.heights.push_back(0.6f * std::sin(float(x) * 0.4f) * std::cos(float(z) * 0.3f));
    CarController& car = world.Car({0, terrain.HeightAt(0, -40) + 1.5f, -40});
    car.maxspeed = 40;
    car.input.throttle = 1;
    float lowestClearance = 100;
    world.Seconds(8, [&] {
        const Vec3 p = car.Owner().Position();
        // Measured from the car's origin, which rests 0.62 m up on flat ground. The limit of 0.2
        // leaves room for compressed springs and for crests between the wheels.
        lowestClearance = std::min(lowestClearance, p.y - terrain.HeightAt(p.x, p.z));
    });
    EXPECT_GT(lowestClearance, 0.2f) << "never sank into the ground";
    EXPECT_GT(car.Owner().Position().z, 0) << "drove across";
    EXPECT_GT(BulletWorld::Up(car.Owner()), 0.8f);
}

TEST(BulletVehicleDriving, WheelObjectsFollowTheirWheels) {
    BulletWorld world;
    world.Ground();
    CarController& car = world.Car({0, 0.62f, 0});
    SceneObject& frontLeft = *car.Owner().FindChild("WheelFL");
    SceneObject& rearLeft = *car.Owner().FindChild("WheelRL");
    car.input.throttle = 1;
    car.input.steer = 1;
    world.Seconds(1);
    // Undoing the car's rotation leaves the wheel's own turn, whatever the car's heading or lean.
    // The axle is the wheel's right axis, which rolling does not change, so its z part shows
    // steering alone: -0.2 is about 11.5 degrees to the right.
    const Quat toCar = car.Owner().Rotation().Inverse();
    const Vec3 frontAxle = toCar * (frontLeft.Rotation() * Vec3::Right());
    const Vec3 rearAxle = toCar * (rearLeft.Rotation() * Vec3::Right());
    EXPECT_LT(frontAxle.z, -0.2f) << "the front wheel turned right";
    EXPECT_NEAR(rearAxle.z, 0, 0.05f) << "the rear wheel does not steer";
    // Rolling swings the wheel's up axis round the axle and away from the car's; a wheel that was
    // merely carried along would keep the two equal.
    EXPECT_GT(std::fabs((rearLeft.Rotation() * Vec3::Up()).y - BulletWorld::Up(car.Owner())), 0.01f)
        << "the wheel rolls";
    // Sideways the wheel stays where it was mounted; up and down it may travel with the
    // suspension.
    EXPECT_NEAR(rearLeft.localPosition.x, -0.8f, 0.01f);
    EXPECT_NEAR(rearLeft.localPosition.y, -0.28f, 0.1f);
}

TEST(BulletEvents, ABodyEnteringATriggerIsReportedOncePerEntry) {
    BulletWorld world;
    world.Box("Petrol", {0, 0, 10}, {4, 4, 2}, true);
    Collider& off = *world.Box("Switched off", {0, 0, 20}, {4, 4, 2}, true).GetComponent<Collider>();
    // Switched off before the first step. The ball crosses both volumes, z 9 to 11 and 19 to 21,
    // so the single entry shows that this one is ignored.
    off.enabled = false;
    SceneObject& ball = world.engine.CreateObject("Ball");
    auto& body = ball.AddComponent<RigidBody>();
    body.useGravity = false;
    body.velocity = {0, 0, 12};
    ball.AddComponent<Collider>().shape = Collider::Shape::Sphere;
    world.Seconds(3);
    ASSERT_GT(ball.Position().z, 25) << "it flew through both";
    auto entries = world.log.Of(false);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].a, "Ball");
    EXPECT_EQ(entries[0].b, "Petrol");

    // Put back in front by game code and sent through again: a second entry.
    ball.SetPosition({0, 0, 0});
    // Putting a body down stops it, so one step goes by for the physics to take in the move before
    // the new velocity is set.
    world.Seconds(kFrame);
    body.velocity = {0, 0, 12};
    world.Seconds(2);
    EXPECT_EQ(world.log.Of(false).size(), 2u);
    EXPECT_TRUE(world.log.Of(true).empty()) << "triggers are not contacts";
}

TEST(BulletEvents, ATriggerRidingOnABodyMovesWithItAndMeetsWhatItReaches) {
    BulletWorld world;
    world.Ground();
    world.Box("Bollard", {0, 0.5f, 12}, {0.3f, 1, 0.3f});
    CarController& car = world.Car({0, 0.62f, 0});
    SceneObject& sensor = world.engine.CreateObject("Sensor", &car.Owner());
    // The volume runs from 2 to 4 m ahead of the origin and overlaps the car's own body, whose
    // front is at 2.1 m. Its underside is about 0.37 m above the ground.
    sensor.localPosition = {0, 0.25f, 3};  // reaches ahead of the bumper
    auto& volume = sensor.AddComponent<Collider>();
    volume.isTrigger = true;
    volume.size = {1, 1, 2};
    world.Seconds(0.5);
    EXPECT_TRUE(world.log.events.empty()) << "neither the car nor the ground under it enter its own sensor";
    car.Owner().GetComponent<RigidBody>()->velocity = {0, 0, 6};
    // At 6 m/s the car covers at most 9 m: the sensor's front gets to z = 13, past the bollard's
    // near face at 11.85, while the bumper gets no further than 11.1.
    world.Seconds(1.5);
    ASSERT_LT(car.Owner().Position().z + 2.1f, 11.85f) << "the car itself stopped short of the bollard";
    auto entries = world.log.Of(false);
    ASSERT_EQ(entries.size(), 1u);
    // The thing met is reported as the one entering, even though it stands still and the trigger
    // is what moves.
    EXPECT_EQ(entries[0].a, "Bollard");
    EXPECT_EQ(entries[0].b, "Sensor");
}

TEST(BulletEvents, ACarHittingAWallReportsOneContactAtItsSpeed) {
    BulletWorld world;
    world.Ground();
    world.Box("Wall", {0, 1, 15}, {10, 2, 1});
    CarController& car = world.Car({0, 0.62f, 0});
    car.Owner().GetComponent<RigidBody>()->velocity = {0, 0, 15};
    world.Seconds(3);
    auto contacts = world.log.Of(true);
    ASSERT_EQ(contacts.size(), 1u);
    // Either object may come first in a contact, so the other one is picked out by name.
    EXPECT_EQ(contacts[0].a == "PlayerCar" ? contacts[0].b : contacts[0].a, "Wall");
    EXPECT_NEAR(contacts[0].speed, 14.5f, 1.5f) << "the car's speed just before it met the wall";
    // The wall's face is at z = 14.5 and the car's front 2.1 m ahead of its origin, so a car
    // touching it has its origin near 12.4.
    EXPECT_LT(car.Owner().Position().z, 13) << "it did not pass through";

    // Pushing on against the wall is one touch, however long; at most a slow one if it had bounced off.
    car.input.throttle = 1;
    world.Seconds(2);
    contacts = world.log.Of(true);
    EXPECT_LE(contacts.size(), 2u);
    if (contacts.size() == 2) {
        EXPECT_LT(contacts[1].speed, 3);
    }
}

TEST(BulletEvents, DestroyedAndSwitchedOffCollidersLeaveTheWorld) {
    BulletWorld world;
    world.Ground();
    SceneObject& wall = world.Box("Wall", {0, 1, 10}, {10, 2, 1});
    SceneObject& barrier = world.Box("Barrier", {0, 1, 20}, {10, 2, 1});
    CarController& car = world.Car({0, 0.62f, 0});
    // Lets both solids enter the physics world first, so that what follows tests their removal and
    // not their absence from the start.
    world.Seconds(0.2);
    // `wall` refers to nothing from here on and must not be used again.
    world.engine.DestroyImmediate(wall);
    barrier.GetComponent<Collider>()->enabled = false;
    car.Owner().GetComponent<RigidBody>()->velocity = {0, 0, 15};
    world.Seconds(2);
    // The barrier's far face is at z = 20.5, so 22 puts the car's origin beyond both places.
    EXPECT_GT(car.Owner().Position().z, 22) << "drove through where they were";
    EXPECT_TRUE(world.log.Of(true).empty());
}

// A passenger walked by the engine's navigation agent, with no body of its own, reaches a door
// trigger: on a frozen car (a trigger riding on a body) or standing on its own.
TEST(BulletEvents, AWalkerWithoutABodyEntersTheTriggerItWalksIntoOnce) {
    for (bool onCar : {true, false}) {
        // Declared before the world, so it is still there when the engine goes down and the
        // recorder on the door writes its last notes.
        std::vector<std::string> journal;
        BulletWorld world;
        // The walk needs whole engine frames, because the agent moves the passenger; the engine
        // therefore steps the physics itself here.
        world.engine.SetPhysics(&world.physics);
        SceneObject& car = world.Box("PlayerCar", {0, 0.62f, 0}, {1.8f, 1.15f, 4.2f});
        car.AddComponent<RigidBody>().kinematic = true;
        SceneObject& door =
            onCar ? world.engine.CreateObject("Door", &car) : world.engine.CreateObject("Door");
        // A world position, so the door is at the same spot in both cases. Its near side is at x =
        // 1.0 and the car's at 0.9.
        door.SetPosition({1.5f, 0.9f, 0});  // clear of the car body
        auto& volume = door.AddComponent<Collider>();
        volume.isTrigger = true;
        volume.size = {1, 1, 1.2f};
        auto& recorder = door.AddComponent<Recorder>();
        recorder.journal = &journal;
        recorder.label = "Door";

        SceneObject& passenger = world.engine.CreateObject("Passenger");
        passenger.localPosition = {8, 0, 0};
        auto& agent = passenger.AddComponent<NavAgent>();
        // Without braking the walk keeps one pace, so the arrival time is simply distance over
        // speed: 5.85 m divided by `agent.speed`.
        agent.autoBraking = false;
        SceneObject& gate = world.Box("GateOpen", {0, 0, 0}, {0.3f, 0.3f, 0.3f});
        gate.SetParent(&passenger);
        // Set after SetParent, so that it is an offset from the passenger and the gate is carried
        // along at the door's height.
        gate.localPosition = {0, 0.9f, 0};
        agent.SetDestination({1.5f, 0, 0});

        // The gate's box touches the door's after 8 - 1.5 - 0.5 - 0.15 m.
        const double expected = (8 - 1.5 - 0.5 - 0.15) / agent.speed;
        std::vector<std::string> entries;
        double t = 0, enteredAt = -1;
        for (int i = 0; i < 8 * 60; ++i) {
            world.engine.RunFrame(kFrame);
            t += kFrame;
            for (std::string& line : journal)
                if (line.starts_with("Door:Trigger")) entries.push_back(line);
            journal.clear();
            // `t` has already been advanced, so this is the time at the end of the frame in which
            // the entry arrived.
            if (enteredAt < 0 && !entries.empty()) enteredAt = t;
        }
        EXPECT_NEAR(passenger.Position().x, 1.5f, 1e-3f) << "on car " << onCar;
        EXPECT_NEAR(enteredAt, expected, 3 * kFrame) << "on car " << onCar;
        // Comparing the whole list checks the name and the count at once: a second entry while the
        // walker stands in the door would fail.
        EXPECT_EQ(entries, std::vector<std::string>{"Door:Trigger GateOpen"}) << "on car " << onCar;
    }
}

namespace {

// A walker whose gate box goes by a 2 m square door trigger, turned about the vertical.
struct DriverWalk {
    const char* name;
    float doorYaw;
    Vec3 from, to;
    size_t entries;  // the door's on Bullet
    bool withOwnTrigger = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const DriverWalk& c, std::ostream* out) {
    *out << c.name;
}

// `frame` counts from 0, and `what` is the name of the trigger entered.
struct Meeting {
    int frame;
    std::string what;
};

// The triggers the gate enters, by frame, on the headless driver or on Bullet.
std::vector<Meeting> Meetings(const DriverWalk& c, bool onBullet) {
    std::vector<std::string> journal;  // outlives the engine, whose end its recorder notes
    PrefsStore store;
    Engine engine(store, {});
    HeadlessPhysics headless;
    headless.Attach(engine);
    BulletPhysics bullet(engine);
    // Both drivers are built over the engine in either run, and this picks the one its frames
    // step. The cast gives the two branches a common type, which pointers to two sibling classes
    // do not have.
    engine.SetPhysics(onBullet ? static_cast<PhysicsWorld*>(&bullet) : &headless);

    SceneObject& door = engine.CreateObject("Door");
    door.localPosition = {0, 1, 0};
    door.localRotation = Quat::AngleAxis(c.doorYaw, Vec3::Up());
    auto& volume = door.AddComponent<Collider>();
    volume.isTrigger = true;
    volume.size = {2, 1, 2};
    SceneObject& walker = engine.CreateObject("Walker");
    walker.localPosition = c.from;
    auto& agent = walker.AddComponent<NavAgent>();
    agent.autoBraking = false;
    SceneObject& gate = engine.CreateObject("Gate", &walker);
    // Puts the gate level with the middle of the door, so whether they meet depends on the ground
    // plan alone.
    gate.localPosition = {0, 1, 0};
    gate.AddComponent<Collider>().size = {0.2f, 0.2f, 0.2f};
    auto& recorder = gate.AddComponent<Recorder>();
    recorder.journal = &journal;
    recorder.label = "Gate";
    // This volume surrounds the gate from the first frame. It shares the walker as parent, and
    // must not turn up among the gate's entries.
    if (c.withOwnTrigger) {
        SceneObject& own = engine.CreateObject("Own", &walker);
        own.localPosition = {0, 1, 0};
        auto& reach = own.AddComponent<Collider>();
        reach.isTrigger = true;
        reach.size = {1, 1, 1};
    }
    agent.SetDestination(c.to);

    std::vector<Meeting> meetings;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        engine.RunFrame(kFrame);
        // The prefix "Gate:Trigger " is 13 characters long, so substr(13) turns "Gate:Trigger
        // Door" into "Door". Other notes the recorder makes are passed over.
        for (const std::string& line : journal)
            if (line.starts_with("Gate:Trigger ")) meetings.push_back({frame, line.substr(13)});
        // Emptied after each frame, so a line is dated with the frame that produced it and counted
        // once.
        journal.clear();
    }
    return meetings;
}

struct DriversAgreeOnWalkers : ::testing::TestWithParam<DriverWalk> {};

}  // namespace

TEST_P(DriversAgreeOnWalkers, AWalkerEntersTheSameTriggersInTheSameFrameOnEitherDriver) {
    const std::vector<Meeting> headless = Meetings(GetParam(), false), bullet = Meetings(GetParam(), true);
    // Both sizes are settled before the loop, which indexes the two lists together.
    ASSERT_EQ(bullet.size(), GetParam().entries);
    ASSERT_EQ(headless.size(), bullet.size());
    for (size_t i = 0; i < bullet.size(); ++i) {
        EXPECT_EQ(headless[i].what, bullet[i].what);
        // Bullet counts boxes a centimetre apart as touching: a third of a frame's walk.
        EXPECT_NEAR(headless[i].frame, bullet[i].frame, 1) << headless[i].what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, DriversAgreeOnWalkers,
    ::testing::Values(DriverWalk{"StraightAtASquareDoor", 0, {8, 0, 0}, {0, 0, 0}, 1},
                      // A turned box's bounds reach well past its sides: the box itself is met.
                      DriverWalk{"OffCentreAtATurnedDoor", 45, {8, 0, 1.2f}, {0, 0, 1.2f}, 1},
                      DriverWalk{"ThroughATurnedDoor", 30, {6, 0, -1}, {-6, 0, 1.5f}, 1},
                      DriverWalk{"PastATurnedDoorsCorner", 45, {5, 0, -3}, {-3, 0, 5}, 0},
                      // A trigger below the walker goes with it, and is not entered.
                      DriverWalk{"CarryingATriggerOfItsOwn", 0, {8, 0, 0}, {0, 0, 0}, 1, true}),
    [](const auto& walk) { return std::string(walk.param.name); });

TEST(BulletRays, AHillStopsALineToTheCameraButTheCarOnItDoesNot) {
    BulletWorld world;
    SceneObject& hill = world.engine.CreateObject("Offroad");
    auto& terrain = hill.AddComponent<Terrain>();
    terrain.columns = terrain.rows = 33;
    terrain.cellSize = 2;
    for (int z = 0; z < terrain.rows; ++z)
        for (int x = 0; x < terrain.columns; ++x)
            terrain.heights.push_back(float(z) * 0.25f);  // up to the north
    CarController& car = world.Car({0, terrain.HeightAt(0, 0) + 0.7f, 0});
    // One step brings the terrain and the car into Bullet's world before rays are cast.
    world.Seconds(kFrame);
    // This point is inside the car's own box, whose top is 0.825 m above the origin, so a ray that
    // counted the car would be stopped at once. The eye is about 1.3 m above a slope of 1 in 8, so
    // the level line uphill meets ground after roughly 10 m, about half its length.
    const Vec3 eye = car.Owner().Position() + Vec3{0, 0.6f, 0};
    // Up the slope the ground rises across the line; back down it the line stays clear.
    const std::optional<float> uphill = world.physics.FirstStaticHit(eye, eye + Vec3{0, 0, 20});
    // The result is a share of the segment, or empty when the way is clear, so it is checked
    // before being read.
    ASSERT_TRUE(uphill);
    const Vec3 met = eye + Vec3{0, 0, 20} * *uphill;
    EXPECT_NEAR(met.y, terrain.HeightAt(met.x, met.z), 0.05f);
    EXPECT_FALSE(world.physics.FirstStaticHit(eye, eye + Vec3{0, 3, -12}));
    // Straight down through the car, to the ground under it.
    const std::optional<float> down = world.physics.FirstStaticHit(eye + Vec3{0, 5, 0}, eye - Vec3{0, 5, 0});
    ASSERT_TRUE(down);
    // The segment is 10 m long and starts 5 m above the eye, so the height met is the start less
    // ten times the share.
    EXPECT_NEAR(eye.y + 5 - 10 * *down, terrain.HeightAt(eye.x, eye.z), 0.05f);
}

namespace {

// A segment and where along it (0..1) the still world is first met; a negative `want` is a clear way.
struct StaticRay {
    const char* name;
    Vec3 from, to;
    float want;
};

void PrintTo(const StaticRay& c, std::ostream* out) {
    *out << c.name;
}

struct DriversAgreeOnStillSolids : ::testing::TestWithParam<StaticRay> {};

}  // namespace

// A building turned 30 degrees, 10 m square and 12 m high, at the origin; beside it what a camera's
// line must pass through: a trigger, a body, a walker and a switched-off wall.
TEST_P(DriversAgreeOnStillSolids, ARayMeetsTheStillWorldAloneAndAtTheSamePlaceOnEitherDriver) {
    const StaticRay& c = GetParam();
    for (bool onBullet : {false, true}) {
        SCOPED_TRACE(onBullet ? "Bullet" : "headless");
        PrefsStore store;
        Engine engine(store, {});
        HeadlessPhysics headless;
        headless.Attach(engine);
        BulletPhysics bullet(engine);
        // Returns the collider, so a caller can switch its flags directly or go through Owner() to
        // add a component.
        auto box = [&](const char* name, Vec3 at, Vec3 size) -> Collider& {
            SceneObject& o = engine.CreateObject(name);
            o.localPosition = at;
            auto& collider = o.AddComponent<Collider>();
            collider.size = size;
            return collider;
        };
        SceneObject& building = box("Building", {0, 6, 0}, {10, 12, 10}).Owner();
        building.localRotation = Quat::AngleAxis(30, Vec3::Up());
        box("Trigger", {20, 1, 0}, {2, 2, 2}).isTrigger = true;
        // Frozen, because there is no ground here and the step below would otherwise let it start
        // falling.
        box("Body", {20, 1, 10}, {2, 2, 2}).Owner().AddComponent<RigidBody>().kinematic = true;
        box("Walker", {20, 1, 20}, {2, 2, 2}).Owner().AddComponent<NavAgent>();
        box("Off", {20, 1, 30}, {2, 2, 2}).enabled = false;
        EventLog log;
        // Bullet takes in the objects made since it was constructed when it steps; the headless
        // driver is asked without a step.
        bullet.Step(kFrame, log);

        const PhysicsWorld& world = onBullet ? static_cast<PhysicsWorld&>(bullet) : headless;
        const std::optional<float> hit = world.FirstStaticHit(c.from, c.to);
        if (c.want < 0) {
            // The message is evaluated on failure alone, which is just when `hit` holds a value to
            // read.
            EXPECT_FALSE(hit) << *hit;
        } else {
            // The tolerance below, 0.002 of a 40 m segment, is 8 cm.
            ASSERT_TRUE(hit);
            // A few centimetres of Bullet's margins, on a 40 m segment.
            EXPECT_NEAR(*hit, c.want, 0.002f);
        }
    }
}

// The ray into a face starts 20 m out and meets it 5 m from the centre, so 15 / 40 = 0.375. The
// roof is at 12 m, one below the ray above it. Turned 30 degrees, the building reaches 5 * (cos 30
// + sin 30) = 6.83 m along x, so the ray ending at -8 stops 1.17 m short. The last ray runs
// through the middle of the four boxes at x = 20.
INSTANTIATE_TEST_SUITE_P(
    Rays, DriversAgreeOnStillSolids,
    ::testing::Values(
        // Along the building's own x axis from 20 m out: its face is 5 m from the centre.
        StaticRay{"IntoAFace", Quat::AngleAxis(30, Vec3::Up()) * Vec3{-20, 0, 0} + Vec3{0, 2, 0},
                  Quat::AngleAxis(30, Vec3::Up()) * Vec3{20, 0, 0} + Vec3{0, 2, 0}, 15.0f / 40},
        StaticRay{"OverTheRoof", {-20, 13, 0}, {20, 13, 0}, -1},
        StaticRay{"StoppingShortOfIt", {-20, 2, 0}, {-8, 2, 0}, -1},
        StaticRay{"ThroughATriggerABodyAWalkerAndASwitchedOffWall", {20, 1, -10}, {20, 1, 40}, -1}),
    [](const auto& ray) { return std::string(ray.param.name); });

}  // namespace kerbside::testing
