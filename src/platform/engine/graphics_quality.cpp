/*
 * Keeps the chosen mode and the preset in force in step. A fixed mode picks its preset once, while
 * in auto mode the reported frame times go through AutoQuality, whose level picks it.
 */
#include "platform/engine/graphics_quality.h"

namespace kerbside {

void GraphicsQuality::SetMode(Mode mode) {
    mode_ = mode;
    if (mode == Mode::Auto) {
        auto_ = AutoQuality{};  // each choice of auto starts again at medium
        preset_ = QualityPreset::For(auto_.Level());
    } else {
        // The cast needs Low, Medium and High to have the same values in Mode and QualityLevel.
        preset_ = QualityPreset::For(QualityLevel(int(mode)));
    }
}

bool GraphicsQuality::SetModeName(std::string_view name) {
    const std::optional<Mode> mode = ParseMode(name);
    if (mode) SetMode(*mode);
    return mode.has_value();
}

std::optional<GraphicsQuality::Mode> GraphicsQuality::ParseMode(std::string_view name) {
    // Compares against ModeName, so both directions share one set of names.
    for (Mode mode : {Mode::Low, Mode::Medium, Mode::High, Mode::Auto})
        if (ModeName(mode) == name) return mode;
    return std::nullopt;
}

std::string_view GraphicsQuality::ModeName(Mode mode) {
    if (mode == Mode::Auto) return "auto";
    return QualityPreset::Name(QualityLevel(int(mode)));
}

void GraphicsQuality::FrameTime(double milliseconds) {
    // Times reported under a fixed mode never reach auto_.
    if (mode_ != Mode::Auto) return;
    QualityLevel level = auto_.Add(milliseconds);
    if (level != preset_.level) preset_ = QualityPreset::For(level);
}

}  // namespace kerbside
