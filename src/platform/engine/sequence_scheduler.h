#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/sequence.h"

namespace kerbside {

class Behaviour;
class Log;

// The clocks a wait is measured against.
struct SequenceClock {
    double gameTime = 0;
    double realTime = 0;
    uint64_t frame = 0;
};

// Owns every live run of every sequence. A run belongs to the behaviour that started it and ends
// with that behaviour's object; runs never stop otherwise until their routine returns.
class SequenceScheduler {
public:
    explicit SequenceScheduler(Log& log) : log_(log) {}
    ~SequenceScheduler();

    // Runs the first step at once; keeps the run when it waits.
    void Start(Behaviour& owner, Sequence sequence, const SequenceClock& clock);
    // Resumes every run whose wait is over (frame order step 5). Runs started meanwhile wait.
    void ResumeDue(const SequenceClock& clock);
    void StopOwnedBy(const Behaviour& owner);
    void StopAll();
    size_t LiveCount() const { return live_; }

private:
    struct Run {
        Sequence::Handle handle;
        Behaviour* owner;
        WaitKind kind;
        double deadline;
        uint64_t frame;  // frame in which it last suspended
    };

    // Resumes runs_[index]; afterwards the run is either waiting again or gone.
    void Step(size_t index, const SequenceClock& clock);
    void Finish(size_t index);
    void Compact();

    Log& log_;
    std::vector<Run> runs_;
    size_t live_ = 0;
    size_t dead_ = 0;
    struct Running {
        Sequence::Handle handle;
        bool stopped;
    };
    // Steps in progress; a step can start or stop other runs, nested.
    std::vector<Running> running_;
};

}  // namespace kerbside
