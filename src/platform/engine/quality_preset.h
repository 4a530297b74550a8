#pragma once

#include <optional>
#include <string_view>

namespace kerbside {

enum class QualityLevel { Low, Medium, High };

// What one graphics level draws: the renderer reads the distances and counts, the scene the lamps
// and walkers.
struct QualityPreset {
    QualityLevel level = QualityLevel::Medium;
    float drawDistance = 0;          // metres; objects further from the camera are not drawn
    int pointLights = 0;             // point and spot lights shaded per frame, nearest first
    float precipitationDensity = 0;  // share of the rain and snow particles drawn, 0..1
    bool lampFlicker = false;        // broken lamps flicker; otherwise they burn steady
    int walkersPerRoute = 0;
    // The share of the window's width and height the 3D scene is drawn at before it is stretched
    // to the window; the interface is always drawn at full size.
    float renderScale = 1;
    float wheelEffects = 1;  // share of the dust, spray and smoke the wheels throw up, 0..1
    // The sun's shadow map, texels a side (0: none, blobs only), and how far ahead of the camera
    // it reaches, metres.
    int shadowMapSize = 0;
    float shadowDistance = 0;

    static QualityPreset For(QualityLevel level);
    static std::string_view Name(QualityLevel level);  // "low", "medium", "high"
    static std::optional<QualityLevel> Parse(std::string_view name);
};

}  // namespace kerbside
