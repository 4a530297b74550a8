#pragma once

#include <cmath>

#include "platform/engine/math.h"

namespace kerbside {

// Column-major 4x4 matrix, as OpenGL takes it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
                r.At(row, c) = s;
            }
        return r;
    }

    static Mat4 Trs(Vec3 t, Quat q, Vec3 s) {
        Vec3 x = q * Vec3{s.x, 0, 0}, y = q * Vec3{0, s.y, 0}, z = q * Vec3{0, 0, s.z};
        Mat4 r;
        r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
        r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
        r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
        r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z, r.m[15] = 1;
        return r;
    }

    // The game looks down +z with x to the right (left-handed); OpenGL's eye looks down -z, so
    // the view flips z. Triangles wind the other way round after that flip.
    static Mat4 View(Vec3 eye, Quat rotation) {
        Vec3 r = rotation * Vec3{1, 0, 0}, u = rotation * Vec3{0, 1, 0}, f = rotation * Vec3{0, 0, 1};
        Mat4 v;
        v.At(0, 0) = r.x, v.At(0, 1) = r.y, v.At(0, 2) = r.z, v.At(0, 3) = -Vec3::Dot(r, eye);
        v.At(1, 0) = u.x, v.At(1, 1) = u.y, v.At(1, 2) = u.z, v.At(1, 3) = -Vec3::Dot(u, eye);
        v.At(2, 0) = -f.x, v.At(2, 1) = -f.y, v.At(2, 2) = -f.z, v.At(2, 3) = Vec3::Dot(f, eye);
        return v;
    }

    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
        float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
        Mat4 r;
        r.m[0] = f / aspect;
        r.m[5] = f;
        r.m[10] = (farZ + nearZ) / (nearZ - farZ);
        r.m[11] = -1;
        r.m[14] = 2 * farZ * nearZ / (nearZ - farZ);
        r.m[15] = 0;
        return r;
    }
};

}  // namespace kerbside
