/*
 * Runs coroutine routines of a small behaviour inside a test world and checks, frame by frame,
 * when each step takes place. A routine appends to a journal around its waits, so the order and
 * number of entries show what the scheduler resumed and when. The tests advance time with
 * world.Frames, at 1/60 s a frame, and read LiveCount to see whether a finished, stopped or failed
 * run has left the scheduler.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/recorder.h"

namespace kerbside::testing {

namespace {

// Routines that write their steps into a journal.
class Sequencer : public Behaviour {
    KERBSIDE_TYPE(Sequencer)
public:
    std::vector<std::string> journal;

    Sequence GameWait(std::string name, double seconds) {
        journal.push_back(name + " begin");
        co_await WaitSeconds{seconds};
        journal.push_back(name + " end");
    }
    Sequence RealWait(double seconds) {
        journal.push_back("real begin");
        co_await WaitRealSeconds{seconds};
        journal.push_back("real end");
    }
    Sequence Frames(int count) {
        for (int i = 0; i < count; ++i) co_await NextFrame{};
        journal.push_back("frames done");
    }
    // The first step switches off the object that runs it. A coroutine can't be cut in mid-step,
    // so "after hide" is still written. What must not happen is a resume after the co_await.
    Sequence HideSelf() {
        journal.push_back("hide");
        Owner().SetActive(false);
        journal.push_back("after hide");
        co_await NextFrame{};
        journal.push_back("never");
    }
    Sequence Throw() {
        // Waiting a frame first makes the exception come out of a scheduler resume and not out of
        // the StartSequence call.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Sequence Named() {
        journal.push_back("named");
        // With no co_await in the body, this co_return is what makes the function a coroutine. It
        // finishes within its first step.
        co_return;
    }
};

}  // namespace

KERBSIDE_REFLECT(Sequencer, Behaviour) {
    // Only Named gets a name here, so a start by string finds it and no other routine of the
    // class.
    t.Routine("Named", &Sequencer::Named);
}

namespace {

struct SequenceTest : ::testing::Test {
    TestWorld world;
    // The references are initialised from world, so world has to stay declared above them.
    Sequencer& seq = world.engine.CreateObject("seq").AddComponent<Sequencer>();
    SequenceScheduler& scheduler = world.engine.Sequences();
};

TEST_F(SequenceTest, FirstStepRunsAtOnceAndGameWaitsEndOnTime) {
    seq.StartSequence(seq.GameWait("a", 0.05));
    EXPECT_EQ(seq.journal, std::vector<std::string>{"a begin"});
    // Two frames make about 0.033 s, short of the 0.05 s wait, so the journal still holds its
    // single entry.
    world.Frames(2);
    EXPECT_EQ(seq.journal.size(), 1u);
    world.Frames(1);  // 3 frames of 1/60 s make 0.05 s
    EXPECT_EQ(seq.journal.back(), "a end");
    EXPECT_EQ(scheduler.LiveCount(), 0u);
}

TEST_F(SequenceTest, GameWaitsStopAtTinyTimeScaleWhileRealWaitsGoOn) {
    // Sixty frames are one real second but only 0.00001 game seconds at this scale. The real wait
    // therefore ends while the game wait is still the one live run.
    world.engine.Time().timeScale = 0.00001;
    seq.StartSequence(seq.GameWait("game", 1));
    seq.StartSequence(seq.RealWait(1));
    world.Frames(60);
    EXPECT_EQ(seq.journal, (std::vector<std::string>{"game begin", "real begin", "real end"}));
    EXPECT_EQ(scheduler.LiveCount(), 1u);
}

TEST_F(SequenceTest, RunsOfOneRoutineOverlapIndependently) {
    // A wait of 0.1 s takes six frames. The first run ends at frame 6; the second starts at frame
    // 3 and ends at frame 9, so neither shares the other's timer.
    seq.StartSequence(seq.GameWait("first", 0.1));
    world.Frames(3);
    seq.StartSequence(seq.GameWait("second", 0.1));
    world.Frames(3);
    EXPECT_EQ(seq.journal.back(), "first end");
    world.Frames(3);
    EXPECT_EQ(seq.journal.back(), "second end");
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
    seq.StartSequence(seq.Frames(3));
    // The loop awaits three times, and "frames done" is written in the same resume that ends the
    // third wait. After two frames nothing may be there yet.
    world.Frames(2);
    EXPECT_TRUE(seq.journal.empty());
    world.Frames(1);
    EXPECT_EQ(seq.journal, std::vector<std::string>{"frames done"});
}

TEST_F(SequenceTest, RunsEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    seq.StartSequence(seq.GameWait("a", 1));
    seq.StartSequence(seq.GameWait("b", 1));
    EXPECT_EQ(scheduler.LiveCount(), 2u);
    seq.Owner().SetActive(false);
    EXPECT_EQ(scheduler.LiveCount(), 0u);
    seq.Owner().SetActive(true);
    // Two seconds is twice the wait, so a run that came back to life with its object would have
    // written its "end" by now.
    world.Frames(120);
    EXPECT_EQ(seq.journal, (std::vector<std::string>{"a begin", "b begin"}));

    seq.StartSequence(seq.GameWait("c", 1));
    // From here seq refers to a destroyed component, so only the scheduler may be asked.
    world.engine.DestroyImmediate(seq.Owner());
    EXPECT_EQ(scheduler.LiveCount(), 0u);
}

TEST_F(SequenceTest, ARunThatDeactivatesItsOwnObjectEndsAfterThatStep) {
    seq.StartSequence(seq.HideSelf());
    world.Frames(3);
    EXPECT_EQ(seq.journal, (std::vector<std::string>{"hide", "after hide"}));
    EXPECT_EQ(scheduler.LiveCount(), 0u);
}

TEST_F(SequenceTest, InactiveOwnerStartsNothingAndAFailingRunIsLogged) {
    seq.Owner().SetActive(false);
    // The routine's body writes only after a frame, so LiveCount is what shows that the start was
    // turned down.
    seq.StartSequence(seq.Frames(1));
    EXPECT_EQ(scheduler.LiveCount(), 0u);
    seq.Owner().SetActive(true);
    seq.StartSequence(seq.Throw());
    world.Frames(2);
    EXPECT_EQ(scheduler.LiveCount(), 0u);
    EXPECT_TRUE(world.engine.GetLog().Contains("sequence of Sequencer failed: boom"));
}

TEST_F(SequenceTest, RunsResumeAfterUpdateAndBeforeLateUpdate) {
    std::vector<std::string> journal;
    auto& recorder = world.engine.CreateObject("rec").AddComponent<Recorder>();
    recorder.journal = &journal;
    recorder.label = "r";
    world.Frames(1);
    // Drops what the recorder wrote in its first frame, leaving exactly one frame's calls to
    // compare.
    journal.clear();
    struct Probe {
        // A static function has no captures that could die before the coroutine resumes. The
        // reference parameter still needs the caller's journal to outlive the run, which ends in
        // the next frame.
        static Sequence Run(std::vector<std::string>& out) {
            co_await NextFrame{};
            out.push_back("sequence");
        }
    };
    seq.StartSequence(Probe::Run(journal));
    world.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Update", "sequence", "r:LateUpdate"}));
    recorder.journal = nullptr;  // the journal goes before the world does
}

TEST_F(SequenceTest, RoutinesStartByName) {
    EXPECT_TRUE(seq.StartSequence("Named"));
    EXPECT_FALSE(seq.StartSequence("Unknown"));
    EXPECT_EQ(seq.journal, std::vector<std::string>{"named"});
}

TEST_F(SequenceTest, OneStartPerFrameForManyFramesLeavesNothingBehind) {
    for (int i = 0; i < 5000; ++i) {
        seq.StartSequence(seq.GameWait("r", 0.05));
        world.Frames(1);
    }
    // A run lasts three frames, so a few are still waiting when the loop ends; five more frames
    // finish them. Each of the 5000 runs writes two entries, which gives 10000.
    world.Frames(5);
    EXPECT_EQ(scheduler.LiveCount(), 0u);
    EXPECT_EQ(seq.journal.size(), 10000u);
}

}  // namespace
}  // namespace kerbside::testing
