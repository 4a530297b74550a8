// Cost of one desktop physics step in a city-sized scene: the scene walk that keeps Bullet in line,
// two 120 Hz substeps with the car driving, and the write-back.
#include <benchmark/benchmark.h>

#include "platform/desktop/physics/bullet_physics.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/game_scenes.h"

namespace kerbside {
namespace {

// Drops the events, so the timings hold the step itself and no reaction to a trigger or contact.
struct NoEvents final : PhysicsEventSink {
    void TriggerEntered(SceneObject&, SceneObject&) override {}
    void Contacted(SceneObject&, SceneObject&, Vec3) override {}
};

// Blocks of buildings with props and trigger volumes between them, on one road box.
void BuildCity(Engine& engine, int blocks) {
    SceneObject& road = engine.CreateObject("Road");
    // Half the box's height down, which puts the road's top at y = 0.
    road.localPosition = {0, -0.5f, 0};
    road.AddComponent<Collider>().size = {2000, 1, 2000};
    for (int x = 0; x < blocks; ++x)
        for (int z = 0; z < blocks; ++z) {
            SceneObject& block = engine.CreateObject("Block");
            // For an even count the grid is centred on the origin: 10 blocks put centres from -135
            // to 135, 30 apart. The extra 15 leaves the origin in a gap between blocks, where the
            // car starts.
            block.localPosition = {float(x - blocks / 2) * 30 + 15, 0, float(z - blocks / 2) * 30 + 15};
            for (int i = 0; i < 4; ++i) {
                SceneObject& house = engine.CreateObject("House", &block);
                // A two by two group: centres 10 apart and houses 8 wide leave gaps of 2, and y =
                // 5 rests the 10 high boxes on the road.
                house.localPosition = {float(i % 2) * 10 - 5, 5, float(i / 2) * 10 - 5};
                house.AddComponent<Collider>().size = {8, 10, 8};
                house.AddComponent<MeshRenderer>().size = {8, 10, 8};
            }
            SceneObject& lamp = engine.CreateObject("Lamp", &block);
            lamp.SetTag("CityThing");
            lamp.localPosition = {-11, 2, -11};
            lamp.AddComponent<Collider>().size = {0.3f, 4, 0.3f};
            SceneObject& gift = engine.CreateObject("Gift", &block);
            gift.SetTag("MissionsThings");
            gift.localPosition = {-13, 0.5f, 0};
            auto& volume = gift.AddComponent<Collider>();
            volume.isTrigger = true;
            volume.size = {1, 1, 1};
        }
    SceneObject& car = engine.CreateObject("PlayerCar");
    car.localPosition = {0, 0.62f, 0};
    car.AddComponent<RigidBody>().mass = 1200;
    auto& body = car.AddComponent<Collider>();
    body.size = {1.8f, 1.15f, 4.2f};
    body.center = {0, 0.25f, 0};
    car.AddComponent<CarController>().input.throttle = 1;
}

void BM_PhysicsStepInACity(benchmark::State& state) {
    PrefsStore store;
    VehicleRegistry registry;
    Engine engine(store, {});
    engine.Services().Set<VehicleRegistry>(&registry);
    BuildCity(engine, int(state.range(0)));
    BulletPhysics physics(engine);
    NoEvents sink;
    // One step ahead of the loop keeps the cost of first taking in the whole scene out of the
    // measurement.
    physics.Step(1.0 / 60, sink);
    for (auto _ : state) physics.Step(1.0 / 60, sink);
    state.counters["bullet objects"] = double(physics.EntryCount());
}
// A block holds six colliders (four houses, a lamp, a gift), so with the road and the car 10 makes
// 602 of them and 20 makes 2402.
BENCHMARK(BM_PhysicsStepInACity)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

// The game's own driving scene, the car driving on.
void BM_PhysicsStepInTheDrivingScene(benchmark::State& state) {
    PrefsStore store;
    VehicleRegistry registry;
    Engine engine(store, GameScenes());
    // The engine keeps a pointer to the registry, which is declared earlier so that it outlives
    // the engine.
    engine.Services().Set<VehicleRegistry>(&registry);
    BulletPhysics physics(engine);
    engine.SetPhysics(&physics);
    engine.LoadFirstScene();
    engine.LoadScene(1);
    // Two seconds of whole game frames run untimed first; the loop below then times physics steps
    // alone, without the rest of a frame.
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0 / 60);
    NoEvents sink;
    for (auto _ : state) {
        // The car is looked up anew for each step, and without one the step still runs. The lookup
        // and the throttle write fall inside the timed loop.
        if (CarController* car = registry.PlayerCar()) car->input.throttle = 1;
        physics.Step(1.0 / 60, sink);
    }
    state.counters["bullet objects"] = double(physics.EntryCount());
}
BENCHMARK(BM_PhysicsStepInTheDrivingScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kerbside

BENCHMARK_MAIN();
