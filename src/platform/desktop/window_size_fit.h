#pragma once

#include <optional>

namespace kerbside {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The window size to ask SDL for: `wanted` within the usable area of the window's display (with no
// area known, within GameSettings::kMaxWindowSide), and no smaller than the settings' minimum
// unless the display itself is. A stored size the display cannot show would otherwise ask X and
// the GL driver for a framebuffer they cannot make.
PixelSize FitWindowSize(PixelSize wanted, std::optional<PixelSize> usable);

}  // namespace kerbside
