// What one driving-scene frame costs the game thread in the store: write the fuel level and read
// three ints. PrefsStore is measured against two ways of saving on the game thread itself: an
// SQLite autocommit transaction per write, and rewriting a key-value text file with fsync.
//
// Each frame is timed by itself; the counters give the median, 99th percentile and worst frame in
// microseconds. Files go to a fresh folder under $KERBSIDE_BENCH_DIR, or /tmp.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/prefs_store.h"

namespace kerbside {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("KERBSIDE_BENCH_DIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/kerbside-store-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// About a hundred keys, like the game's store after some play.
std::vector<std::pair<std::string, PrefValue>> GameKeys() {
    std::vector<std::pair<std::string, PrefValue>> keys;
    for (const char* kind : {"Hat", "Light", "BackBumper", "Tyre"}) {
        for (int n = 1; n <= 7; ++n) {
            keys.emplace_back(kind + std::to_string(n) + "IsUnlocked", std::string(n == 1 ? "Yes" : "No"));
            keys.emplace_back(kind + std::to_string(n) + "Price", n * 75 - 75);
        }
        keys.emplace_back(std::string("Current") + kind, 1);
    }
    for (const char* key :
         {"TotalCurrency", "PassengerMissionNo", "GiftPackMissionNo", "DiamondPackMissionNo",
          "OffroadMissionNo", "RaceLevel", "BrakeLevel", "EngineLevel", "VehicleRace", "VehicleBrake",
          "VehicleEngine", "PlayerCarColorApplied"}) {
        keys.emplace_back(key, 1);
    }
    keys.emplace_back("Sound", std::string("On"));
    keys.emplace_back("PlayerCarColorValue", std::string("FF0000FF"));
    keys.emplace_back("Fuel", 1.0f);
    // The vehicle package keeps tuning of its own in the same store.
    for (int i = 0; i < 25; ++i) keys.emplace_back("VehicleTuning" + std::to_string(i), 0.5f);
    return keys;
}

constexpr const char* kReadKeys[] = {"TotalCurrency", "PassengerMissionNo", "CurrentTyre"};

float FuelOfFrame(int64_t frame) {
    return 1.0f - static_cast<float>(frame % 10000) * 1e-4f;
}

// Per-frame times of one run, reported as counters.
class FrameTimes {
public:
    explicit FrameTimes(benchmark::State& state) : state_(state) {
        times_.reserve(static_cast<size_t>(state.max_iterations));
    }

    void Add(Clock::duration frame) {
        const double seconds = std::chrono::duration<double>(frame).count();
        times_.push_back(seconds * 1e6);
        state_.SetIterationTime(seconds);
    }

    void Report() {
        if (times_.empty()) return;
        std::sort(times_.begin(), times_.end());
        const auto at = [&](double q) {
            return times_[std::min(times_.size() - 1, static_cast<size_t>(q * times_.size()))];
        };
        state_.counters["median_us"] = at(0.5);
        state_.counters["p99_us"] = at(0.99);
        state_.counters["p999_us"] = at(0.999);
        state_.counters["max_us"] = times_.back();
    }

private:
    benchmark::State& state_;
    std::vector<double> times_;
};

void SpinUntil(Clock::time_point deadline) {
    while (Clock::now() < deadline) {
    }
}

// (a) The store: memory reads and writes, EndFrame hands the write to the writer thread. The
// argument paces frames (microseconds from one frame's start to the next; 0 = back to back), so
// the writer commits, and checkpoints, while frames are being measured.
void BM_Frame_PrefsStore(benchmark::State& state) {
    TempDir dir;
    PrefsStore store({.path = dir.File("progress.db"), .log = {}});
    for (const auto& [key, value] : GameKeys()) {
        if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        if (const auto* t = std::get_if<std::string>(&value)) store.SetText(key, *t);
    }
    store.Flush();
    const auto pace = std::chrono::microseconds(state.range(0));
    const uint64_t committedBefore = store.CommittedBatches();

    FrameTimes times(state);
    int64_t frame = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        store.SetFloat("Fuel", FuelOfFrame(frame++));
        for (const char* key : kReadKeys) benchmark::DoNotOptimize(store.GetInt(key));
        store.EndFrame();
        times.Add(Clock::now() - start);
        if (pace.count() > 0) SpinUntil(start + pace);
    }
    // How many frames the writer had committed when the last one ended.
    state.counters["committed_frames"] = static_cast<double>(store.CommittedBatches() - committedBefore);
    store.Flush();
    times.Report();
}
BENCHMARK(BM_Frame_PrefsStore)
    ->Arg(100)
    ->Arg(0)
    ->Iterations(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// (b) SQLite on the game thread: each write its own autocommit transaction, reads by SELECT,
// checkpoints by SQLite's automatic checkpoint. The argument is PRAGMA synchronous (1 NORMAL, 2 FULL).
void BM_Frame_SqliteAutocommit(benchmark::State& state) {
    TempDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.File("progress.db").c_str(), &db);
    const std::string synchronous = "PRAGMA synchronous = " + std::to_string(state.range(0));
    for (const char* sql :
         {"PRAGMA journal_mode = WAL", synchronous.c_str(),
          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB) "
          "WITHOUT ROWID"}) {
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND kind = 0", -1, &select, nullptr);
    const auto put = [&](const std::string& key, const PrefValue& value) {
        sqlite3_bind_text(upsert, 1, key.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
        if (const auto* i = std::get_if<int32_t>(&value)) sqlite3_bind_int64(upsert, 3, *i);
        if (const auto* f = std::get_if<float>(&value))
            sqlite3_bind_int64(upsert, 3, std::bit_cast<uint32_t>(*f));
        if (const auto* t = std::get_if<std::string>(&value)) {
            sqlite3_bind_blob(upsert, 3, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
        }
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    };
    for (const auto& [key, value] : GameKeys()) put(key, value);
    const std::string fuel = "Fuel";

    FrameTimes times(state);
    int64_t frame = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        put(fuel, FuelOfFrame(frame++));
        for (const char* key : kReadKeys) {
            sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(select) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(select, 0));
            sqlite3_reset(select);
        }
        times.Add(Clock::now() - start);
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(select);
    sqlite3_close(db);
    times.Report();
}
BENCHMARK(BM_Frame_SqliteAutocommit)
    ->Arg(1)
    ->Iterations(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_SqliteAutocommit)
    ->Arg(2)
    ->Iterations(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// (c) A text file of all keys, rewritten whole on each write: temporary file, fsync, rename.
void BM_Frame_TextFileFsync(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.File("progress.txt");
    const std::string temporary = path + ".tmp";
    std::map<std::string, PrefValue> values;
    for (auto& [key, value] : GameKeys()) values.emplace(std::move(key), std::move(value));
    std::string text;

    FrameTimes times(state);
    int64_t frame = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        values["Fuel"] = FuelOfFrame(frame++);
        for (const char* key : kReadKeys)
            benchmark::DoNotOptimize(std::get<int32_t>(values.find(key)->second));
        text.clear();
        for (const auto& [key, value] : values) {
            text += key;
            text += '=';
            if (const auto* i = std::get_if<int32_t>(&value)) text += "i:" + std::to_string(*i);
            if (const auto* f = std::get_if<float>(&value))
                text += "f:" + std::to_string(std::bit_cast<uint32_t>(*f));
            if (const auto* t = std::get_if<std::string>(&value)) text += "t:" + *t;
            text += '\n';
        }
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(write(fd, text.data(), text.size()));
        fsync(fd);
        close(fd);
        rename(temporary.c_str(), path.c_str());
        times.Add(Clock::now() - start);
    }
    times.Report();
}
BENCHMARK(BM_Frame_TextFileFsync)->Iterations(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A read: from the store's memory.
void BM_GetInt(benchmark::State& state) {
    TempDir dir;
    PrefsStore store({.path = dir.File("progress.db"), .log = {}});
    for (const auto& [key, value] : GameKeys()) {
        if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(kReadKeys[next]));
        next = next == 2 ? 0 : next + 1;
    }
}
BENCHMARK(BM_GetInt);

}  // namespace
}  // namespace kerbside

BENCHMARK_MAIN();
