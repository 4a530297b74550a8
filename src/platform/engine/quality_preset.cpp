/*
 * Turns a quality level into its fixed settings, and into its name and back.
 */
#include "platform/engine/quality_preset.h"

namespace kerbside {

QualityPreset QualityPreset::For(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low:
            // Values go by the struct's field order; the two shadow fields left off stay 0, so Low
            // draws blobs only.
            return {level, 160.0f, 3, 0.4f, false, 1, 0.4f, 0.4f};
        case QualityLevel::Medium:
            return {level, 260.0f, 8, 1.0f, true, 3, 1, 1, 1024, 34.0f};
        case QualityLevel::High:
            break;
    }
    // A value outside the enumeration also ends here, hence High rather than `level`.
    return {QualityLevel::High, 400.0f, 8, 1.0f, true, 4, 1, 1, 2048, 50.0f};
}

std::string_view QualityPreset::Name(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low:
            return "low";
        case QualityLevel::Medium:
            return "medium";
        case QualityLevel::High:
            break;
    }
    return "high";
}

std::optional<QualityLevel> QualityPreset::Parse(std::string_view name) {
    // The match is exact, so "Low" gives nothing; a level missing from this list cannot be parsed.
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
        if (Name(level) == name) return level;
    return std::nullopt;
}

}  // namespace kerbside
