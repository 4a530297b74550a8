// soak_headless: restarts the game many times in one process, each time playing a script on the
// headless driver, and prints how the process's resident memory and its live C++ heap grow after a
// warm-up.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "app/scenario/headless_scripted_game.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/value_match.h"
#include "scenes/game_scenes.h"

namespace kerbside {
namespace {

constexpr const char* kUsage =
    "usage: soak_headless [--rounds N] [--warmup N] [--store PATH] SCRIPT\n"
    "  plays SCRIPT N times (400) in this process, each play a restart of the game, and prints\n"
    "  the growth of resident memory and of the live C++ heap after the first warm-up plays (a\n"
    "  tenth of them)\n";

// This process's resident memory in KiB; 0 where /proc cannot tell.
long ResidentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Bytes of the program's live C++ heap blocks, counted by the operators below: what is still held,
// whatever pages the allocator keeps.
std::atomic<int64_t> liveHeapBytes{0};

void ReleaseHeap(void* p) {
    if (p) liveHeapBytes.fetch_sub(int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

long HeapKib() {
    return long(liveHeapBytes.load(std::memory_order_relaxed) / 1024);
}

struct Totals {
    uint64_t sceneLoads = 0;
    uint64_t frames = 0;
};

// A game that adds its scene loads and frames to the totals when it ends.
class CountedGame final : public ScriptedGame {
public:
    CountedGame(std::unique_ptr<ScriptedGame> game, Totals& totals)
        : game_(std::move(game)), totals_(totals) {}
    ~CountedGame() override { totals_.sceneLoads += game_->GetEngine().SceneLoads(); }

    Engine& GetEngine() override { return game_->GetEngine(); }
    void RunFrames(int count) override {
        totals_.frames += uint64_t(count);
        game_->RunFrames(count);
    }
    ScriptedInput& Input() override { return game_->Input(); }
    HeadlessPhysics& InjectedPhysics() override { return game_->InjectedPhysics(); }
    AdSimulation& Ads() override { return game_->Ads(); }
    const std::vector<std::string>& OpenedLinks() const override { return game_->OpenedLinks(); }

private:
    std::unique_ptr<ScriptedGame> game_;
    Totals& totals_;
};

double Mib(long kib) {
    return double(kib) / 1024.0;
}

// One measure's figures after the warm-up play `base`: its level, its curve at tenths of the run
// (to tell a steady climb from one step) and its growth per restart and per scene load. Returns the
// growth per restart in KiB.
double Report(const char* what, const std::vector<long>& kib, int base, double loadsPerPlay) {
    const int played = int(kib.size());
    const long peak = *std::max_element(kib.begin(), kib.end());
    std::printf("%s %.1f MiB after %d warm-up restarts, %.1f MiB at the end, peak %.1f MiB\n", what,
                Mib(kib[size_t(base)]), base + 1, Mib(kib.back()), Mib(peak));
    std::string curve = std::string(what) + " in MiB by restart:";
    for (int k = 0; k <= 10; ++k) {
        const int at = base + (played - 1 - base) * k / 10;
        char part[48];
        std::snprintf(part, sizeof part, " %d: %.2f", at + 1, Mib(kib[size_t(at)]));
        curve += part;
    }
    std::printf("%s\n", curve.c_str());
    const long grown = kib.back() - kib[size_t(base)];
    const int after = played - 1 - base;
    const double perRestart = after > 0 ? double(grown) / after : 0.0;
    std::printf(
        "%s growth %+.2f MiB over %d restarts after the warm-up: %+.2f KiB per restart, %+.3f KiB "
        "per scene load\n",
        what, Mib(grown), after, perRestart, loadsPerPlay > 0 ? perRestart / loadsPerPlay : 0.0);
    return perRestart;
}

int Run(int rounds, int warmup, std::string storePath, const std::string& script) {
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "soak_headless: cannot read %s\n", script.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();

    const bool ownStore = storePath.empty();
    if (ownStore)
        storePath =
            (std::filesystem::temp_directory_path() / ("kerbside_soak_" + std::to_string(getpid()) + ".db"))
                .string();
    Totals totals;
    RunnerOptions options;
    // One store for every play: each restart finds what the last one left, as on a device.
    options.storePath = storePath;
    options.boot = [&totals, headless = HeadlessBooter(GameScenes)](PrefsStore& store, PrefsStore& settings,
                                                                    uint64_t seed, const AdFill& adFill) {
        return std::unique_ptr<ScriptedGame>(
            std::make_unique<CountedGame>(headless(store, settings, seed, adFill), totals));
    };
    // Sized before the first play, so the samples themselves do not grow the heap they measure.
    std::vector<long> resident, heap;
    resident.reserve(size_t(rounds));
    heap.reserve(size_t(rounds));
    int exitCode = 0;
    {
        ScenarioRunner runner(options, std::cout);
        for (int round = 0; round < rounds; ++round) {
            runner.RunText(text.str(), script);
            resident.push_back(ResidentKib());
            heap.push_back(HeapKib());
            if ((exitCode = runner.Totals().ExitCode()) != 0) {
                std::printf("play %d of %s failed: %d passed, %d failed\n", round + 1, script.c_str(),
                            runner.Totals().passed, runner.Totals().failed);
                break;
            }
        }
    }
    if (ownStore)
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(storePath + suffix);
    if (exitCode != 0) return exitCode;

    const int played = int(resident.size());
    const int base = std::min(warmup, played) - 1;
    std::printf("%d restarts in one process: %llu scene loads, %llu frames (%.1f hours of game time)\n",
                played, static_cast<unsigned long long>(totals.sceneLoads),
                static_cast<unsigned long long>(totals.frames), double(totals.frames) / 60 / 3600);
    const double loadsPerPlay = double(totals.sceneLoads) / played;
    const double residentGrowth = Report("resident memory", resident, base, loadsPerPlay);
    const double heapGrowth = Report("live heap", heap, base, loadsPerPlay);
    std::printf(
        "summary: %d restarts, %llu scene loads; after the warm-up resident memory %+.2f KiB and the "
        "live heap %+.2f KiB per restart\n",
        played, static_cast<unsigned long long>(totals.sceneLoads), residentGrowth, heapGrowth);
    return 0;
}

}  // namespace
}  // namespace kerbside

void* operator new(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1)) {
        kerbside::liveHeapBytes.fetch_add(int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    kerbside::ReleaseHeap(p);
}
void operator delete(void* p, std::size_t) noexcept {
    kerbside::ReleaseHeap(p);
}

int main(int argc, char** argv) {
    int rounds = 400, warmup = -1;
    std::string store, script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--rounds" || arg == "--warmup") && i + 1 < argc) {
            const auto n = kerbside::ParseWhole(argv[++i]);
            if (!n || *n < 1 || *n > 1000000) return std::fputs(kerbside::kUsage, stderr), 2;
            (arg == "--rounds" ? rounds : warmup) = int(*n);
        } else if (arg == "--store" && i + 1 < argc) {
            store = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kerbside::kUsage, stdout);
            return 0;
        } else if (!arg.starts_with("--") && script.empty()) {
            script = arg;
        } else {
            return std::fputs(kerbside::kUsage, stderr), 2;
        }
    }
    if (script.empty()) return std::fputs(kerbside::kUsage, stderr), 2;
    if (warmup < 0) warmup = std::max(1, rounds / 10);
    return kerbside::Run(rounds, warmup, store, script);
}
