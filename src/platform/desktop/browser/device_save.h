#pragma once

#include <cstdint>
#include <functional>

namespace kerbside::browser {

// Copies what the stores committed to the browser's IndexedDB, at most every half second while
// saves come, and at once when asked (the page hidden, the game ended): a closed tab loses at most
// the last second.
class DeviceSave {
public:
    // `copy` starts one copy of the files to the device.
    explicit DeviceSave(std::function<void()> copy) : copy_(std::move(copy)) {}

    // After each frame, with the stores' committed batch count.
    void AfterFrame(uint64_t committed, double nowSeconds);
    // Copies now if anything was committed since the last copy.
    void Now();

    static constexpr double kInterval = 0.5;

private:
    std::function<void()> copy_;
    uint64_t copied_ = 0;
    uint64_t committed_ = 0;
    double last_ = -1e9;
};

}  // namespace kerbside::browser
