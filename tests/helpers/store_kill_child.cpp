// Commits a counter every frame until it is killed, for the store crash test.
//
// Usage: store_kill_child PATH. Each frame writes "Counter" (the stored value + frame number) and
// "CounterText" (the same number as text) in one batch; whenever more batches have committed it
// prints the counter value of the newest committed one, so the parent knows what must survive.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/store/prefs_store.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_kill_child PATH\n");
        return 2;
    }
    kerbside::PrefsStore store({.path = argv[1], .log = {}});
    if (!store.Persistent()) return 3;

    // Every frame writes, so batch n holds the counter value start + n.
    const int32_t start = store.GetInt("Counter");
    uint64_t reported = 0;
    for (int32_t frame = 1;; ++frame) {
        store.SetInt("Counter", start + frame);
        store.SetText("CounterText", std::to_string(start + frame));
        store.EndFrame();
        if (const uint64_t committed = store.CommittedBatches(); committed != reported) {
            reported = committed;
            std::printf("%lld\n", static_cast<long long>(start) + static_cast<long long>(committed));
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
