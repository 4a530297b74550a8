#include "platform/desktop/window_size_fit.h"

#include <algorithm>

#include "platform/engine/game_settings.h"

namespace kerbside {

namespace {

// `shown` 0: the display's size is not known.
int FitSide(int wanted, int minimum, int shown) {
    const int most = shown > 0 ? std::min(shown, GameSettings::kMaxWindowSide) : GameSettings::kMaxWindowSide;
    return std::clamp(wanted, std::min(minimum, most), most);
}

}  // namespace

PixelSize FitWindowSize(PixelSize wanted, std::optional<PixelSize> usable) {
    // A display that reports no area is one of unknown size.
    const PixelSize shown = usable && usable->width > 0 && usable->height > 0 ? *usable : PixelSize{};
    return {FitSide(wanted.width, GameSettings::kMinWindowWidth, shown.width),
            FitSide(wanted.height, GameSettings::kMinWindowHeight, shown.height)};
}

}  // namespace kerbside
