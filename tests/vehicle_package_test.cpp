/*
 * Exercises car tuning, its saving and loading, player car registration, impact damage and the
 * dashboard's readouts. Most tests build a VehicleWorld, add cars that wake only after their setup
 * has run, and then change them directly or by operation name through Invoke. The tests that need
 * queued contacts or a scene change run a HeadlessGame instead, where queued work takes effect on
 * the next RunFrames. Tables of cases either build a new world per case or reset the car first, so
 * no case sees what an earlier one left behind.
 */
#include <gtest/gtest.h>

#include "platform/engine/physics_components.h"

#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>
#include <variant>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_dashboard.h"
#include "platform/vehicle/vehicle_registry.h"

namespace kerbside::testing {

namespace {

// An engine on a memory store whose services hold a vehicle registry.
struct VehicleWorld {
    // The registry goes into the services before a car can exist, because a car registers as it
    // wakes and would otherwise find nothing to register with.
    VehicleWorld() { engine.Services().Set<VehicleRegistry>(&registry); }
    // `build` sets the car up before it wakes, as a scene builder does.
    CarController& AddCar(const std::string& name, const std::function<void(CarController&)>& build = {}) {
        SceneObject& object = engine.CreateObject(name);
        // Switching the object off first keeps the new component from waking inside AddComponent.
        // Values that `build` sets, such as isPlayer or maxspeed, are then in place when
        // SetActive(true) wakes the car.
        object.SetActive(false);
        auto& car = object.AddComponent<CarController>();
        if (build) build(car);
        object.SetActive(true);
        return car;
    }
    // Order matters here: the engine takes the store by reference and is declared last, so it is
    // destroyed first, and its cars die while the registry and store still exist.
    PrefsStore store;
    VehicleRegistry registry;
    Engine engine{store, {}};
};

// Calls an operation through the type's reflected table, so the registered name is tested along
// with the method. An unknown name fails the test but returns an empty Value instead of following
// a null pointer.
Value Invoke(CarController& car, const std::string& op, Value arg = {}) {
    const OperationInfo* info = CarController::StaticType().FindOperation(op);
    EXPECT_NE(info, nullptr) << op;
    return info ? info->invoke(&car, arg) : Value{};
}

}  // namespace

// Every case checks all four wheels, so a setter that reaches the wrong axle fails as surely as
// one that stores the wrong number.
TEST(CarTuning, GarageOperationsSetTheirWheelsAndHoldValuesToTheirLimits) {
    enum Wheels { kFront, kRear, kAll };
    struct Case {
        const char* op;
        float value;
        Wheels wheels;
        float WheelSetup::*member;
        float want;
    };
    // Values inside the limits must arrive unchanged and values outside must land on the nearest
    // limit: a spring force of 5000 rises to 10000, 250000 drops to 100000, and 55000 stays.
    const Case cases[] = {
        {"SetFrontCambers", -3, kFront, &WheelSetup::camber, -3},
        {"SetRearCambers", 50, kRear, &WheelSetup::camber, CarController::kMaxCamber},
        {"SetFrontSuspensionTargets", 0.8f, kFront, &WheelSetup::suspensionTarget, 0.8f},
        {"SetRearSuspensionTargets", -1, kRear, &WheelSetup::suspensionTarget, 0},
        {"SetAllSuspensionTargets", 1.5f, kAll, &WheelSetup::suspensionTarget, 1},
        {"SetFrontSuspensionDistances", 0.3f, kFront, &WheelSetup::suspensionDistance, 0.3f},
        {"SetRearSuspensionDistances", 0, kRear, &WheelSetup::suspensionDistance,
         CarController::kMinSuspensionDistance},
        {"SetFrontSuspensionsSpringForce", 5000, kFront, &WheelSetup::springForce, 10000},
        {"SetRearSuspensionsSpringForce", 250000, kRear, &WheelSetup::springForce, 100000},
        {"SetRearSuspensionsSpringForce", 55000, kRear, &WheelSetup::springForce, 55000},
        {"SetFrontSuspensionsSpringDamper", 500, kFront, &WheelSetup::springDamper, 1000},
        {"SetRearSuspensionsSpringDamper", 20000, kRear, &WheelSetup::springDamper, 10000},
    };
    for (const Case& c : cases) {
        VehicleWorld world;
        CarController& car = world.AddCar("PlayerCar");
        // Wheel 0 stands for all four in the untouched check, which relies on a new car's wheels
        // starting with equal setups.
        const WheelSetup before = car.wheels[0];
        Invoke(car, c.op, c.value);
        for (int i = 0; i < 4; ++i) {
            const bool front = i < 2;
            // Wheels 0 and 1 are the front pair. For kRear and wheel 2 both sides of the
            // comparison are false, so the wheel counts as touched; for wheel 0 they differ. kAll
            // needs its own test, since the comparison alone would count only the rear pair.
            const bool touched = c.wheels == kAll || (c.wheels == kFront) == front;
            EXPECT_FLOAT_EQ(car.wheels[size_t(i)].*(c.member), touched ? c.want : before.*(c.member))
                << c.op << " " << c.value << " wheel " << i;
        }
    }
}

// Two rules are checked: continuous settings are clamped to their range, while choices from a list
// keep their previous value when the index is invalid.
TEST(CarTuning, GearboxDrivetrainAndWheelChoicesIgnoreWhatIsOutOfRange) {
    VehicleWorld world;
    CarController& car = world.AddCar("PlayerCar");

    struct Case {
        const char* op;
        float value;
        float want;
    };
    for (const Case& c :
         {Case{"SetGearShiftingThreshold", 0.2f, 0.5f}, Case{"SetGearShiftingThreshold", 1, 0.95f},
          Case{"SetGearShiftingThreshold", 0.7f, 0.7f}, Case{"SetClutchThreshold", 0, 0.1f},
          Case{"SetClutchThreshold", 2, 0.9f}, Case{"SetSHStrength", 3, 1}}) {
        Invoke(car, c.op, c.value);
        // Wrapping the literal in std::string compares the text; comparing two const char pointers
        // would compare addresses. The fields are not named after their operations:
        // SetClutchThreshold writes clutchInertia and SetSHStrength writes steeringHelperStrength.
        const float got = c.op == std::string("SetGearShiftingThreshold") ? car.gearShiftingThreshold
                          : c.op == std::string("SetClutchThreshold")     ? car.clutchInertia
                                                                          : car.steeringHelperStrength;
        EXPECT_FLOAT_EQ(got, c.want) << c.op << " " << c.value;
    }

    // A valid choice is made first so that there is something to keep. The -1 case then tells
    // ignoring apart from clamping, which would move the choice to 0.
    Invoke(car, "SetDrivetrainMode", 3);
    EXPECT_EQ(car.drivetrain, Drivetrain::Biased);
    for (int outside : {4, -1}) {
        Invoke(car, "SetDrivetrainMode", outside);
        EXPECT_EQ(car.drivetrain, Drivetrain::Biased) << outside;
    }

    // The upper bound comes from the registry's own list, so adding or removing wheel models needs
    // no change here as long as one remains.
    const int last = int(world.registry.changeableWheels.size()) - 1;
    Invoke(car, "ChangeWheels", last);
    EXPECT_EQ(car.wheelModel, last);
    for (int outside : {last + 1, -1}) {
        Invoke(car, "ChangeWheels", outside);
        EXPECT_EQ(car.wheelModel, last) << outside;
    }
}

TEST(CarTuning, CustomizationModeEndsThePreviews) {
    VehicleWorld world;
    CarController& car = world.AddCar("PlayerCar");
    // The previews are switched on and checked first, otherwise finding them off at the end would
    // prove nothing.
    Invoke(car, "SetCustomizationMode", true);
    Invoke(car, "PreviewSmoke", true);
    Invoke(car, "PreviewExhaustFlame", true);
    EXPECT_TRUE(car.previewSmoke && car.previewExhaustFlame);
    Invoke(car, "SetCustomizationMode", false);
    EXPECT_FALSE(car.customizationMode || car.previewSmoke || car.previewExhaustFlame);
}

TEST(CarTuningStore, SaveLoadAndResetRoundTripUnderTheCarsOwnKeys) {
    VehicleWorld world;
    // The top speed is set before the car wakes, so 180 belongs to the state that ResetTuning
    // later restores.
    CarController& car = world.AddCar("PlayerCar", [](CarController& c) { c.maxspeed = 180; });
    // This is a copy of the tuning values alone, so later setters on the car do not alter the
    // snapshot.
    const VehicleTuning asBuilt = car;
    EXPECT_FLOAT_EQ(asBuilt.maxspeed, 180);

    EXPECT_FALSE(car.LoadTuning()) << "nothing saved yet";
    EXPECT_EQ(VehicleTuning(car), asBuilt);

    // These values lie within the setters' limits, so neither the setters nor a later load changes
    // them and the round trip can be compared exactly.
    car.SetFrontSuspensionsSpringForce(60000);
    car.SetRearCambers(-2.5f);
    car.SetDrivetrainMode(2);
    car.SetABS(false);
    car.SetTyreSmokeColor(Color::FromBytes(255, 0, 128));
    car.maxspeed = 260;
    const VehicleTuning tuned = car;
    car.SaveTuning();
    // Keys are built as Vehicle, the car's name and the field, with a wheel prefix such as FL for
    // values held per wheel.
    EXPECT_TRUE(world.store.HasKey("Vehicle.PlayerCar.maxspeed"));
    EXPECT_TRUE(world.store.HasKey("Vehicle.PlayerCar.FL.springForce"));
    EXPECT_FALSE(world.store.HasKey("VehicleRace")) << "the game's own keys stay the game's";

    // Resetting between save and load shows that the load brings the tuned values back, and that a
    // reset leaves the save in place.
    car.ResetTuning();
    EXPECT_EQ(VehicleTuning(car), asBuilt);
    EXPECT_TRUE(car.LoadTuning());
    EXPECT_EQ(VehicleTuning(car), tuned);

    // Another car of another name has its own save; a new car of the same name finds this one.
    CarController& other = world.AddCar("OtherCar");
    EXPECT_FALSE(other.LoadTuning());
    // The object is called Spare but its vehicleName is PlayerCar, so finding the save shows that
    // the keys follow vehicleName.
    CarController& again = world.AddCar("Spare", [](CarController& c) { c.vehicleName = "PlayerCar"; });
    EXPECT_TRUE(again.LoadTuning());
    EXPECT_EQ(VehicleTuning(again), tuned);
}

// A save edited in the store goes on the car only as far as the controls could have set it.
TEST(CarTuningStore, EditedSavedValuesAreHeldToWhatTheControlsCanSet) {
    // NaN plays two parts in the table: as a stored value it must be refused, and as an expected
    // value it means the car keeps what it had.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* key;
        PrefValue stored;
        std::function<float(const CarController&)> read;
        float expected;  // NaN: the car's value before the load
    };
    // NaN and invalid choices are refused, while finite numbers beyond a limit are clamped, as
    // camber 400 becomes 30. engineTorque has no such limit, so even -1e30 loads as stored.
    const std::vector<Case> cases = {
        {"maxspeed", nan, [](const CarController& c) { return c.maxspeed; }, nan},
        {"engineTorque", -1e30f, [](const CarController& c) { return c.engineTorque; }, -1e30f},
        {"FL.camber", nan, [](const CarController& c) { return c.wheels[0].camber; }, nan},
        {"RR.camber", 400.0f, [](const CarController& c) { return c.wheels[3].camber; }, 30},
        {"FR.springForce", 1e9f, [](const CarController& c) { return c.wheels[1].springForce; }, 100000},
        {"RL.springDamper", -5.0f, [](const CarController& c) { return c.wheels[2].springDamper; }, 1000},
        {"FL.suspensionDistance", 0.0f,
         [](const CarController& c) { return c.wheels[0].suspensionDistance; }, 0.02f},
        {"FL.suspensionTarget", 9.0f, [](const CarController& c) { return c.wheels[0].suspensionTarget; }, 1},
        {"gearShiftingThreshold", 0.0f, [](const CarController& c) { return c.gearShiftingThreshold; }, 0.5f},
        {"clutchInertia", nan, [](const CarController& c) { return c.clutchInertia; }, nan},
        {"steeringHelperStrength", -3.0f, [](const CarController& c) { return c.steeringHelperStrength; }, 0},
        {"tyreSmokeColor.g", 7.0f, [](const CarController& c) { return c.tyreSmokeColor.g; }, 1},
        {"headlightColor.r", nan, [](const CarController& c) { return c.headlightColor.r; }, nan},
        {"wheelModel", int32_t(INT32_MIN), [](const CarController& c) { return float(c.wheelModel); }, nan},
        {"wheelModel", int32_t(2), [](const CarController& c) { return float(c.wheelModel); }, 2},
        {"drivetrain", int32_t(77), [](const CarController& c) { return float(c.drivetrain); }, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        VehicleWorld world;
        CarController& car = world.AddCar("PlayerCar");
        // A full save comes first so that LoadTuning finds one and succeeds; the case then
        // overwrites a single key in it.
        car.SaveTuning();
        const float before = c.read(car);
        // The type held by the variant picks the store call, so an integer setting is written as
        // an integer and a float as a float. That is why the table spells out int32_t and the f
        // suffix.
        std::visit([&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            const std::string key = std::string("Vehicle.PlayerCar.") + c.key;
            if constexpr (std::is_same_v<V, int32_t>) world.store.SetInt(key, v);
            if constexpr (std::is_same_v<V, float>) world.store.SetFloat(key, v);
        }, c.stored);
        ASSERT_TRUE(car.LoadTuning());
        // A NaN that slipped onto the car would fail here, because NaN compares unequal to
        // everything, itself included.
        EXPECT_EQ(c.read(car), std::isnan(c.expected) ? before : c.expected);
    }
}

TEST(CarTuningStore, ASelectedTemplateIsWhatResetGoesBackTo) {
    VehicleWorld world;
    CarController& car = world.AddCar("PlayerCar");
    VehicleTuning sporty = car;
    sporty.maxspeed = 300;
    sporty.drivetrain = Drivetrain::AllWheel;
    car.SelectTemplate(sporty);
    // Moves the car off the template, so that the reset has something to undo and must return to
    // the template rather than to the tuning the car was built with.
    car.SetDrivetrainMode(0);
    Invoke(car, "ResetTuning");
    EXPECT_EQ(VehicleTuning(car), sporty);
}

TEST(VehicleRegistryTest, ThePlayerCarRegistersWhenItWakesAndReadsAsNoneOnceDestroyed) {
    VehicleWorld world;
    std::vector<std::string> told;
    // The listener is added before any car, so the final list shows both that Traffic was never
    // announced and that PlayerCar was announced exactly once.
    world.registry.OnPlayerCarRegistered([&](CarController& c) { told.push_back(c.Owner().Name()); });

    world.AddCar("Traffic", [](CarController& c) { c.isPlayer = false; });
    EXPECT_EQ(world.registry.PlayerCar(), nullptr);
    CarController& car = world.AddCar("PlayerCar");
    EXPECT_EQ(world.registry.PlayerCar(), &car);
    EXPECT_EQ(told, std::vector<std::string>{"PlayerCar"});

    // The reference `car` dangles from here on; the registry must answer null rather than hand out
    // the destroyed car.
    world.engine.DestroyImmediate(car.Owner());
    EXPECT_EQ(world.registry.PlayerCar(), nullptr);
}

TEST(VehicleRegistryTest, ListenersGoAwayWithTheirOwnerOrWhenRemoved) {
    VehicleWorld world;
    int ownedCalls = 0, freeCalls = 0;
    SceneObject& garage = world.engine.CreateObject("Garage");
    // Passing an owner ties the listener's life to that object; without one, the returned id is
    // the way to remove it.
    world.registry.OnPlayerCarRegistered([&](CarController&) { ++ownedCalls; }, &garage);
    auto id = world.registry.OnPlayerCarRegistered([&](CarController&) { ++freeCalls; });

    world.AddCar("First");
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(freeCalls, 1);

    // Each listener leaves by its own route, and the unchanged counts after the second car confirm
    // that neither is still called.
    world.engine.DestroyImmediate(garage);
    world.registry.RemoveListener(id);
    EXPECT_EQ(world.registry.ListenerCount(), 0u);
    world.AddCar("Second");
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(freeCalls, 1);
}

TEST(VehicleRegistryTest, ARegistryGoneBeforeTheEngineIsNotReachedByDyingCars) {
    PrefsStore store;
    // Heap ownership lets the test choose the order of destruction, here the registry before the
    // engine, the reverse of VehicleWorld.
    auto engine = std::make_unique<Engine>(store, std::vector<SceneDefinition>{});
    auto registry = std::make_unique<VehicleRegistry>();
    engine->Services().Set<VehicleRegistry>(registry.get());
    engine->CreateObject("PlayerCar").AddComponent<CarController>();
    registry.reset();
    // A destroyed registry must have withdrawn itself from the services, so that a later lookup
    // gives null instead of a stale pointer.
    EXPECT_EQ(engine->Services().Get<VehicleRegistry>(), nullptr);
    engine.reset();  // destroys the car, which must not reach the registry (AddressSanitizer watches)
}

TEST(VehicleRegistryTest, TheHeadlessDriverRegistersTheScenesCarAndForgetsItWithItsScene) {
    PrefsStore store;
    std::vector<SceneDefinition> scenes = {
        {"Garage", [](Engine& e) { e.CreateObject("PlayerCar").AddComponent<CarController>(); }},
        {"Empty", [](Engine&) {}}};
    HeadlessGame game(store, scenes);
    // No frame has run yet: constructing the driver already loads the first scene and wakes its
    // car.
    CarController* car = game.Vehicles().PlayerCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Owner().Name(), "PlayerCar");

    game.GetEngine().LoadScene(1);
    // The scene change is given a frame to complete. After it `car` points to a destroyed object,
    // so only the registry is asked.
    game.RunFrames(1);
    EXPECT_EQ(game.Vehicles().PlayerCar(), nullptr);
}

TEST(CarDamage, HardContactsDamageTheCarAndRepairMendsIt) {
    PrefsStore store;
    HeadlessGame game(store, {{"Road", [](Engine& e) {
                                   SceneObject& car = e.CreateObject("PlayerCar");
                                   car.AddComponent<CarController>();
                                   car.AddComponent<Collider>();
                                   e.CreateObject("Lamp").AddComponent<Collider>();
                               }}});
    CarController& car = *game.Vehicles().PlayerCar();
    SceneObject& lamp = *game.GetEngine().Find("Lamp");
    struct Case {
        float speed;
        bool harms;
    };
    // The harmless speed itself must do no damage, which fixes the limit as inclusive. The contact
    // at 500 checks that damage stops at 1 however hard the hit.
    for (const Case& c :
         {Case{CarController::kHarmlessImpactSpeed, false}, Case{30, true}, Case{500, true}}) {
        // Damage is cleared before each contact, so the result belongs to this speed alone.
        car.Repair();
        game.Physics().QueueContact(car.Owner(), lamp, {0, 0, c.speed});
        game.RunFrames(1);
        EXPECT_EQ(car.damage > 0, c.harms) << c.speed;
        EXPECT_LE(car.damage, 1) << c.speed;
    }
    Invoke(car, "Repair");
    EXPECT_EQ(car.damage, 0);
}

TEST(VehicleDashboardTest, InFullModeTheTopRowComesBackOnlyWhileTheTuningFlagIsDown) {
    enum class Row { Hidden, Shown };
    struct Case {
        VehicleDashboard::DisplayMode mode;
        bool tuning;
        Row before, after;
    };
    using M = VehicleDashboard::DisplayMode;
    // The dashboard may only switch the row on: in Full mode with the flag up a hidden row stays
    // hidden, yet a shown one stays shown. Minimal mode leaves a hidden row hidden even with the
    // flag down.
    const Case cases[] = {
        {M::Full, false, Row::Hidden, Row::Shown}, {M::Full, true, Row::Hidden, Row::Hidden},
        {M::Full, true, Row::Shown, Row::Shown},  // never switched off for the flag
        {M::Full, false, Row::Shown, Row::Shown},  {M::Minimal, false, Row::Hidden, Row::Hidden},
    };
    for (const Case& c : cases) {
        VehicleWorld world;
        SceneObject& row = world.engine.CreateObject("TopButtons");
        row.SetActive(c.before == Row::Shown);
        auto& dashboard = world.engine.CreateObject("Dashboard").AddComponent<VehicleDashboard>();
        dashboard.displayMode = c.mode;
        dashboard.topButtons = &row;
        bool flag = c.tuning;
        // The dashboard gets a callback rather than a copy, so it reads the flag's current value;
        // the captured local must outlive the frame run below.
        dashboard.tuningFlag = [&flag] { return flag; };
        world.engine.RunFrame(1.0 / 60);
        EXPECT_EQ(row.ActiveSelf(), c.after == Row::Shown)
            << "mode " << int(c.mode) << " tuning " << c.tuning << " shown " << (c.before == Row::Shown);
        EXPECT_EQ(flag, c.tuning) << "the dashboard never changes the flag";
    }
}

TEST(VehicleDashboardTest, ShowsThePlayerCarsSpeedGearAndRevs) {
    VehicleWorld world;
    CarController& car = world.AddCar("PlayerCar");
    auto& dashboard = world.engine.CreateObject("Dashboard").AddComponent<VehicleDashboard>();
    struct Case {
        float speed;
        int gear;
        const char* text;
    };
    // No frame runs between setting the car and reading the dashboard, so the getters must work
    // from the car's current values. Reversing at -12 reads as gear R and a speed of 12.
    for (const Case& c : {Case{-12, -1, "R"}, Case{0, 0, "N"}, Case{88, 3, "3"}}) {
        car.speed = c.speed;
        car.currentGear = c.gear;
        EXPECT_EQ(dashboard.GearText(), c.text);
        EXPECT_FLOAT_EQ(dashboard.SpeedKmh(), std::abs(c.speed));
    }
    // Revs is a share of the maximum engine speed held to 1, so twice the maximum still reads as a
    // full gauge.
    car.engineRPM = CarController::kMaxEngineRPM * 2;
    EXPECT_FLOAT_EQ(dashboard.Revs(), 1);
}

}  // namespace kerbside::testing
