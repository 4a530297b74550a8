#include "scenes/kerb_colliders.h"

#include <cmath>

#include "scenes/city_layout.h"
#include "scenes/scene_pieces.h"

namespace kerbside {

namespace {

constexpr float kRadToDeg = 180.0f / kPi;
// The slope's box reaches this far under the ground beyond the edge, and this deep below its face.
constexpr float kSlopeSink = 0.1f;
constexpr float kSlopeThickness = 0.2f;

// Slopes along the four sides of a rectangle, rising towards its middle (towards +1) or away from it
// (-1), each `extra` longer at both ends.
void AddSquareOfSlopes(Engine& engine, SceneObject& parent, Vec3 c, float hx, float hz, float height,
                       float towards, float extra) {
    const float ex = hx + extra, ez = hz + extra;
    for (float s : {-1.0f, 1.0f}) {
        AddKerbSlope(engine, parent, c + Vec3{-ex, 0, s * hz}, c + Vec3{ex, 0, s * hz}, {0, 0, -s * towards},
                     height);
        AddKerbSlope(engine, parent, c + Vec3{s * hx, 0, -ez}, c + Vec3{s * hx, 0, ez}, {-s * towards, 0, 0},
                     height);
    }
}

}  // namespace

void AddRaisedTop(Engine& engine, SceneObject& parent, Vec3 centre, Vec3 size) {
    SceneObject& top = MakeGroup(engine, &parent, "RaisedTop", {centre.x, centre.y + size.y / 2, centre.z});
    AddSolid(top, size);
}

void AddKerbSlope(Engine& engine, SceneObject& parent, Vec3 from, Vec3 to, Vec3 inward, float height) {
    const float rise = std::atan2(height, kKerbWidth);
    const float length = std::hypot(kKerbWidth, height) + kSlopeSink;
    const Quat turn = Quat::Euler(-rise * kRadToDeg, std::atan2(inward.x, inward.z) * kRadToDeg, 0);
    // The box's upper inner edge lies on the top's edge; its face slopes down and out from there.
    const Vec3 innerTop = (from + to) * 0.5f + inward * kKerbWidth + Vec3::Up() * height;
    const Vec3 centre = innerTop - turn * Vec3{0, kSlopeThickness / 2, length / 2};
    SceneObject& slope = MakeGroup(engine, &parent, "KerbSlope", centre, turn);
    AddSolid(slope, {(to - from).Length(), kSlopeThickness, length});
}

void AddRaisedSlab(Engine& engine, SceneObject& parent, Vec3 centre, Vec3 size) {
    const float inset = 2 * (kKerbWidth - kKerbSlopeOverlap);
    AddRaisedTop(engine, parent, centre, {size.x - inset, size.y, size.z - inset});
    AddSquareOfSlopes(engine, parent, centre, size.x / 2, size.z / 2, size.y, 1, 0);
}

void AddRaisedRing(Engine& engine, SceneObject& parent, Vec3 centre, float side, float width, float height) {
    const float inset = 2 * (kKerbWidth - kKerbSlopeOverlap);
    const float half = side / 2, middle = half - width / 2;
    // The sides' tops overlap at the corners.
    for (float s : {-1.0f, 1.0f}) {
        AddRaisedTop(engine, parent, centre + Vec3{0, 0, s * middle}, {side - inset, height, width - inset});
        AddRaisedTop(engine, parent, centre + Vec3{s * middle, 0, 0}, {width - inset, height, side - inset});
    }
    AddSquareOfSlopes(engine, parent, centre, half, half, height, 1, 0);
    // Within, the slopes reach into the inner corners, where each meets the other's end.
    const float inner = half - width;
    AddSquareOfSlopes(engine, parent, centre, inner, inner, height, -1, kKerbWidth);
}

}  // namespace kerbside
