#pragma once

#include <string>
#include <vector>

namespace kerbside {

// Frame times of a run, for --bench.
class FrameStats {
public:
    void Add(double milliseconds) { samples_.push_back(milliseconds); }
    size_t Count() const { return samples_.size(); }
    // "frames N, median X ms (F fps), p95 Y ms, worst Z ms"; the first frames (loading) are skipped.
    std::string Summary(size_t skipFirst = 30) const;
    double Percentile(double p, size_t skipFirst = 30) const;

private:
    std::vector<double> samples_;
};

}  // namespace kerbside
