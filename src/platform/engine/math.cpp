/*
 * Turns a facing direction into a rotation, and colours into hex text and back. LookRotation
 * builds three perpendicular axes and reads the quaternion from them; FromHex accepts what ToHex
 * writes.
 */
#include "platform/engine/math.h"

#include <cstdio>

namespace kerbside {

Quat Quat::LookRotation(Vec3 dir, Vec3 up) {
    Vec3 f = dir.Normalized();
    if (f.Length() < 1e-6f) return {};
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // With dir parallel to the default up the cross product vanishes, so world right stands in.
    if (r.Length() < 1e-6f) r = Vec3::Right();
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m11 = u.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by s, so the largest diagonal term is chosen to keep the root well above
    // zero. Facing (0, 0, -1) gives trace -1 and m11 = 1, hence s = 4 and q = (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q;
}

std::string Color::ToHex() const {
    // Clamping keeps each channel to two digits, so buf holds eight and the terminator; 0.8
    // becomes 204, "CC".
    auto byte = [](float c) { return int(std::lround(Clamp01(c) * 255.0f)); };
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Six digits leave alpha at 255, opaque.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = hi * 16 + lo;
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace kerbside
