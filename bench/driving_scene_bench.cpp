// One frame of the driving scene's game logic, headless: every behaviour of the city in play, a
// gift-pack mission running, fuel draining and the weather cycle on; and the same frame with the
// city's junctions, walkers and flickering lights stopped, to show what they cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "menu/main_scene_handler.h"
#include "mission/score_collector.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"
#include "scenes/lamp_glow.h"
#include "scenes/walk_cycle.h"
#include "support/heap_counter.h"
#include "world/c_signal_controller.h"
#include "world/flicker_light.h"
#include "world/way_points.h"

namespace kerbside {
namespace {

// Five minutes of play: within one tank (320 s) and the countdown of the last gift-pack mission
// (600 s), through the weather cycle's rain and snow.
constexpr int64_t kFrames = 5 * 60 * 60;

// The car is in the city, with the automatic weather and the last gift-pack mission accepted.
struct DrivingCity {
    explicit DrivingCity(const std::string& path) : store(StoreOptions{path, [](const std::string&) {}}) {
        RegisterGameTypes();
        store.SetInt("GiftPackMissionNo", 4);
        store.SetFloat("Fuel", 1);
        game = std::make_unique<HeadlessGame>(store, GameScenes());
        MainSceneHandler::WhichLevel = true;
        Engine& engine = game->GetEngine();
        engine.LoadScene(1);
        game->RunFrames(3);
        collector = engine.FindObjectOfType<ScoreCollector>();
        if (!collector) return;
        collector->OnWhichMission("Auto");
        SceneObject* car = engine.FindWithTag("Player");
        SceneObject* start = engine.FindWithTag("GiftPack");
        if (car && start) game->Physics().QueueTriggerEnter(*car, *start);
        game->RunFrames(1);
        collector->OnWhichMission("OnMissionAccept");
        game->RunFrames(120);
    }

    PrefsStore store;
    std::unique_ptr<HeadlessGame> game;
    ScoreCollector* collector = nullptr;

    // Seconds left on the mission's countdown: the mission still runs at the end.
    int64_t Timer() const {
        const FieldInfo* field = collector ? collector->Type().FindField("Timer") : nullptr;
        return field ? int64_t(field->get(collector).Number()) : -1;
    }
};

// Switches off the objects that carry the living city's behaviours: their sequences end with them.
void StillCity(Engine& engine) {
    std::vector<SceneObject*> living;
    engine.ForEachObject([&](SceneObject& o) {
        if (o.GetComponent<CSignalController>() || o.GetComponent<LampGlow>() ||
            o.GetComponent<WayPoints>() || o.GetComponent<WalkCycle>() || o.GetComponent<FlickerLight>())
            living.push_back(&o);
    });
    for (SceneObject* o : living) o->SetActive(false);
}

void BM_DrivingSceneFrame(benchmark::State& state) {
    const bool still = state.range(0) == 0;
    const auto path = std::filesystem::temp_directory_path() / "kerbside_driving_bench.db";
    std::filesystem::remove(path);
    {
        DrivingCity city(path.string());
        if (!city.collector) {
            state.SkipWithError("the driving scene has no ScoreCollector");
            return;
        }
        Engine& engine = city.game->GetEngine();
        if (still) StillCity(engine);
        std::vector<double> micros;
        micros.reserve(size_t(kFrames));
        uint64_t allocations = 0;
        for (auto _ : state) {
            const uint64_t before = HeapAllocations();
            const auto t0 = std::chrono::steady_clock::now();
            engine.RunFrame(HeadlessGame::kFrameSeconds);
            const auto t1 = std::chrono::steady_clock::now();
            allocations += HeapAllocations() - before;
            if (micros.size() < micros.capacity())
                micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        std::sort(micros.begin(), micros.end());
        auto at = [&](double q) {
            return micros.empty() ? 0.0 : micros[size_t(q * double(micros.size() - 1))];
        };
        state.counters["median_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["worst_us"] = micros.empty() ? 0.0 : micros.back();
        state.counters["allocs_per_frame"] =
            double(allocations) / double(std::max<int64_t>(1, state.iterations()));
        state.counters["live_sequences"] = double(engine.Sequences().LiveCount());
        state.counters["timer_left"] = double(city.Timer());
    }
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
}
BENCHMARK(BM_DrivingSceneFrame)
    ->ArgName("living_city")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames)
    ->Repetitions(3);

}  // namespace
}  // namespace kerbside

BENCHMARK_MAIN();
