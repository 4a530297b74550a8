#include "scenes/car_panel_mesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/smooth_mesh_builder.h"

namespace kerbside {

namespace {

using Span = CarSkinSpan;

constexpr float kPanelLift = 0.008f, kPanelThickness = 0.03f;
constexpr float kZStep = 0.1f;  // the skin bends gently along the car

// From lo to hi, at most `step` apart, and at every whole number between (the skin's creases
// round the section).
std::vector<float> Stops(float lo, float hi, float step, bool atWholes) {
    std::vector<float> out{lo};
    int pieces = std::max(1, int(std::ceil((hi - lo) / step - 1e-3f)));
    for (int i = 1; i < pieces; ++i) out.push_back(lo + (hi - lo) * float(i) / float(pieces));
    if (atWholes)
        for (float w = std::floor(lo) + 1; w < hi - 1e-3f; w += 1)
            if (w > lo + 1e-3f) out.push_back(w);
    out.push_back(hi);
    std::sort(out.begin(), out.end());
    return out;
}

struct SkinGrid {
    std::vector<float> zs, as;
    std::vector<std::vector<Vec3>> points;  // [z][around]
    std::vector<std::vector<Vec3>> normals;
};

SkinGrid Grid(const Span& span, float lift) {
    SkinGrid g;
    g.zs = Stops(span.z0, span.z1, kZStep, false);
    g.as = Stops(std::min(span.a0, span.a1), std::max(span.a0, span.a1), 10, true);
    for (float z : g.zs) {
        g.points.emplace_back();
        g.normals.emplace_back();
        for (float a : g.as) {
            Vec3 n = CarBodyNormal(z, a);
            g.points.back().push_back(CarBodySurface(z, a) + n * lift);
            g.normals.back().push_back(n);
        }
    }
    return g;
}

// A pane of glass on the skin; v runs from the pane's foot to its top.
enum class Foot { AtLowZ, AtHighZ, AtHighAround };

void AddPane(SmoothMeshBuilder& mesh, const Span& span, float lift, Foot foot) {
    SkinGrid g = Grid(span, lift);
    auto corner = [&](size_t i, size_t j) {
        float fz = (g.zs[i] - span.z0) / (span.z1 - span.z0);
        // Across the pane: across the car for the windscreen, from the belt up for a side window.
        float lo = std::min(std::abs(span.a0), std::abs(span.a1)), hi = std::max(std::abs(span.a0), std::abs(span.a1));
        float fa = hi - lo < 1e-3f ? (g.as[j] - g.as.front()) / (g.as.back() - g.as.front())
                                   : (std::abs(g.as[j]) - lo) / (hi - lo);
        float v = foot == Foot::AtLowZ ? fz : foot == Foot::AtHighZ ? 1 - fz : 1 - fa;
        float u = foot == Foot::AtHighAround ? fz : fa;
        return SmoothMeshBuilder::Corner{g.points[i][j], 1, u, v};
    };
    for (size_t i = 0; i + 1 < g.zs.size(); ++i)
        for (size_t j = 0; j + 1 < g.as.size(); ++j) {
            Vec3 outward = g.normals[i][j] + g.normals[i + 1][j + 1];
            mesh.Quad(corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j), outward);
        }
}

// The same stretch on the left side.
Span Left(Span span) {
    return {span.z0, span.z1, -span.a1, -span.a0};
}

// A thin slab on the skin: its face a little off the body, its back inside, its edges shaded
// dark, so the gap round a panel reads.
std::shared_ptr<const Mesh> MakeSlab(const std::string& name, const Span& span) {
    SkinGrid out = Grid(span, kPanelLift), in = Grid(span, kPanelLift - kPanelThickness);
    SmoothMeshBuilder mesh(40);
    const size_t nz = out.zs.size(), na = out.as.size();
    auto edge = [&](size_t i, size_t j) { return i == 0 || j == 0 || i + 1 == nz || j + 1 == na; };
    auto face = [&](size_t i, size_t j) { return SmoothMeshBuilder::Corner{out.points[i][j], edge(i, j) ? 0.8f : 1}; };
    auto back = [&](size_t i, size_t j) { return SmoothMeshBuilder::Corner{in.points[i][j], 0.5f}; };
    for (size_t i = 0; i + 1 < nz; ++i)
        for (size_t j = 0; j + 1 < na; ++j) {
            Vec3 n = out.normals[i][j] + out.normals[i + 1][j + 1];
            mesh.Quad(face(i, j), face(i, j + 1), face(i + 1, j + 1), face(i + 1, j), n);
            mesh.Quad(back(i, j), back(i, j + 1), back(i + 1, j + 1), back(i + 1, j), -n);
        }
    // Round the rim, with each edge facing away from the panel's middle.
    std::vector<std::pair<size_t, size_t>> rim;
    for (size_t j = 0; j + 1 < na; ++j) rim.push_back({0, j});
    for (size_t i = 0; i + 1 < nz; ++i) rim.push_back({i, na - 1});
    for (size_t j = na - 1; j > 0; --j) rim.push_back({nz - 1, j});
    for (size_t i = nz - 1; i > 0; --i) rim.push_back({i, 0});
    const Vec3 middle = CarBodySurface((span.z0 + span.z1) / 2, (span.a0 + span.a1) / 2);
    auto dark = [](Vec3 p) { return SmoothMeshBuilder::Corner{p, 0.55f}; };
    for (size_t k = 0; k < rim.size(); ++k) {
        auto [i0, j0] = rim[k];
        auto [i1, j1] = rim[(k + 1) % rim.size()];
        Vec3 a = out.points[i0][j0], b = out.points[i1][j1];
        Vec3 outward = (a + b) * 0.5f - middle;
        mesh.Quad(dark(a), dark(b), dark(in.points[i1][j1]), dark(in.points[i0][j0]), outward);
    }
    return std::make_shared<const Mesh>(mesh.Build(name));
}

std::shared_ptr<const Mesh> MakeDoorWindow(const Span& span) {
    SmoothMeshBuilder mesh(60);
    AddPane(mesh, span, kDoorGlassLift, Foot::AtHighAround);
    return std::make_shared<const Mesh>(mesh.Build("CarDoorGlass"));
}

}  // namespace

std::array<CarGateMeshes, 6> MakeCarGates() {
    const char* doorNames[4] = {"LeftFrontDoor", "LeftBackDoor", "RightFrontDoor", "RightBackDoor"};
    std::array<CarGateMeshes, 6> gates;
    for (size_t d = 0; d < 4; ++d) {
        bool left = d < 2, front = d % 2 == 0;
        Span skin = front ? kCarFrontDoor : kCarBackDoor, window = front ? kCarFrontSideWindow : kCarBackSideWindow;
        if (left) skin = Left(skin), window = Left(window);
        // Each door turns about its front edge, just outside the body's side.
        gates[d].hinge = {(left ? -1 : 1) * (kCarBodyHalfWidth + 0.012f), 0, skin.z1};
        gates[d].panel = MakeSlab(doorNames[d], skin);
        gates[d].window = MakeDoorWindow(window);
    }
    // The bonnet turns about its back edge, the boot about its front.
    gates[4].hinge = CarBodySurface(kCarBonnet.z0, body_around::kRoofMiddle);
    gates[4].panel = MakeSlab("Bonnet", kCarBonnet);
    gates[5].hinge = CarBodySurface(kCarBoot.z1, body_around::kRoofMiddle);
    gates[5].panel = MakeSlab("Boot", kCarBoot);
    return gates;
}

}  // namespace kerbside
