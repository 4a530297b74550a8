// Saves progress the way the driving scene does until it is killed: each frame writes its keys and
// ends the frame, at 60 fps or, with --fast, at 1 ms frames, each frame sleeping to its start.
//
// Usage: progress_writer PATH [--fast]. It tells the kill trials' runner on stdout, one write per
// line, so no buffer holds a line back when it dies:
//   F n   frame n has made its writes and is about to end (the store may lose it if killed now)
//   C n   the store says the batches of frames up to n have committed
//   L ... a line the store logged
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/store/prefs_store.h"
#include "progress_frame.h"

namespace {

void Tell(const std::string& line) {
    const std::string text = line + "\n";
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool fast = argc == 3 && std::strcmp(argv[2], "--fast") == 0;
    if (argc < 2 || argc > 3 || (argc == 3 && !fast)) {
        std::fprintf(stderr, "usage: progress_writer PATH [--fast]\n");
        return 2;
    }
    kerbside::PrefsStore store({.path = argv[1], .log = [](const std::string& line) { Tell("L " + line); }});
    if (!store.Persistent()) return 3;

    using Clock = std::chrono::steady_clock;
    const Clock::duration period =
        fast ? Clock::duration(std::chrono::milliseconds(1))
             : std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    // A store that already holds frames goes on from them; every frame writes, so the n-th committed
    // batch of this run is frame start + n.
    const int32_t start = store.GetInt(kerbside::ProgressFrame::kCounterKey);
    const Clock::time_point begin = Clock::now();
    uint64_t told = 0;
    for (int32_t n = 1;; ++n) {
        kerbside::ProgressFrame::Write(store, start + n);
        Tell("F " + std::to_string(start + n));
        store.EndFrame();
        if (const uint64_t committed = store.CommittedBatches(); committed != told) {
            told = committed;
            Tell("C " + std::to_string(start + static_cast<int64_t>(committed)));
        }
        std::this_thread::sleep_until(begin + period * n);
    }
}
