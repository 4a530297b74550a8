#pragma once

#include <string>
#include <vector>

#include "platform/engine/render_components.h"

namespace kerbside {

// Gathers triangles and makes a Mesh whose normals are smooth across a panel and hard at its
// creases: corners at one spot share their faces' normals where the faces meet at less than the
// crease angle. Triangles whose corners fall on one spot are left out.
class SmoothMeshBuilder {
public:
    struct Corner {
        Vec3 position;
        float shade = 1;  // baked occlusion
        float u = 0, v = 0;
    };

    explicit SmoothMeshBuilder(float creaseDegrees) : creaseDegrees_(creaseDegrees) {}

    // Corners counter-clockwise seen from outside.
    void Triangle(const Corner& a, const Corner& b, const Corner& c);
    // As Triangle, turned round if it faces away from `outward`.
    void Triangle(const Corner& a, const Corner& b, const Corner& c, Vec3 outward);
    // a b c d around the quad, counter-clockwise seen from outside.
    void Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d);
    void Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d, Vec3 outward);

    Mesh Build(std::string name) const;

private:
    float creaseDegrees_;
    std::vector<Corner> corners_;  // three a triangle
};

// The face normal of a triangle wound counter-clockwise seen from outside in the game's
// left-handed frame, as long as twice its area.
inline Vec3 OutwardFaceNormal(Vec3 a, Vec3 b, Vec3 c) {
    return Vec3::Cross(c - a, b - a);
}

}  // namespace kerbside
