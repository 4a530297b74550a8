// Frame cost of the engine core: behaviours per frame, sequence starts and resumes, walkers.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/physics_components.h"
#include "platform/headless/headless_physics.h"
#include "platform/store/prefs_store.h"
#include "support/heap_counter.h"

namespace kerbside {
namespace {

// A typical small per-frame behaviour: reads time, moves its object a little.
class Spinner : public Behaviour {
    KERBSIDE_TYPE(Spinner)
public:
    float speed = 1;
    Sequence Tick() {
        for (;;) co_await NextFrame{};
    }
    Sequence Blink() { co_await NextFrame{}; }

protected:
    void Update() override {
        float dt = float(GetEngine().Time().deltaTime);
        Owner().localPosition.x += speed * dt;
    }
};

}  // namespace

KERBSIDE_REFLECT(Spinner, Behaviour) {}

namespace {

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    PrefsStore store;
    Engine engine(store, {});
    for (int i = 0; i < 1000; ++i) engine.CreateObject("Thing").AddComponent<Spinner>();
    engine.RunFrame(1.0 / 60);
    for (auto _ : state) engine.RunFrame(1.0 / 60);
}
BENCHMARK(BM_FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

// Starting a run beside 10,000 live ones; finished runs are retired by frames outside the timing.
void BM_SequenceStartWith10000Live(benchmark::State& state) {
    PrefsStore store;
    Engine engine(store, {});
    Spinner& owner = engine.CreateObject("Owner").AddComponent<Spinner>();
    for (int i = 0; i < 10000; ++i) owner.StartSequence(owner.Tick());
    for (int i = 0; i < 2000; ++i) owner.StartSequence(owner.Blink());  // warm the pool
    engine.RunFrame(1.0 / 60);
    engine.RunFrame(1.0 / 60);

    uint64_t starts = 0, allocations = 0;
    for (auto _ : state) {
        uint64_t before = HeapAllocations();
        owner.StartSequence(owner.Blink());
        allocations += HeapAllocations() - before;
        if (++starts % 1000 == 0) {
            state.PauseTiming();
            engine.RunFrame(1.0 / 60);
            engine.RunFrame(1.0 / 60);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_start"] = double(allocations) / double(starts);
    state.counters["live"] = double(engine.Sequences().LiveCount());
}
BENCHMARK(BM_SequenceStartWith10000Live)->Unit(benchmark::kNanosecond);

// One frame in which 10,000 live runs each resume once.
void BM_Resume10000Sequences(benchmark::State& state) {
    PrefsStore store;
    Engine engine(store, {});
    Spinner& owner = engine.CreateObject("Owner").AddComponent<Spinner>();
    owner.SetEnabled(false);  // measure the sequences alone
    for (int i = 0; i < 10000; ++i) owner.StartSequence(owner.Tick());
    engine.RunFrame(1.0 / 60);
    uint64_t before = HeapAllocations();
    for (auto _ : state) engine.RunFrame(1.0 / 60);
    state.counters["allocs_per_frame"] =
        double(HeapAllocations() - before) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_Resume10000Sequences)->Unit(benchmark::kMicrosecond);

// A frame with walking navigation agents, each with a box below it, in a scene of 2,000 colliders
// (one in ten a trigger) that the headless driver checks the walkers against.
void BM_FrameWithWalkers(benchmark::State& state) {
    PrefsStore store;
    Engine engine(store, {});
    HeadlessPhysics physics;
    physics.Attach(engine);
    engine.SetPhysics(&physics);
    for (int i = 0; i < 2000; ++i) {
        SceneObject& thing = engine.CreateObject("Thing");
        thing.localPosition = {float(i % 50) * 4, 0, float(i / 50) * 4};
        thing.AddComponent<Collider>().isTrigger = i % 10 == 0;
    }
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& walker = engine.CreateObject("Walker");
        walker.localPosition = {float(i) * 2, 0, -5};
        engine.CreateObject("Gate", &walker).AddComponent<Collider>().size = {0.3f, 0.3f, 0.3f};
        walker.AddComponent<NavAgent>().SetDestination({float(i) * 2, 0, 1e6f});
    }
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0 / 60);
    uint64_t before = HeapAllocations();
    for (auto _ : state) engine.RunFrame(1.0 / 60);
    state.counters["allocs_per_frame"] =
        double(HeapAllocations() - before) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_FrameWithWalkers)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kerbside

BENCHMARK_MAIN();
