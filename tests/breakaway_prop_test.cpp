#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "menu/main_scene_handler.h"
#include "platform/desktop/physics/bullet_physics.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/type_info.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/city_layout.h"
#include "scenes/game_scenes.h"
#include "scenes/player_car_builder.h"
#include "support/recorder.h"
#include "world/breakaway_prop.h"

namespace kerbside::testing {
namespace {

float Up(const SceneObject& o) {
    return (o.Rotation() * Vec3::Up()).y;
}

// The game's driving scene on the desktop physics, the car at the player's control.
struct DrivingOnBullet : ::testing::Test {
    void SetUp() override {
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
        MainSceneHandler::WhichLevel = true;
        world.engine.Services().Set<VehicleRegistry>(&registry);
        world.engine.SetPhysics(&physics);
        world.engine.LoadScene(1);
        world.Frames(2);
        car = registry.PlayerCar();
        ASSERT_NE(car, nullptr);
    }
    void TearDown() override {
        MainSceneHandler::WhichLevel = false;
        TypeRegistry::ResetStatics();
    }

    // The north lamp of the block south-west of the city's middle: nothing else stands on that side.
    static Vec3 LampSpot() {
        return {GridLine(2) + kBlockPitch / 2 + 8, kPavementHeight, GridLine(3) - kRoadWidth / 2 - kFurnitureInset};
    }

    SceneObject* LampAt(Vec3 spot) {
        return world.engine.FindObject(
            [&](SceneObject& o) {
                return o.Name() == "StreetLamp" && std::hypot(o.Position().x - spot.x, o.Position().z - spot.z) < 0.5f;
            },
            true);
    }

    // The car along the pavement towards the lamp from `back` metres west, at `kmh` with the throttle
    // held to keep it; `seconds` of driving.
    void DriveAtLamp(float kmh, float back, double seconds) {
        SceneObject& object = car->Owner();
        const Vec3 spot = LampSpot();
        object.SetPosition({spot.x - back, kPavementHeight + kCarRideHeight, spot.z});
        object.SetRotation(Quat::AngleAxis(90, Vec3::Up()));
        world.Frames(1);
        car->maxspeed = kmh;
        object.GetComponent<RigidBody>()->velocity = {kmh / 3.6f, 0, 0};
        car->input.throttle = 1;
        for (int i = 0; i < int(seconds * 60); ++i) {
            world.Frames(1);
            slowest = std::min(slowest, car->speed);
        }
        car->input = {};
    }

    int Coins() { return world.store.GetInt("TotalCurrency"); }

    std::vector<std::string> journal;  // outlives the engine, whose end a recorder notes
    TestWorld world{GameScenes()};
    VehicleRegistry registry;
    BulletPhysics physics{world.engine};
    CarController* car = nullptr;
    float slowest = 1e9f;
};

}  // namespace

// Tipped past about 45 degrees a prop is down, and what it lists goes out; leaning less, it stands.
TEST(BreakawayProp, TippedOverItIsDownAndPutsOutWhatItLists) {
    for (const float degrees : {30.0f, 60.0f, 180.0f}) {
        SCOPED_TRACE(degrees);
        TestWorld world;
        SceneObject& barrel = world.engine.CreateObject("FireBarrel");
        SceneObject& fire = world.engine.CreateObject("Flame", &barrel);
        auto& prop = barrel.AddComponent<BreakawayProp>();
        prop.hideWhenDown.emplace_back(&fire);
        world.Frames(1);
        barrel.localRotation = Quat::AngleAxis(degrees, Vec3::Forward());
        world.Frames(1);
        const bool down = degrees > 45;
        EXPECT_EQ(prop.down, down);
        EXPECT_EQ(fire.ActiveSelf(), !down);
        // Stood up again by hand it stays down: the fire is not lit again.
        barrel.localRotation = {};
        world.Frames(1);
        EXPECT_EQ(prop.down, down);
    }
}

TEST_F(DrivingOnBullet, StandingPropsRestWhereTheyWereBuiltAndACarPassingCloseLeavesThemStanding) {
    struct Standing {
        SceneObject* prop;
        Vec3 position;
        Quat rotation;
    };
    std::vector<Standing> props;
    world.engine.ForEachObject([&](SceneObject& o) {
        if (o.GetComponent<BreakawayProp>()) props.push_back({&o, o.Position(), o.Rotation()});
    });
    ASSERT_GT(props.size(), 100u);
    world.Frames(180);
    for (const Standing& s : props) {
        EXPECT_EQ(s.prop->Position(), s.position) << s.prop->Name();
        EXPECT_EQ(s.prop->Rotation(), s.rotation) << s.prop->Name();
    }

    // Past the lamp with a hand's breadth between: close enough to wake it, not to touch it.
    SceneObject& object = car->Owner();
    const Vec3 spot = LampSpot();
    SceneObject* lamp = LampAt(spot);
    ASSERT_NE(lamp, nullptr);
    const Vec3 stood = lamp->Position();
    object.SetPosition({spot.x - 15, kPavementHeight + kCarRideHeight, spot.z - 0.15f - 0.9f - 0.15f});
    object.SetRotation(Quat::AngleAxis(90, Vec3::Up()));
    world.Frames(1);
    object.GetComponent<RigidBody>()->velocity = {20 / 3.6f, 0, 0};
    car->maxspeed = 20;
    car->input.throttle = 1;
    world.Frames(240);
    car->input = {};
    ASSERT_GT(object.Position().x, spot.x + 5) << "the car went by";
    world.Frames(300);
    EXPECT_LT((lamp->Position() - stood).Length(), 0.01f);
    EXPECT_GT(Up(*lamp), 0.9999f) << "it neither toppled nor leans";
    EXPECT_FALSE(lamp->GetComponent<BreakawayProp>()->down);
}

struct LampHit {
    float kmh;
    int coinsTaken;
};

struct HittingALamp : DrivingOnBullet, ::testing::WithParamInterface<LampHit> {};

// At 30 km/h the lamp goes down and the car drives on; under the game's 10 m/s it costs nothing.
// At 45 km/h it costs 30 coins once, however often the lamp and the car touch afterwards.
TEST_P(HittingALamp, KnocksItDownKeepsGoingAndPaysAtMostOnce) {
    const LampHit& c = GetParam();
    SceneObject* lamp = LampAt(LampSpot());
    ASSERT_NE(lamp, nullptr);
    auto& touches = lamp->AddComponent<Recorder>();
    touches.journal = &journal;
    auto meetings = [&] {
        return std::count_if(journal.begin(), journal.end(),
                             [](const std::string& line) { return line.starts_with(":Contact PlayerCar "); });
    };
    const int coins = Coins();
    DriveAtLamp(c.kmh, 12, 2.5);
    EXPECT_GT(slowest, c.kmh / 2) << "the car kept more than half its speed";
    EXPECT_LT(Up(*lamp), 0.5f) << "the lamp lies down";
    EXPECT_TRUE(lamp->GetComponent<BreakawayProp>()->down);
    EXPECT_EQ(Coins(), coins - c.coinsTaken);

    // Back and through where it lies, as fast again.
    const auto first = meetings();
    DriveAtLamp(c.kmh, 12, 4);
    EXPECT_GT(meetings(), first) << "the car met the lamp again";
    EXPECT_EQ(Coins(), coins - c.coinsTaken);
}

INSTANTIATE_TEST_SUITE_P(Speeds, HittingALamp, ::testing::Values(LampHit{30, 0}, LampHit{45, 30}),
                         [](const auto& c) { return std::to_string(int(c.param.kmh)) + "Kmh"; });

TEST_F(DrivingOnBullet, AKnockedDownLampStandsAgainWhenTheSceneLoads) {
    SceneObject* lamp = LampAt(LampSpot());
    ASSERT_NE(lamp, nullptr);
    DriveAtLamp(30, 12, 3);
    ASSERT_TRUE(lamp->GetComponent<BreakawayProp>()->down);

    world.engine.LoadScene(1);
    world.Frames(60);
    SceneObject* again = LampAt(LampSpot());
    ASSERT_NE(again, nullptr) << "a lamp stands on its spot";
    EXPECT_GT(Up(*again), 0.9999f);
    EXPECT_NEAR(again->Position().y, LampSpot().y + 3, 1e-4f) << "on the pavement, half its height up";
    const auto* prop = again->GetComponent<BreakawayProp>();
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(prop->down);
    EXPECT_FALSE(prop->penaltyTaken);
}

}  // namespace kerbside::testing
