#include "platform/engine/auto_quality.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kerbside {

QualityLevel AutoQuality::Add(double milliseconds) {
    // A stalled or bogus clock reading must not stand for a slow frame for ever.
    if (!std::isfinite(milliseconds) || milliseconds < 0) return level_;
    milliseconds = std::min(milliseconds, kWindowMilliseconds);
    window_.push_back(milliseconds);
    windowSum_ += milliseconds;
    while (windowSum_ - window_.front() >= kWindowMilliseconds) {
        windowSum_ -= window_.front();
        window_.pop_front();
    }
    if (windowSum_ < kWindowMilliseconds) {
        // Not yet a full window to judge, unless the level is plainly too slow.
        if (windowSum_ >= kQuickJudgeMilliseconds && level_ != QualityLevel::Low &&
            WindowMedian() > kSlowMilliseconds)
            StepDown(WindowP95());
        return level_;
    }

    double p95 = WindowP95();
    // The first full window below a level that was too slow says what that level costs.
    if (measuringAbove_ >= 0) {
        costRatio_[measuringAbove_] = std::max(1.0, slowP95_ / std::max(p95, 0.1));
        measuringAbove_ = -1;
    }
    if (p95 > kSlowMilliseconds) {
        fastFor_ = 0;
        if (level_ != QualityLevel::Low) StepDown(p95);
        return level_;
    }
    fastFor_ = p95 < kFastMilliseconds ? fastFor_ + milliseconds : 0;
    if (fastFor_ >= kFastForMilliseconds && level_ != QualityLevel::High) {
        const double ratio = costRatio_[int(level_) + 1];
        if (ratio == 0 || p95 * ratio < kHeadroom * kSlowMilliseconds) StepTo(QualityLevel(int(level_) + 1));
    }
    return level_;
}

void AutoQuality::StepDown(double p95) {
    measuringAbove_ = int(level_);
    slowP95_ = p95;
    StepTo(QualityLevel(int(level_) - 1));
}

double AutoQuality::WindowP95() const {
    return WindowRank(0.95);
}

double AutoQuality::WindowMedian() const {
    return WindowRank(0.5);
}

double AutoQuality::WindowRank(double share) const {
    if (window_.empty()) return 0;
    sorted_.assign(window_.begin(), window_.end());
    size_t rank = size_t(std::ceil(share * double(sorted_.size())));
    rank = std::clamp<size_t>(rank, 1, sorted_.size()) - 1;
    std::nth_element(sorted_.begin(), sorted_.begin() + std::ptrdiff_t(rank), sorted_.end());
    return sorted_[rank];
}

void AutoQuality::StepTo(QualityLevel level) {
    level_ = level;
    window_.clear();
    windowSum_ = 0;
    fastFor_ = 0;
}

}  // namespace kerbside
