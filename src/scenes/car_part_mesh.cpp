/*
 * Builds boxes with rounded upright corners and bevelled top and bottom rims, centred on the
 * origin, and keeps one mesh for each set of dimensions. PlanLoop gives the outline at one height;
 * MakeRoundedBox stacks four of them, joins neighbours with quads and closes both ends.
 */
#include "scenes/car_part_mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "scenes/smooth_mesh_builder.h"

namespace kerbside {

namespace {

constexpr int kCornerSegments = 4;

// A rounded rectangle in plan, half sizes hx by hz, at height y.
std::vector<Vec3> PlanLoop(float hx, float hz, float radius, float y) {
    std::vector<Vec3> loop;
    const float cx[4] = {1, -1, -1, 1}, cz[4] = {1, 1, -1, -1};
    for (int c = 0; c < 4; ++c) {
        // The signs must follow the quarter turns of `start`, so that the arcs join into one loop
        // of 20 points.
        Vec3 centre{cx[c] * (hx - radius), y, cz[c] * (hz - radius)};
        float start = kPi / 2 * float(c);
        for (int i = 0; i <= kCornerSegments; ++i) {
            float a = start + kPi / 2 * float(i) / kCornerSegments;
            loop.push_back(centre + Vec3{std::cos(a), 0, std::sin(a)} * radius);
        }
    }
    return loop;
}

Mesh MakeRoundedBox(Vec3 size, float cornerRadius) {
    const float hx = size.x / 2, hy = size.y / 2, hz = size.z / 2;
    const float radius = std::clamp(cornerRadius, 0.002f, std::min(hx, hz));
    // A third of hy keeps the four levels in rising order, and half the radius keeps the inset
    // corners round. With hy = 0.015 and radius 0.05 the bevel is 0.005.
    const float bevel = std::min({0.015f, hy / 3, radius / 2});
    const float levels[4][2] = {{-hy, bevel}, {-hy + bevel, 0}, {hy - bevel, 0}, {hy, bevel}};  // y, inset
    std::vector<std::vector<Vec3>> loops;
    for (const auto& level : levels)
        loops.push_back(PlanLoop(hx - level[1], hz - level[1], radius - level[1], level[0]));
    SmoothMeshBuilder mesh(40);
    // Convex about its middle: each face looks away from the origin.
    const size_t n = loops[0].size();
    for (size_t k = 0; k + 1 < loops.size(); ++k)
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            const Vec3 a = loops[k][i], b = loops[k][j], c = loops[k + 1][j], d = loops[k + 1][i];
            mesh.Quad({a, 0.8f}, {b, 0.8f}, {c, 1}, {d, 1}, (a + b + c + d) * 0.25f);
        }
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        mesh.Triangle({{0, -hy, 0}, 0.6f}, {loops[0][i], 0.6f}, {loops[0][j], 0.6f}, {0, -1, 0});
        mesh.Triangle({{0, hy, 0}, 1}, {loops[3][i], 1}, {loops[3][j], 1}, {0, 1, 0});
    }
    return mesh.Build("RoundedBox");
}

}  // namespace

std::shared_ptr<const Mesh> RoundedBoxMesh(Vec3 size, float cornerRadius) {
    static std::mutex guard;
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<const Mesh>> made;
    std::lock_guard<std::mutex> lock(guard);
    // A first request inserts a null entry, filled below while the lock is held, so two threads
    // never build the same box twice. The key is the exact floats, with the radius as passed,
    // before clamping.
    auto& mesh = made[{size.x, size.y, size.z, cornerRadius}];
    if (!mesh) mesh = std::make_shared<const Mesh>(MakeRoundedBox(size, cornerRadius));
    return mesh;
}

}  // namespace kerbside
