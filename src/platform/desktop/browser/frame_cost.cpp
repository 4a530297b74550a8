#include "platform/desktop/browser/frame_cost.h"

namespace kerbside::browser {

double FrameCost(double workMilliseconds, double intervalMilliseconds) {
    // A 60 Hz frame is 16.7 ms; a quarter more is a missed one, not a display's jitter.
    constexpr double kLate = 1.25 * 1000.0 / 60.0;
    // A tab coming back after a pause is no measure of anything.
    constexpr double kPaused = 250;
    if (intervalMilliseconds > kLate && intervalMilliseconds < kPaused) return intervalMilliseconds;
    return workMilliseconds;
}

}  // namespace kerbside::browser
