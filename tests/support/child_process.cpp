/*
 * Starts a program with its stdout on a pipe and gathers what it writes into one growing string.
 * Each read goes through ReadSome, and both Kill and Wait end in Reap, which clears pid_ so that
 * the process is collected once.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace kerbside::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& args) {
    int fds[2];
    if (args.empty() || pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The pipe reports its end only when no write end is open, so the parent's copy has to go or
    // Reap would never finish reading.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return;
    }
    pid_ = pid;
    out_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) Kill();
    if (out_ >= 0) close(out_);
}

void ChildProcess::ReadSome(std::chrono::milliseconds wait) {
    if (eof_ || out_ < 0) return;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return;
    char buffer[4096];
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) {
        eof_ = true;
    } else {
        output_.append(buffer, static_cast<size_t>(n));
    }
}

bool ChildProcess::ReadUntil(const std::function<bool(const std::string&)>& done,
                             std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + limit;
    while (!done(output_)) {
        const auto now = Clock::now();
        if (eof_ || out_ < 0 || now >= end) return false;
        // The cast drops fractions, so with 0.4 ms left the extra millisecond polls for 1 ms
        // instead of spinning on 0.
        ReadSome(std::min(std::chrono::duration_cast<std::chrono::milliseconds>(end - now) +
                              std::chrono::milliseconds(1),
                          std::chrono::milliseconds(50)));
    }
    return true;
}

void ChildProcess::ReadFor(std::chrono::milliseconds time) {
    ReadUntil([](const std::string&) { return false; }, time);
}

// A process that had already ended by itself keeps its own status, so the answer is then false.
bool ChildProcess::Kill() {
    if (pid_ <= 0) return false;
    kill(pid_, SIGKILL);
    const int status = Reap();
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int ChildProcess::Wait() {
    if (pid_ <= 0) return -1;
    const int status = Reap();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Drains the pipe before waitpid: a child blocked on a full pipe would never exit, and both would
// wait for ever.
int ChildProcess::Reap() {
    while (!eof_ && out_ >= 0) ReadSome(std::chrono::milliseconds(1000));
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

}  // namespace kerbside::testing
