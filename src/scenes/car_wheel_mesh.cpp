/*
 * Models a car rim once as a mesh of flat rings, bands round the axle and five tapered spokes. The
 * helpers write into one SmoothMeshBuilder and place points by axial position, radius and angle,
 * with x along the axle. CarRimMesh runs the whole set for side -1 and side +1, so the two faces
 * mirror each other, and later calls get the same shared mesh.
 */
#include "scenes/car_wheel_mesh.h"

#include <cmath>

#include "scenes/smooth_mesh_builder.h"

namespace kerbside {

namespace {

constexpr int kSegments = 15, kSpokes = 5;  // three segments a spoke
constexpr float kLipInner = 0.20f, kHubRadius = 0.05f;
// Out from the wheel's middle: the dark barrel behind the spokes, the spokes, the lip, the hub cap.
constexpr float kBarrelX = kCarWheelWidth / 2 + 0.002f;
// The depths rise outwards: with a tyre width of 0.25 the barrel lies at 0.127, the spokes at
// 0.136, the lip at 0.138 and the hub cap at 0.143, so no two faces share a plane.
constexpr float kSpokeX = kBarrelX + 0.009f, kLipX = kBarrelX + 0.011f, kHubX = kBarrelX + 0.016f;

using Corner = SmoothMeshBuilder::Corner;

Vec3 At(float x, float r, float angle) {
    return {x, r * std::cos(angle), r * std::sin(angle)};
}

float Angle(int i) {
    return 2 * kPi * float(i) / kSegments;
}

// A flat ring (inner > 0) or disc facing out along side * x.
void Ring(SmoothMeshBuilder& mesh, float side, float x, float inner, float outer, float shade) {
    for (int i = 0; i < kSegments; ++i) {
        float a = Angle(i), b = Angle(i + 1);
        Corner p{At(x, outer, a), shade}, q{At(x, outer, b), shade};
        // With no inner radius a quad's two inner corners would fall on one point, so a disc is a
        // fan of triangles from the centre.
        if (inner <= 0)
            mesh.Triangle({At(x, 0, 0), shade}, p, q, {side, 0, 0});
        else
            mesh.Quad(p, q, {At(x, inner, b), shade}, {At(x, inner, a), shade}, {side, 0, 0});
    }
}

// A band round the axle from x0 to x1; `facing` +1 away from the axle, -1 toward it.
void Band(SmoothMeshBuilder& mesh, float x0, float x1, float r, float facing, float shade) {
    for (int i = 0; i < kSegments; ++i) {
        float a = Angle(i), b = Angle(i + 1), mid = (a + b) / 2;
        // A unit vector at the quad's middle angle; a `facing` of -1 turns it toward the axle.
        Vec3 out = At(0, facing, mid);
        mesh.Quad({At(x0, r, a), shade}, {At(x0, r, b), shade}, {At(x1, r, b), shade}, {At(x1, r, a), shade}, out);
    }
}

void Spoke(SmoothMeshBuilder& mesh, float side, float angle) {
    Vec3 dir = At(0, 1, angle), across = At(0, 1, angle + kPi / 2);
    // From 0.045 to 0.205: each end runs 5 mm under the hub cap or the lip, so no gap shows there.
    const float r0 = kHubRadius - 0.005f, r1 = kLipInner + 0.005f, w0 = 0.022f, w1 = 0.03f;
    auto point = [&](float x, float r, float w) {
        Vec3 p = dir * r + across * w;
        return Vec3{x, p.y, p.z};
    };
    const float back = side * kBarrelX, top = side * kSpokeX;
    mesh.Quad({point(top, r0, -w0)}, {point(top, r1, -w1)}, {point(top, r1, w1)}, {point(top, r0, w0)}, {side, 0, 0});
    for (float s : {-1.0f, 1.0f})
        mesh.Quad({point(back, r0, s * w0), 0.55f}, {point(back, r1, s * w1), 0.55f}, {point(top, r1, s * w1), 0.7f},
                  {point(top, r0, s * w0), 0.7f}, across * s);
}

}  // namespace

std::shared_ptr<const Mesh> CarRimMesh() {
    static const std::shared_ptr<const Mesh> rim = [] {
        SmoothMeshBuilder mesh(40);
        for (float side : {-1.0f, 1.0f}) {
            Ring(mesh, side, side * kBarrelX, 0, kLipInner, 0.22f);
            Ring(mesh, side, side * kLipX, kLipInner, kCarRimRadius, 1);
            Band(mesh, side * kBarrelX, side * kLipX, kCarRimRadius, 1, 0.75f);
            Band(mesh, side * kBarrelX, side * kLipX, kLipInner, -1, 0.5f);
            for (int k = 0; k < kSpokes; ++k) Spoke(mesh, side, 2 * kPi * float(k) / kSpokes);
            Ring(mesh, side, side * kHubX, 0, kHubRadius, 0.95f);
            Band(mesh, side * kBarrelX, side * kHubX, kHubRadius, 1, 0.7f);
        }
        return std::make_shared<const Mesh>(mesh.Build("CarRim"));
    }();
    return rim;
}

}  // namespace kerbside
