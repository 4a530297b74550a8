/*
 * Runs coroutines for behaviours, resuming each when its wait is over. Start takes over the handle
 * and runs the first step; ResumeDue later picks the due entries and passes them to Step, which
 * resumes the coroutine and turns the wait left in its promise into a deadline. Finished or
 * stopped entries lose their handle but keep their slot until Compact. The live counts here and in
 * the owner have to change together with the handle, as StopOwnedBy relies on the owner's count to
 * end early.
 */
#include "platform/engine/sequence_scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/behaviour.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

namespace {
// Frame deltas are sums of 1/60; a wait of 0.05 s must end after three frames, not four.
constexpr double kEpsilon = 1e-9;
}  // namespace

SequenceScheduler::~SequenceScheduler() {
    StopAll();
}

void SequenceScheduler::Start(Behaviour& owner, Sequence sequence, const SequenceClock& clock) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return;
    if (!owner.Owner().ActiveInHierarchy() || owner.IsDestroyed()) {
        log_.Write("sequence not started: " + owner.Type().name + " on " + owner.Owner().Name() +
                   " is inactive");
        handle.destroy();
        return;
    }
    runs_.push_back({handle, &owner, WaitKind::None, 0, clock.frame});
    ++live_;
    ++owner.liveRuns_;
    // Runs the coroutine up to its first wait before Start returns.
    Step(runs_.size() - 1, clock);
}

void SequenceScheduler::Step(size_t index, const SequenceClock& clock) {
    Sequence::Handle handle = runs_[index].handle;
    // Works as a stack, because a step may start another sequence and so nest a Step. StopOwnedBy
    // searches it for coroutines in mid-step.
    running_.push_back({handle, false});
    handle.resume();
    bool stopped = running_.back().stopped;
    running_.pop_back();

    if (stopped) {
        // Its owner went away while this step ran; the entry is already retired.
        handle.destroy();
        return;
    }
    // Looked up after the resume, since a sequence started during the step may have grown runs_
    // and moved its entries.
    Run& run = runs_[index];
    if (handle.done()) {
        if (auto error = handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                log_.Write("sequence of " + run.owner->Type().name + " failed: " + e.what());
            } catch (...) {
                log_.Write("sequence of " + run.owner->Type().name + " failed");
            }
        }
        Finish(index);
        return;
    }
    const auto& promise = handle.promise();
    run.kind = promise.waitKind;
    run.frame = clock.frame;
    switch (run.kind) {
        case WaitKind::GameSeconds:
            // Counts from this step's clock: a wait of 2 begun at game time 10 is due at 12.
            run.deadline = clock.gameTime + promise.waitAmount;
            break;
        case WaitKind::RealSeconds:
            run.deadline = clock.realTime + promise.waitAmount;
            break;
        default:
            run.deadline = 0;
            break;
    }
}

void SequenceScheduler::Finish(size_t index) {
    Run& run = runs_[index];
    if (!run.handle) return;
    run.handle.destroy();
    run.handle = {};
    --run.owner->liveRuns_;
    --live_;
    // The slot stays in place, so indices held by ResumeDue and outer steps remain valid.
    ++dead_;
}

void SequenceScheduler::ResumeDue(const SequenceClock& clock) {
    // Fixed before the loop, so sequences started by these steps, which have already run their
    // first part, are left for a later call.
    const size_t count = runs_.size();
    for (size_t i = 0; i < count; ++i) {
        const Run& run = runs_[i];
        // An entry stepped in this frame needs a higher frame number, so even a zero wait lasts
        // until the next frame.
        if (!run.handle || run.frame >= clock.frame) continue;
        bool due = false;
        switch (run.kind) {
            case WaitKind::GameSeconds:
                due = clock.gameTime + kEpsilon >= run.deadline;
                break;
            case WaitKind::RealSeconds:
                due = clock.realTime + kEpsilon >= run.deadline;
                break;
            case WaitKind::NextFrame:
            case WaitKind::None:
                due = true;
                break;
        }
        if (due) Step(i, clock);
    }
    // Needs more than 64 dead entries that also make up over half the list: 65 of 100 compacts, 65
    // of 200 does not.
    if (dead_ > 64 && dead_ * 2 > runs_.size()) Compact();
}

void SequenceScheduler::Compact() {
    std::erase_if(runs_, [](const Run& r) { return !r.handle; });
    dead_ = 0;
}

void SequenceScheduler::StopOwnedBy(const Behaviour& owner) {
    if (owner.liveRuns_ == 0) return;
    for (size_t i = 0; i < runs_.size() && owner.liveRuns_ > 0; ++i) {
        Run& run = runs_[i];
        if (!run.handle || run.owner != &owner) continue;
        auto active = std::find_if(running_.begin(), running_.end(),
                                   [&](const Running& r) { return r.handle == run.handle; });
        if (active != running_.end()) {
            // Destroying a coroutine from inside its own step is undefined; finish it after the step.
            active->stopped = true;
            run.handle = {};
            --run.owner->liveRuns_;
            --live_;
            ++dead_;
        } else {
            Finish(i);
        }
    }
}

void SequenceScheduler::StopAll() {
    for (size_t i = 0; i < runs_.size(); ++i) {
        Run& run = runs_[i];
        if (!run.handle) continue;
        if (std::any_of(running_.begin(), running_.end(),
                        [&](const Running& r) { return r.handle == run.handle; }))
            continue;
        Finish(i);
    }
    // A Step in progress still holds an index into runs_, so entries may shift only when none is
    // running.
    if (running_.empty()) Compact();
}

}  // namespace kerbside
