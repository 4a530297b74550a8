#include "platform/minimap/map_projection.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {
// Keeps a degenerate view (one point, no markers yet) from dividing by zero.
constexpr float kSmallestViewMetres = 1.0f;
}  // namespace

MapProjection::MapProjection(MapBounds view, float left, float top, float width, float height, Vec3 up)
    : left_(left), top_(top), width_(width), height_(height) {
    // A heading with no part on the ground (straight up) leaves north up.
    if (const float flat = std::sqrt(up.x * up.x + up.z * up.z); flat > 1e-6f) {
        upX_ = up.x / flat;
        upZ_ = up.z / flat;
    }
    float viewWidth = std::max(view.Width(), kSmallestViewMetres);
    float viewDepth = std::max(view.Depth(), kSmallestViewMetres);
    scale_ = std::min(width / viewWidth, height / viewDepth);
    centreX_ = (view.minX + view.maxX) * 0.5f;
    centreZ_ = (view.minZ + view.maxZ) * 0.5f;
}

MapPoint MapProjection::ToMap(Vec3 world) const {
    // Facing `up` from above, the right hand points along (up.z, -up.x).
    const float dx = world.x - centreX_, dz = world.z - centreZ_;
    const float right = dx * upZ_ - dz * upX_, ahead = dx * upX_ + dz * upZ_;
    return {left_ + width_ * 0.5f + right * scale_, top_ + height_ * 0.5f - ahead * scale_};
}

MapPoint MapProjection::Direction(Vec3 forward) const {
    float length = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    if (length < 1e-6f) return {0, -1};
    const float right = forward.x * upZ_ - forward.z * upX_, ahead = forward.x * upX_ + forward.z * upZ_;
    return {right / length, -ahead / length};
}

bool MapProjection::Contains(MapPoint p) const {
    return p.x >= left_ && p.x <= left_ + width_ && p.y >= top_ && p.y <= top_ + height_;
}

MapPoint MapProjection::ClampToPanel(MapPoint p, float inset) const {
    // Along the line from the panel's centre, so the clamped point keeps the true bearing.
    float cx = left_ + width_ * 0.5f, cy = top_ + height_ * 0.5f;
    float halfW = std::max(width_ * 0.5f - inset, 0.0f), halfH = std::max(height_ * 0.5f - inset, 0.0f);
    float dx = p.x - cx, dy = p.y - cy;
    float t = 1;
    // With halfW 90 and dx 180, t becomes 0.5 and dy is halved too. A point already inside keeps t
    // at 1.
    if (std::abs(dx) > halfW) t = std::min(t, halfW / std::abs(dx));
    if (std::abs(dy) > halfH) t = std::min(t, halfH / std::abs(dy));
    return {cx + dx * t, cy + dy * t};
}

}  // namespace kerbside
