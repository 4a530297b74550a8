#pragma once

#include <deque>

#include "platform/engine/quality_preset.h"

namespace kerbside {

// Chooses the graphics level from the frame times alone. It starts at medium; it steps down while
// the 95th percentile of the last few seconds is over a 60 Hz frame, and up again once that
// percentile has stayed well under it for a while. After a step the window starts empty, so each
// level is judged on its own frames only.
class AutoQuality {
public:
    static constexpr double kWindowMilliseconds = 3000;
    static constexpr double kSlowMilliseconds = 16.7;
    static constexpr double kFastMilliseconds = 11.0;
    static constexpr double kFastForMilliseconds = 5000;

    explicit AutoQuality(QualityLevel start = QualityLevel::Medium) : level_(start) {}

    // One presented frame's time; returns the level to draw the next frame at.
    QualityLevel Add(double milliseconds);
    QualityLevel Level() const { return level_; }
    // The 95th percentile of the frames in the window (nearest rank); 0 when it is empty.
    double WindowP95() const;

private:
    void StepTo(QualityLevel level);

    QualityLevel level_;
    std::deque<double> window_;
    double windowSum_ = 0;
    double fastFor_ = 0;  // how long the window's percentile has been under the fast mark
};

}  // namespace kerbside
