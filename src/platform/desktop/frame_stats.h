#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kerbside {

// Frame times of a run, for --bench. Memory stays the same however long the game runs: times go
// into a histogram of fine bins, so percentiles are exact to within one bin.
class FrameStats {
public:
    static constexpr double kBinMilliseconds = 0.01;
    static constexpr size_t kBinCount = 25000;  // up to 250 ms; slower frames share the last bin
    static constexpr size_t kSkipFirst = 30;    // the first frames load the scene

    FrameStats();
    void Add(double milliseconds);
    size_t Count() const { return count_; }
    // "frames N, median X ms (F fps), p95 Y ms, p99 Z ms, worst W ms, mean M ms"; the first frames
    // are left out of the figures unless there are no others.
    std::string Summary() const;
    // p in [0, 1]: the frame time at that rank of the counted frames (nearest rank).
    double Percentile(double p) const;
    double Min() const;
    double Max() const;
    double Mean() const;

private:
    bool Warmup() const { return count_ <= kSkipFirst; }

    std::array<double, kSkipFirst> warmup_{};
    std::vector<uint32_t> bins_;  // sized once
    uint64_t binned_ = 0;
    double sum_ = 0;
    double min_ = 0;
    double max_ = 0;
    size_t count_ = 0;
};

}  // namespace kerbside
