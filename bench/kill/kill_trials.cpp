// Kill trials of the progress store: starts the progress writer on a fresh store, kills it with
// SIGKILL (after a random delay, or through the preloaded shim on a random write: any write, one to
// the -wal file, or one to the store file), then checks what the killed run left:
//   - a copy of the store's files passes SQLite's integrity check;
//   - PrefsStore opens the store without moving it aside and without logging anything;
//   - the stored frame is at least the last one the writer said was committed (else a commit it
//     was told about was lost: a durability fault), and every key is as that frame left it (else
//     a transaction was torn).
// Frames lost is the last frame the writer ended minus the stored frame: what a player loses.
//
// Usage: kill_trials [--seed N] [--verbose] [--writer PATH] [--shim PATH] [--damage KIND]; TRIALS=N
// in the environment sets the number of trials (200). Exits 1 when any trial found a fault; the
// folders of those trials are kept and named. --damage harms each killed run's files on purpose,
// to show the checks find it: drop-wal deletes the -wal and -shm files (commits are lost), garbage
// leaves a store file that is no database, tear changes the stored fuel behind the writer's back.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/prefs_store.h"
#include "progress_frame.h"

extern char** environ;

namespace kerbside {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Kill { kTimed, kAnyWrite, kWalWrite, kDbWrite };

// One kind of trial: how the writer is killed, at which pace it writes, and the last moment drawn
// (milliseconds after its start, or the number of the write it dies on). The ranges reach past
// many checkpoints, which come once the -wal holds 256 KiB (some sixty one-page commits): about
// every second at 60 fps and every third of a second at 1 ms frames, when the writer merges a few
// frames into each commit. The store file is written as it is created and once or twice by each
// checkpoint.
struct TrialKind {
    const char* name;
    Kill kill;
    bool fast;
    int64_t last;
};

constexpr TrialKind kKinds[] = {
    {"timed, 60 fps", Kill::kTimed, false, 6000},        {"timed, 1 ms", Kill::kTimed, true, 2500},
    {"any write, 60 fps", Kill::kAnyWrite, false, 1500}, {"any write, 1 ms", Kill::kAnyWrite, true, 5000},
    {"-wal write, 60 fps", Kill::kWalWrite, false, 700}, {"-wal write, 1 ms", Kill::kWalWrite, true, 1200},
    {"store write, 60 fps", Kill::kDbWrite, false, 3},   {"store write, 1 ms", Kill::kDbWrite, true, 6},
};

// The moment of one trial. Any write is drawn evenly on a log scale, so the few writes that create
// the store (its journal, first page, -shm and WAL header) come up in a fair share of the trials.
int64_t DrawMoment(const TrialKind& kind, std::mt19937_64& random) {
    if (kind.kill == Kill::kAnyWrite) {
        const double at =
            std::exp(std::uniform_real_distribution<double>(0.0, std::log(kind.last + 1.0))(random));
        return std::clamp<int64_t>(static_cast<int64_t>(at), 1, kind.last);
    }
    const int64_t first = kind.kill == Kill::kTimed ? 0 : 1;
    return std::uniform_int_distribution<int64_t>(first, kind.last)(random);
}

const char* ShimMode(Kill kill) {
    switch (kill) {
        case Kill::kAnyWrite:
            return "any";
        case Kill::kWalWrite:
            return "wal";
        case Kill::kDbWrite:
            return "db";
        case Kill::kTimed:
            break;
    }
    return nullptr;
}

// A shim-chosen write that never comes (the writer is slower than its range assumes) ends here.
constexpr auto kShimGuard = std::chrono::seconds(20);

struct Trial {
    const TrialKind* kind = nullptr;
    int64_t moment = 0;
    fs::path dir;

    // What the writer said before it died: the last frame it ended and the last committed one.
    int64_t ended = 0;
    int64_t committed = 0;
    std::vector<std::string> logged;
    // Why the writer did not die of SIGKILL, if it did not.
    std::string writerFailed;
    // The shim's write never came and the runner killed the writer.
    bool guardKilled = false;

    std::string corrupt;
    bool movedAside = false;
    int64_t stored = 0;
    std::string durability;
    std::string torn;

    int64_t Lost() const { return ended - stored; }
    bool Fault() const {
        return !writerFailed.empty() || !corrupt.empty() || movedAside || !logged.empty() ||
               !durability.empty() || !torn.empty();
    }
};

fs::path MakeTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/kerbside-kill-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("kill_trials: mkdtemp");
        std::exit(2);
    }
    // The shim compares the paths the kernel gives for its descriptors, which are canonical.
    return fs::canonical(pattern);
}

std::vector<std::string> ChildEnvironment(const Trial& trial, const std::string& shim,
                                          const fs::path& store) {
    std::vector<std::string> env;
    std::string preload;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        if (entry.starts_with("KERBSIDE_KILL_")) continue;
        if (entry.starts_with("LD_PRELOAD=")) {
            preload = entry.substr(std::strlen("LD_PRELOAD="));
            continue;
        }
        env.emplace_back(entry);
    }
    if (const char* mode = ShimMode(trial.kind->kill)) {
        preload = preload.empty() ? shim : preload + ":" + shim;
        env.push_back(std::string("KERBSIDE_KILL_MODE=") + mode);
        env.push_back("KERBSIDE_KILL_AT=" + std::to_string(trial.moment));
        env.push_back("KERBSIDE_KILL_STORE=" + store.string());
    }
    if (!preload.empty()) env.push_back("LD_PRELOAD=" + preload);
    return env;
}

// Reads the writer's lines as they come.
class WriterOutput {
public:
    explicit WriterOutput(int fd) : fd_(fd) {}

    // Waits up to the timeout for output; false at the end of it (the writer is gone).
    bool Read(Trial& trial, int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, std::max(timeoutMs, 0)) <= 0) return true;
        char buffer[4096];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
            const std::string line = pending_.substr(0, end);
            if (line.starts_with("F ")) trial.ended = std::stoll(line.substr(2));
            if (line.starts_with("C ")) trial.committed = std::stoll(line.substr(2));
            if (line.starts_with("L ")) trial.logged.push_back("killed run: " + line.substr(2));
        }
        return true;
    }

private:
    int fd_;
    std::string pending_;
};

void RunWriter(Trial& trial, const std::string& writer, const std::string& shim, const fs::path& store) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        trial.writerFailed = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<std::string> args{writer, store.string()};
    if (trial.kind->fast) args.emplace_back("--fast");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = ChildEnvironment(trial, shim, store);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, writer.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        trial.writerFailed = writer + ": " + std::strerror(spawned);
        return;
    }

    WriterOutput output(fds[0]);
    const bool timed = trial.kind->kill == Kill::kTimed;
    const auto killAt =
        Clock::now() + (timed ? std::chrono::milliseconds(trial.moment) : Clock::duration(kShimGuard));
    bool open = true;
    while (open && Clock::now() < killAt) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now());
        open = output.Read(trial, static_cast<int>(left.count()) + 1);
    }
    if (open) {
        kill(pid, SIGKILL);
        trial.guardKilled = !timed;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Everything it wrote before it died is still in the pipe.
    while (output.Read(trial, 1000)) {
    }
    close(fds[0]);

    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        trial.writerFailed = WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                                               : "died of signal " + std::to_string(WTERMSIG(status));
    }
}

// SQLite's integrity check of a copy of the files exactly as the killed run left them; empty when it
// passes (or when the run died before it created the store).
std::string IntegrityOfCopy(const fs::path& store, const fs::path& copyDir) {
    if (!fs::exists(store)) return {};
    fs::create_directory(copyDir);
    const fs::path copy = copyDir / store.filename();
    // A store being created may leave a hot rollback journal, which belongs to the files too.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path from = store.string() + suffix;
        if (fs::exists(from)) fs::copy_file(from, copy.string() + suffix);
    }
    sqlite3* db = nullptr;
    std::string problem;
    int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        std::vector<std::string> rows;
        char* error = nullptr;
        rc = sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] != nullptr ? values[0]
                                                                                               : "");
                return 0;
            },
            &rows, &error);
        if (rc != SQLITE_OK) {
            problem = error != nullptr ? error : sqlite3_errstr(rc);
        } else if (rows != std::vector<std::string>{"ok"}) {
            for (const std::string& row : rows) problem += (problem.empty() ? "" : "; ") + row;
        }
        sqlite3_free(error);
    } else {
        problem = std::string("cannot open: ") + sqlite3_errstr(rc);
    }
    sqlite3_close_v2(db);
    return problem;
}

std::string Describe(const PrefValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9gf", static_cast<double>(*f));
        return text;
    }
    return '"' + std::get<std::string>(value) + '"';
}

void CheckReopened(Trial& trial, const fs::path& store) {
    std::vector<std::string> log;
    PrefsStore reopened(
        {.path = store.string(), .log = [&](const std::string& line) { log.push_back(line); }});
    for (const auto& entry : fs::directory_iterator(trial.dir)) {
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
            trial.movedAside = true;
    }
    if (!reopened.Persistent()) log.push_back("(the reopened store runs in memory only)");

    trial.stored = reopened.GetInt(ProgressFrame::kCounterKey);
    if (trial.stored < trial.committed) {
        trial.durability = "frame " + std::to_string(trial.committed) +
                           " was reported committed, the store holds " + std::to_string(trial.stored);
    }
    if (trial.stored > trial.ended) {
        trial.torn = "the store holds frame " + std::to_string(trial.stored) + ", which never ended";
    }
    for (const ProgressFrame::Key& key : ProgressFrame::After(static_cast<int32_t>(trial.stored))) {
        const std::optional<PrefValue> found = reopened.Get(key.name);
        if (found == key.value) continue;
        trial.torn += (trial.torn.empty() ? "" : "; ") + key.name + " is " +
                      (found ? Describe(*found) : "missing") + ", frame " + std::to_string(trial.stored) +
                      " left " + (key.value ? Describe(*key.value) : "none");
    }
    for (std::string& line : log) trial.logged.push_back("reopen: " + std::move(line));
}

enum class Damage { kNone, kDropWal, kGarbage, kTear };
constexpr std::pair<const char*, Damage> kDamages[] = {
    {"drop-wal", Damage::kDropWal}, {"garbage", Damage::kGarbage}, {"tear", Damage::kTear}};

void DoDamage(Damage damage, const fs::path& store) {
    if (damage == Damage::kNone || !fs::exists(store)) return;
    if (damage == Damage::kDropWal) {
        fs::remove(store.string() + "-wal");
        fs::remove(store.string() + "-shm");
    } else if (damage == Damage::kGarbage) {
        // The -wal file goes too: SQLite takes the first page from it when it holds one.
        fs::remove(store.string() + "-wal");
        fs::remove(store.string() + "-shm");
        std::FILE* file = std::fopen(store.c_str(), "wb");
        if (file == nullptr) return;
        for (int i = 0; i < 512; ++i) std::fputs("not a database..", file);
        std::fclose(file);
    } else {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_exec(db, "UPDATE prefs SET value = value + 1 WHERE key = 'Fuel'", nullptr, nullptr,
                         nullptr);
        }
        sqlite3_close_v2(db);
    }
}

void RunTrial(Trial& trial, const std::string& writer, const std::string& shim, Damage damage) {
    trial.dir = MakeTempDir();
    const fs::path store = trial.dir / "progress.db";
    RunWriter(trial, writer, shim, store);
    if (!trial.writerFailed.empty()) return;
    DoDamage(damage, store);
    trial.corrupt = IntegrityOfCopy(store, trial.dir / "copy");
    CheckReopened(trial, store);
}

std::string Moment(const Trial& trial) {
    if (trial.kind->kill == Kill::kTimed) return "at " + std::to_string(trial.moment) + " ms";
    return "on write " + std::to_string(trial.moment) + (trial.guardKilled ? " (never came)" : "");
}

void PrintTrial(size_t index, const Trial& trial, bool kept) {
    std::printf("trial %zu: %s, killed %s: ended %lld, committed %lld, stored %lld, lost %lld\n", index,
                trial.kind->name, Moment(trial).c_str(), static_cast<long long>(trial.ended),
                static_cast<long long>(trial.committed), static_cast<long long>(trial.stored),
                static_cast<long long>(trial.Lost()));
    const auto detail = [](const char* what, const std::string& text) {
        if (!text.empty()) std::printf("    %s: %s\n", what, text.c_str());
    };
    detail("writer", trial.writerFailed);
    detail("corrupt", trial.corrupt);
    if (trial.movedAside) detail("moved aside", "the store was moved aside on reopening");
    for (const std::string& line : trial.logged) detail("logged", line);
    detail("durability", trial.durability);
    detail("torn", trial.torn);
    if (kept) std::printf("    files kept in %s\n", trial.dir.c_str());
    std::fflush(stdout);
}

// Nearest rank: the smallest value with at least the share p of all values at or below it.
int64_t Percentile(const std::vector<int64_t>& sorted, double p) {
    const auto rank = static_cast<size_t>(std::max(1.0, std::ceil(p * static_cast<double>(sorted.size()))));
    return sorted[std::min(rank, sorted.size()) - 1];
}

void PrintRow(const char* name, const std::vector<const Trial*>& trials) {
    size_t corrupt = 0, moved = 0, logged = 0, durability = 0, torn = 0, failed = 0, guarded = 0;
    std::vector<int64_t> lost;
    for (const Trial* t : trials) {
        corrupt += !t->corrupt.empty();
        moved += t->movedAside;
        logged += !t->logged.empty();
        durability += !t->durability.empty();
        torn += !t->torn.empty();
        failed += !t->writerFailed.empty();
        guarded += t->guardKilled;
        if (t->writerFailed.empty()) lost.push_back(t->Lost());
    }
    std::sort(lost.begin(), lost.end());
    std::printf("%-20s %6zu %7zu %6zu %6zu %10zu %5zu", name, trials.size(), corrupt, moved, logged,
                durability, torn);
    if (lost.empty()) {
        std::printf("   %5s %6s %4s %4s", "-", "-", "-", "-");
    } else {
        std::printf("   %5lld %6lld %4lld %4lld", static_cast<long long>(lost.front()),
                    static_cast<long long>(Percentile(lost, 0.5)),
                    static_cast<long long>(Percentile(lost, 0.95)), static_cast<long long>(lost.back()));
    }
    if (failed > 0) std::printf("   writer failed %zu", failed);
    if (guarded > 0) std::printf("   killed by the runner %zu", guarded);
    std::printf("\n");
}

}  // namespace
}  // namespace kerbside

int main(int argc, char** argv) {
    using namespace kerbside;
    std::string writer = KILL_WRITER;
    std::string shim = KILL_SHIM;
    std::optional<uint64_t> seed;
    bool verbose = false;
    Damage damage = Damage::kNone;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--verbose") {
            verbose = true;
        } else if (i + 1 < argc && arg == "--seed") {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (i + 1 < argc && arg == "--writer") {
            writer = argv[++i];
        } else if (i + 1 < argc && arg == "--shim") {
            shim = argv[++i];
        } else if (i + 1 < argc && arg == "--damage") {
            const std::string_view name = argv[++i];
            const auto* found = std::find_if(std::begin(kDamages), std::end(kDamages),
                                             [&](const auto& d) { return name == d.first; });
            if (found == std::end(kDamages)) {
                std::fprintf(stderr, "kill_trials: no damage called %s\n", argv[i]);
                return 2;
            }
            damage = found->second;
        } else {
            std::fprintf(stderr,
                         "usage: kill_trials [--seed N] [--verbose] [--writer PATH] [--shim PATH] "
                         "[--damage drop-wal|garbage|tear]\n");
            return 2;
        }
    }
    const char* trialsText = std::getenv("TRIALS");
    const long long trialCount = trialsText != nullptr ? std::atoll(trialsText) : 200;
    if (trialCount < 1) {
        std::fprintf(stderr, "kill_trials: TRIALS must be a positive number\n");
        return 2;
    }
    if (!seed) seed = std::random_device{}();
    std::printf("kill trials: %lld, seed %llu (repeat with --seed %llu)\n", trialCount,
                static_cast<unsigned long long>(*seed), static_cast<unsigned long long>(*seed));
    std::fflush(stdout);

    // The kinds take turns, so even a short run has each of them; the moment within a kind is random.
    std::mt19937_64 random(*seed);
    std::vector<Trial> trials(static_cast<size_t>(trialCount));
    for (size_t i = 0; i < trials.size(); ++i) {
        Trial& trial = trials[i];
        trial.kind = &kKinds[i % std::size(kKinds)];
        trial.moment = DrawMoment(*trial.kind, random);
        RunTrial(trial, writer, shim, damage);
        if (verbose || trial.Fault()) PrintTrial(i + 1, trial, trial.Fault() && damage == Damage::kNone);
        // Damage done on purpose leaves nothing worth keeping.
        if (!trial.Fault() || damage != Damage::kNone) {
            std::error_code ec;
            fs::remove_all(trial.dir, ec);
        }
    }

    std::printf("\n%-20s %6s %7s %6s %6s %10s %5s   frames lost: min median p95 max\n", "kind", "trials",
                "corrupt", "moved", "logged", "durability", "torn");
    std::vector<const Trial*> all;
    for (const TrialKind& kind : kKinds) {
        std::vector<const Trial*> ofKind;
        for (const Trial& trial : trials) {
            if (trial.kind == &kind) ofKind.push_back(&trial);
        }
        if (!ofKind.empty()) PrintRow(kind.name, ofKind);
        all.insert(all.end(), ofKind.begin(), ofKind.end());
    }
    PrintRow("all", all);
    const bool faults = std::any_of(trials.begin(), trials.end(), [](const Trial& t) { return t.Fault(); });
    return faults ? 1 : 0;
}
