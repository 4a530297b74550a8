/*
 * Gathers frame times and turns them into the figures of a benchmark line. The first 30 times are
 * kept as they are; later ones go into a histogram with a running sum, minimum and maximum. While
 * Warmup() holds, the getters work from the raw times, and from frame 31 on from the later frames
 * alone. count_ covers both groups, binned_ the second.
 */
#include "platform/desktop/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace kerbside {

FrameStats::FrameStats() : bins_(kBinCount, 0) {}

void FrameStats::Add(double milliseconds) {
    if (!(milliseconds >= 0)) milliseconds = 0;  // also NaN
    if (count_ < kSkipFirst) {
        warmup_[count_++] = milliseconds;
        return;
    }
    ++count_;
    // A time of 16.675 ms lands in bin 1667. The limit is tested as a double, since a huge or
    // infinite time would not fit a size_t.
    double scaled = std::floor(milliseconds / kBinMilliseconds);
    size_t bin = scaled >= double(kBinCount - 1) ? kBinCount - 1 : size_t(scaled);
    if (bins_[bin] < UINT32_MAX) ++bins_[bin];
    min_ = binned_ == 0 ? milliseconds : std::min(min_, milliseconds);
    max_ = binned_ == 0 ? milliseconds : std::max(max_, milliseconds);
    sum_ += milliseconds;
    ++binned_;
}

double FrameStats::Percentile(double p) const {
    p = std::clamp(p, 0.0, 1.0);
    if (Warmup()) {
        if (count_ == 0) return 0;
        std::array<double, kSkipFirst> sorted = warmup_;
        // Sorts just the filled part; the unused zeros behind it would pull the ranks down.
        std::sort(sorted.begin(), sorted.begin() + std::ptrdiff_t(count_));
        return sorted[size_t(p * double(count_ - 1) + 0.5)];
    }
    // The rank counts from zero: p 0.95 of 200 frames gives 0.95 * 199 + 0.5 = 189.55, so 189, and
    // the first bin to bring the total above 189 holds it.
    uint64_t rank = uint64_t(p * double(binned_ - 1) + 0.5);
    uint64_t seen = 0;
    for (size_t bin = 0; bin < kBinCount; ++bin) {
        seen += bins_[bin];
        if (seen > rank) {
            // The last bin holds every slower frame, so the worst of them stands for it.
            if (bin == kBinCount - 1) return max_;
            // The middle of the bin, but never beyond what was seen.
            return std::clamp((double(bin) + 0.5) * kBinMilliseconds, min_, max_);
        }
    }
    return max_;
}

double FrameStats::Min() const {
    if (!Warmup()) return min_;
    return count_ == 0 ? 0 : *std::min_element(warmup_.begin(), warmup_.begin() + std::ptrdiff_t(count_));
}

double FrameStats::Max() const {
    if (!Warmup()) return max_;
    return count_ == 0 ? 0 : *std::max_element(warmup_.begin(), warmup_.begin() + std::ptrdiff_t(count_));
}

double FrameStats::Mean() const {
    // Past the warm-up at least one frame has been binned, so the divisor isn't zero.
    if (!Warmup()) return sum_ / double(binned_);
    if (count_ == 0) return 0;
    return std::accumulate(warmup_.begin(), warmup_.begin() + std::ptrdiff_t(count_), 0.0) / double(count_);
}

std::string FrameStats::Summary() const {
    double median = Percentile(0.5);
    char line[240];
    // A median of zero prints as 0 fps instead of dividing by it.
    std::snprintf(
        line, sizeof line,
        "frames %zu, median %.2f ms (%.0f fps), p95 %.2f ms, p99 %.2f ms, worst %.2f ms, mean %.2f ms",
        count_, median, median > 0 ? 1000.0 / median : 0.0, Percentile(0.95), Percentile(0.99), Max(),
        Mean());
    return line;
}

}  // namespace kerbside
