#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kerbside::testing {

// Another program, started for a test that needs a second process: its stdout comes back on a
// pipe, its stderr stays the test's. Found on PATH when the name has no slash.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& args);
    ~ChildProcess();  // kills it if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // Reads its stdout until `done` says so, it closes, or the time is over; returns `done`'s word.
    bool ReadUntil(const std::function<bool(const std::string& output)>& done, std::chrono::milliseconds limit);
    // Reads for that long, whatever comes.
    void ReadFor(std::chrono::milliseconds time);
    // SIGKILL, then reads what is left; true when it died of that signal.
    bool Kill();
    // Waits for its end, reading everything; its exit code, or -1 when it did not exit by itself.
    int Wait();
    const std::string& Output() const { return output_; }

private:
    void ReadSome(std::chrono::milliseconds wait);
    int Reap();

    pid_t pid_ = -1;
    int out_ = -1;
    bool eof_ = false;
    std::string output_;
};

}  // namespace kerbside::testing
