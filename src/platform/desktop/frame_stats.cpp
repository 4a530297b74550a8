#include "platform/desktop/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace kerbside {

double FrameStats::Percentile(double p, size_t skipFirst) const {
    if (samples_.size() <= skipFirst) skipFirst = 0;
    std::vector<double> sorted(samples_.begin() + std::ptrdiff_t(skipFirst), samples_.end());
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    size_t index = std::min(sorted.size() - 1, size_t(p * double(sorted.size() - 1) + 0.5));
    return sorted[index];
}

std::string FrameStats::Summary(size_t skipFirst) const {
    double median = Percentile(0.5, skipFirst);
    char line[200];
    std::snprintf(line, sizeof line, "frames %zu, median %.2f ms (%.0f fps), p95 %.2f ms, worst %.2f ms",
                  samples_.size(), median, median > 0 ? 1000.0 / median : 0.0, Percentile(0.95, skipFirst),
                  Percentile(1.0, skipFirst));
    return line;
}

}  // namespace kerbside
