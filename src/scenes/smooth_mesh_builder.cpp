/*
 * Collects triangles as loose corners and turns them into an indexed mesh with normals smoothed
 * across neighbouring faces up to a crease angle. Adding faces only appends to corners_, three
 * corners a face, and Build reads that list without changing it. Positions are compared by rounded
 * key throughout, so nearly equal corners share their smoothing.
 */
#include "scenes/smooth_mesh_builder.h"

#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace kerbside {

namespace {

// Spots closer than a tenth of a millimetre are one.
using SpotKey = std::tuple<long, long, long>;

// Rounds each coordinate to the nearest 0.1 mm step: 0.12344 and 0.12336 both become 1234.
SpotKey KeyOf(Vec3 p) {
    auto q = [](float f) { return long(std::lround(double(f) * 1e4)); };
    return {q(p.x), q(p.y), q(p.z)};
}

struct SpotHash {
    size_t operator()(const SpotKey& k) const {
        return size_t(std::get<0>(k)) * 73856093u ^ size_t(std::get<1>(k)) * 19349663u ^
               size_t(std::get<2>(k)) * 83492791u;
    }
};

}  // namespace

// A triangle with two corners on one spot is dropped, so a quad with two neighbouring corners
// merged leaves just one triangle.
void SmoothMeshBuilder::Triangle(const Corner& a, const Corner& b, const Corner& c) {
    if (KeyOf(a.position) == KeyOf(b.position) || KeyOf(b.position) == KeyOf(c.position) ||
        KeyOf(a.position) == KeyOf(c.position))
        return;
    corners_.insert(corners_.end(), {a, b, c});
}

// Swapping b and c turns the face round when it looks away from `outward`; a dot product of zero
// keeps the given order.
void SmoothMeshBuilder::Triangle(const Corner& a, const Corner& b, const Corner& c, Vec3 outward) {
    if (Vec3::Dot(OutwardFaceNormal(a.position, b.position, c.position), outward) < 0)
        Triangle(a, c, b);
    else
        Triangle(a, b, c);
}

// Corners must run round the edge in order, as the split is along a to c.
void SmoothMeshBuilder::Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void SmoothMeshBuilder::Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d, Vec3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
}

Mesh SmoothMeshBuilder::Build(std::string name) const {
    const size_t triangles = corners_.size() / 3;
    std::vector<Vec3> faceNormals(triangles);
    std::unordered_map<SpotKey, std::vector<size_t>, SpotHash> facesAt;
    for (size_t t = 0; t < triangles; ++t) {
        const Corner* c = &corners_[3 * t];
        // Kept unnormalised, so longer normals weigh more in the sums below.
        faceNormals[t] = OutwardFaceNormal(c[0].position, c[1].position, c[2].position);
        for (int k = 0; k < 3; ++k) facesAt[KeyOf(c[k].position)].push_back(t);
    }
    // With a crease of 60 degrees the limit is 0.5: faces 45 degrees apart (0.71) blend, while
    // faces 90 degrees apart (0) keep a hard edge.
    const float crease = std::cos(creaseDegrees_ * kPi / 180);

    Mesh mesh;
    mesh.name = std::move(name);
    // One vertex per spot, normal, shade and texture place.
    std::map<std::tuple<long, long, long, long, long, long, long, long, long>, uint32_t> known;
    for (size_t t = 0; t < triangles; ++t) {
        Vec3 own = faceNormals[t].Normalized();
        for (int k = 0; k < 3; ++k) {
            const Corner& corner = corners_[3 * t + size_t(k)];
            Vec3 sum{};
            for (size_t other : facesAt[KeyOf(corner.position)]) {
                Vec3 n = faceNormals[other];
                // A face with no area takes whatever its neighbours say.
                if (own.Length() < 0.5f || Vec3::Dot(n.Normalized(), own) >= crease) sum += n;
            }
            // Normals that cancel out leave no direction to normalise, so up stands in.
            Vec3 normal = sum.Length() > 1e-12f ? sum.Normalized() : Vec3::Up();
            auto [px, py, pz] = KeyOf(corner.position);
            auto q = [](float f) { return long(std::lround(double(f) * 1e3)); };
            auto key = std::make_tuple(px, py, pz, q(normal.x), q(normal.y), q(normal.z), q(corner.shade),
                                       q(corner.u), q(corner.v));
            // The size before the push is the new vertex's index; a known key yields the earlier
            // index instead.
            auto [it, added] = known.try_emplace(key, uint32_t(mesh.vertices.size()));
            if (added) {
                Mesh::Vertex v;
                v.position = corner.position;
                v.normal = normal;
                v.u = corner.u;
                v.v = corner.v;
                v.shade = {corner.shade, corner.shade, corner.shade, 1};
                mesh.vertices.push_back(v);
            }
            mesh.indices.push_back(it->second);
        }
    }
    return mesh;
}

}  // namespace kerbside
