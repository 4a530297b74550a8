/*
 * Starts a copy only when the committed count differs from the last one copied; Now skips
 * AfterFrame's wait and leaves last_ unchanged.
 */
#include "platform/desktop/browser/device_save.h"

namespace kerbside::browser {

void DeviceSave::AfterFrame(uint64_t committed, double nowSeconds) {
    committed_ = committed;
    if (committed_ == copied_ || nowSeconds - last_ < kInterval) return;
    last_ = nowSeconds;
    Now();
}

void DeviceSave::Now() {
    if (committed_ == copied_) return;
    copied_ = committed_;
    if (copy_) copy_();
}

}  // namespace kerbside::browser
