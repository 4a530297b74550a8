#include "scenes/tree_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "scenes/smooth_mesh_builder.h"

namespace kerbside {

namespace {

struct Lobe {
    Vec3 centre;
    float radius;
};

// Overlapping lobes make an outline less regular than one ball; all stay inside the unit box.
constexpr std::array<Lobe, 4> kLobes{{{{0, 0.05f, 0}, 0.4f},
                                      {{0.17f, -0.12f, 0.1f}, 0.3f},
                                      {{-0.16f, -0.08f, -0.12f}, 0.31f},
                                      {{0.02f, 0.22f, -0.05f}, 0.27f}}};

// An icosahedron split once: 80 faces, enough for a round crown that still reads as low-poly.
void Sphere(std::vector<Vec3>& points, std::vector<std::array<uint32_t, 3>>& faces) {
    const float t = (1 + std::sqrt(5.0f)) / 2;
    points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : points) p = p.Normalized();
    faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
    auto middle = [&](uint32_t a, uint32_t b) {
        auto key = std::minmax(a, b);
        auto it = middles.find(key);
        if (it != middles.end()) return it->second;
        points.push_back((points[a] + points[b]).Normalized());
        return middles[key] = uint32_t(points.size() - 1);
    };
    std::vector<std::array<uint32_t, 3>> split;
    for (const auto& f : faces) {
        uint32_t ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
        split.push_back({f[0], ab, ca});
        split.push_back({f[1], bc, ab});
        split.push_back({f[2], ca, bc});
        split.push_back({ab, bc, ca});
    }
    faces = std::move(split);
}

// A fixed bump per point, so each lobe is a little lumpy and every run makes the same tree.
float Bump(Vec3 p, int lobe) {
    float v = std::sin(p.x * 12.9898f + p.y * 78.233f + p.z * 37.719f + float(lobe) * 4.1f) * 43758.5453f;
    return v - std::floor(v);
}

}  // namespace

std::shared_ptr<const Mesh> TreeCrownMesh() {
    static const std::shared_ptr<const Mesh> crown = [] {
        std::vector<Vec3> unit;
        std::vector<std::array<uint32_t, 3>> faces;
        Sphere(unit, faces);
        // The facets meet at far more than a degree, so each keeps its own normal: they are the look.
        SmoothMeshBuilder builder(1);
        for (size_t l = 0; l < kLobes.size(); ++l) {
            const Lobe& lobe = kLobes[l];
            std::vector<Vec3> points;
            for (Vec3 p : unit)
                points.push_back(lobe.centre + p * (lobe.radius * (0.86f + 0.14f * Bump(p, int(l)))));
            for (const auto& f : faces) {
                Vec3 a = points[f[0]], b = points[f[1]], c = points[f[2]];
                float jitter = 0.9f + 0.15f * Bump(a + b, int(l) + 7);
                auto corner = [&](Vec3 p) {
                    // Darker low down and towards the trunk, lighter at the top and the rim.
                    float height = std::clamp(p.y + 0.5f, 0.0f, 1.0f);
                    float rim = std::clamp(Vec3{p.x, 0, p.z}.Length() / 0.5f, 0.0f, 1.0f);
                    return SmoothMeshBuilder::Corner{
                        p, std::clamp((0.5f + 0.4f * height + 0.15f * rim) * jitter, 0.0f, 1.0f)};
                };
                builder.Triangle(corner(a), corner(b), corner(c), (a + b + c) * (1.0f / 3) - lobe.centre);
            }
        }
        return std::shared_ptr<const Mesh>(std::make_shared<Mesh>(builder.Build("TreeCrown")));
    }();
    return crown;
}

}  // namespace kerbside
