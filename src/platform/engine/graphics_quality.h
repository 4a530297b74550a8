#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/auto_quality.h"
#include "platform/engine/quality_preset.h"

namespace kerbside {

// The graphics level in force, a service of the engine: the renderer and the scenes read Current();
// the driver reports each frame's time, which moves the level only in the automatic mode.
class GraphicsQuality {
public:
    enum class Mode { Low, Medium, High, Auto };

    void SetMode(Mode mode);
    Mode GetMode() const { return mode_; }
    // "low", "medium", "high" or "auto"; false (and no change) for any other text.
    bool SetModeName(std::string_view name);
    static std::optional<Mode> ParseMode(std::string_view name);
    static std::string_view ModeName(Mode mode);

    void FrameTime(double milliseconds);
    const QualityPreset& Current() const { return preset_; }

private:
    Mode mode_ = Mode::Auto;
    AutoQuality auto_;
    QualityPreset preset_ = QualityPreset::For(QualityLevel::Medium);
};

}  // namespace kerbside
