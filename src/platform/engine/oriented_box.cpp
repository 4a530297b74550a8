/*
 * Turns a collider into a box in the world and tests such boxes against each other. Of takes the
 * object's present pose and Placed a supposed one; both build through Box. WorldBounds gives the
 * cheap test along the world's axes, Overlaps the full one.
 */
#include "platform/engine/oriented_box.h"

#include <cmath>

#include "platform/engine/physics_components.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

namespace {

// Half sizes are made positive, as a mirrored (negative) scale would otherwise shrink the reaches
// the tests add up.
OrientedBox Box(Vec3 center, Quat rotation, Vec3 half) {
    return {center,
            {rotation * Vec3::Right(), rotation * Vec3::Up(), rotation * Vec3::Forward()},
            {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)}};
}

}  // namespace

OrientedBox OrientedBox::Of(const Collider& collider) {
    const SceneObject& object = collider.Owner();
    return Box(object.TransformPoint(collider.center), object.Rotation(),
               Vec3::Scale(collider.size, object.LossyScale()) / 2);
}

OrientedBox OrientedBox::Placed(const Collider& collider, Vec3 position, Quat rotation) {
    const Vec3 scale = collider.Owner().LossyScale();
    // The centre is scaled before it is turned: (0, 1, 0) at scale 2 lies 2 along the turned up
    // axis.
    return Box(position + rotation * Vec3::Scale(collider.center, scale), rotation,
               Vec3::Scale(collider.size, scale) / 2);
}

bool OrientedBox::Bounds::Overlaps(const Bounds& b) const {
    return min.x < b.max.x && b.min.x < max.x && min.y < b.max.y && b.min.y < max.y && min.z < b.max.z &&
           b.min.z < max.z;
}

OrientedBox::Bounds OrientedBox::WorldBounds() const {
    Vec3 extent;
    for (int i = 0; i < 3; ++i) {
        // Each half axis adds its reach: a cube of half size 1 yawed by 45 degrees reaches 0.71 +
        // 0.71 = 1.41 in x.
        const Vec3 a = axes[i] * half[i];
        extent = extent + Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    }
    return {center - extent, center + extent};
}

bool OrientedBox::Overlaps(const OrientedBox& b) const {
    const OrientedBox& a = *this;
    // A small slack keeps the crossed axes of near-parallel edges from reading as separating.
    constexpr float kParallel = 1e-6f;
    float r[3][3], absR[3][3], t[3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Both r and t are in a's frame, so the tests below need no world coordinates.
            r[i][j] = Vec3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    const Vec3 d = b.center - a.center;
    for (int i = 0; i < 3; ++i) t[i] = Vec3::Dot(d, a.axes[i]);
    for (int i = 0; i < 3; ++i) {
        const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::fabs(t[i]) >= a.half[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >= ra + b.half[j]) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The axis crossed is perpendicular to a's axis i and b's axis j, so only the other
            // two half sizes of each count. It is not unit length, which scales both sides of the
            // comparison alike.
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= ra + rb) return false;
        }
    return true;
}

}  // namespace kerbside
