#pragma once

#include <deque>
#include <vector>

#include "platform/engine/quality_preset.h"

namespace kerbside {

// Chooses the graphics level from the frame times alone. It starts at medium; it steps down while
// the 95th percentile of the last few seconds is over a 60 Hz frame, and up again once that
// percentile has stayed well under it for a while. A level slow on most of its frames (the median
// over a 60 Hz frame) is left after half a second, not a whole window: waiting the whole window
// there would itself put a run's 95th percentile over the frame. After a step the window starts
// empty, so each level is judged on its own frames only.
//
// A step down also measures what the level above costs: its slow percentile over the first full
// window below it. A step back up is taken only while that ratio says the level above would fit
// in a frame, so a machine that can hold only the lower level does not bounce between the two.
class AutoQuality {
public:
    static constexpr double kWindowMilliseconds = 3000;
    static constexpr double kQuickJudgeMilliseconds = 500;
    static constexpr double kSlowMilliseconds = 16.7;
    static constexpr double kFastMilliseconds = 11.0;
    static constexpr double kFastForMilliseconds = 5000;
    // The share of a 60 Hz frame the level above must be expected to take before it is tried.
    static constexpr double kHeadroom = 0.9;

    explicit AutoQuality(QualityLevel start = QualityLevel::Medium) : level_(start) {}

    // One presented frame's time; returns the level to draw the next frame at.
    QualityLevel Add(double milliseconds);
    QualityLevel Level() const { return level_; }
    // The 95th percentile of the frames in the window (nearest rank); 0 when it is empty.
    double WindowP95() const;
    double WindowMedian() const;

private:
    void StepTo(QualityLevel level);
    void StepDown(double p95);
    double WindowRank(double share) const;

    QualityLevel level_;
    std::deque<double> window_;
    // Reused by WindowP95, which runs every frame once the window is full: no allocation per frame.
    mutable std::vector<double> sorted_;
    double windowSum_ = 0;
    double fastFor_ = 0;  // how long the window's percentile has been under the fast mark
    // By level: how many times the level below's percentile it took, once measured (0: unknown).
    double costRatio_[3] = {0, 0, 0};
    int measuringAbove_ = -1;  // the level just stepped down from, until its ratio is known
    double slowP95_ = 0;       // that level's percentile when it was left
};

}  // namespace kerbside
