/*
 * Registers render component properties for reflection, tracks active precipitation and projects
 * world points to the screen. OnEnable and OnDisable enter and remove the component's own pointer
 * in the engine's list, so the two have to stay paired. The projection reads the owner's transform
 * and the engine's screen size on each call.
 */
#include "platform/engine/render_components.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace kerbside {

KERBSIDE_REFLECT(MeshRenderer, Component) {
    KERBSIDE_FIELDS(enabled, size);
    t.Property(
        "color", ArgKind::Color,
        [](MeshRenderer& r) { return r.material ? Value(r.material->mainColor) : Value(); },
        [](MeshRenderer& r, const Value& v) {
            // Returns false without a material; otherwise the write reaches every renderer sharing
            // it.
            return r.material && ValueTraits<Color>::From(v, r.material->mainColor);
        });
    t.Property("material", ArgKind::Other, [](MeshRenderer& r) { return Value(r.material.get()); });
}

KERBSIDE_REFLECT(Light, Component) {
    KERBSIDE_FIELDS(color, intensity, range, spotAngle, enabled);
}

KERBSIDE_REFLECT(Precipitation, Component) {
    KERBSIDE_FIELDS(kind, density, enabled);
}

void Precipitation::OnEnable() {
    auto& active = GetEngine().activePrecipitation_;
    if (std::find(active.begin(), active.end(), this) == active.end()) active.push_back(this);
}

void Precipitation::OnDisable() {
    std::erase(GetEngine().activePrecipitation_, this);
}

KERBSIDE_REFLECT(Camera, Component) {
    KERBSIDE_FIELDS(fieldOfView, nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Engine& engine = GetEngine();
    Vec3 local = Owner().Rotation().Inverse() * (world - Owner().Position());
    float w = float(engine.screenWidth), h = float(engine.screenHeight);
    float f = 1.0f / std::tan(fieldOfView * kDegToRad * 0.5f);
    float depth = local.z;
    // Used as it comes for points behind the camera, as game code expects of this projection.
    float inv = std::abs(depth) > 1e-6f ? 1.0f / depth : 1e6f;
    // The h / w factor fits the vertical field of view to the width. At 90 degrees f is 1, so on
    // 1280 by 720 local (10, 0, 10) gives x = (0.28125 + 0.5) * 1280 = 1000 and y = 360.
    float x = (local.x * f * (h / w) * inv * 0.5f + 0.5f) * w;
    float y = (local.y * f * inv * 0.5f + 0.5f) * h;
    return {x, y, depth};
}

}  // namespace kerbside
