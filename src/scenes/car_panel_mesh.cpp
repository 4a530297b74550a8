#include "scenes/car_panel_mesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/car_smooth_mesh.h"

namespace kerbside {

namespace {

// A stretch of the body's skin: along the car from z0 to z1, round it from a0 to a1.
struct Span {
    float z0, z1, a0, a1;
};

constexpr float kPanelLift = 0.008f, kPanelThickness = 0.03f, kOpeningLift = 0.003f;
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

// The side windows, left then right, front then back.
std::array<Span, 4> SideWindows() {
    std::array<Span, 4> out{};
    size_t n = 0;
    for (float side : {-1.0f, 1.0f}) {
        out[n++] = {0.0f, kCarWindscreenBaseZ - 0.06f, side * 2.12f, side * 2.88f};
        out[n++] = {-0.82f, -0.11f, side * 2.12f, side * 2.88f};
    }
    return out;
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

std::shared_ptr<const Mesh> MakeOpening(const Span& span) {
    SmoothMeshBuilder mesh(60);
    AddPane(mesh, span, kOpeningLift, Foot::AtLowZ);
    return std::make_shared<const Mesh>(mesh.Build("CarDoorOpening"));
}

}  // namespace

std::shared_ptr<const Mesh> MakeCarGlass(float lift) {
    SmoothMeshBuilder mesh(60);
    AddPane(mesh, {kCarWindscreenTopZ + 0.03f, kCarWindscreenBaseZ - 0.035f, -1.86f, 1.86f}, lift, Foot::AtHighZ);
    AddPane(mesh, {kCarRearWindowBaseZ + 0.035f, kCarRearWindowTopZ - 0.03f, -1.82f, 1.82f}, lift, Foot::AtLowZ);
    for (const Span& window : SideWindows()) AddPane(mesh, window, lift, Foot::AtHighAround);
    return std::make_shared<const Mesh>(mesh.Build("CarGlass"));
}

std::array<CarGateMeshes, 6> MakeCarGates() {
    using namespace body_around;
    const std::array<Span, 4> windows = SideWindows();
    std::array<CarGateMeshes, 6> gates;
    const char* doorNames[4] = {"LeftFrontDoor", "LeftBackDoor", "RightFrontDoor", "RightBackDoor"};
    for (size_t d = 0; d < 4; ++d) {
        float side = d < 2 ? -1.0f : 1.0f;
        bool front = d % 2 == 0;
        Span skin = front ? Span{-0.04f, 0.85f, side * kBelt, side * 6.8f} : Span{-0.86f, -0.09f, side * kBelt, side * 6.8f};
        // Each door turns about its front edge, just outside the body's side.
        gates[d].hinge = {side * (kCarBodyHalfWidth + 0.012f), 0, skin.z1};
        gates[d].panel = MakeSlab(doorNames[d], skin);
        gates[d].window = MakeDoorWindow(windows[d]);
        gates[d].opening = MakeOpening(skin);
    }
    const float bonnetBack = kCarWindscreenBaseZ + 0.05f, bootFront = kCarRearWindowBaseZ - 0.04f;
    gates[4].hinge = CarBodySurface(bonnetBack, kRoofMiddle);
    gates[4].panel = MakeSlab("Bonnet", {bonnetBack, 1.9f, -3.3f, 3.3f});
    gates[5].hinge = CarBodySurface(bootFront, kRoofMiddle);
    gates[5].panel = MakeSlab("Boot", {-1.94f, bootFront, -3.3f, 3.3f});
    return gates;
}

}  // namespace kerbside
