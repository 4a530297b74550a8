/*
 * Checks how a square shadow map is fitted around a focus point, by matrix arithmetic alone and
 * with no rendering. The first two tests send a fixed set of focus, radius, sun and size through
 * ShadowMap::Fit, carry world points through the returned matrices and compare them with the clip
 * cube and the texel grid. The last two ask ShadowView::Covers, the final one after
 * ShadowMap::FocusAhead has chosen focus and radius from a camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/desktop/render/mat4.h"
#include "platform/desktop/render/shadow_map.h"

namespace kerbside::testing {
namespace {

// Where a world point lands in the map's clip space.
Vec3 Clip(const Mat4& m, Vec3 p) {
    // Nothing is divided by w, so this holds for matrices that keep w at 1, as an orthographic
    // projection does.
    auto row = [&](int r) { return m.At(r, 0) * p.x + m.At(r, 1) * p.y + m.At(r, 2) * p.z + m.At(r, 3); };
    return {row(0), row(1), row(2)};
}

struct FitCase {
    Vec3 focus;
    float radius;
    Vec3 sun;
    int size;
};

// The sun need not have unit length. Straight overhead it is parallel to the world's up axis,
// where a cross product of the two gives no sideways axis.
const FitCase kCases[] = {
    {{0, 0, 0}, 19, {0.3f, -1, 0.4f}, 1024},
    {{312.4f, 1.3f, -87.9f}, 19, Quat::Euler(50, -35, 0) * Vec3::Forward(), 1024},
    {{-455.1f, 12, 201.7f}, 27, Quat::Euler(50, -35, 0) * Vec3::Forward(), 2048},
    {{17, -3, 5}, 27, {0, -1, 0}, 2048},    // straight overhead
    {{80, 0, 80}, 10, {1, -0.2f, 0}, 512},  // low evening sun
};

TEST(ShadowFit, CoversTheFocusAreaAndTheCastersTowardsTheSun) {
    for (const FitCase& c : kCases) {
        ShadowView view = ShadowMap::Fit(c.focus, c.radius, c.sun, c.size);
        Vec3 toward = c.sun.Normalized();
        // Everything within the radius, less the half texel the snap may move the square.
        const float inside = c.radius - view.texel;
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                for (int k = -1; k <= 1; ++k) {
                    Vec3 d{float(i), float(j), float(k)};
                    if (d.Length() == 0) continue;
                    // The second point lies kCasterReach back towards the sun, since something
                    // there can still throw its shadow into the area.
                    for (Vec3 p : {c.focus + d.Normalized() * inside,
                                   c.focus + d.Normalized() * inside - toward * ShadowMap::kCasterReach}) {
                        Vec3 clip = Clip(view.lightViewProjection, p);
                        EXPECT_LE(std::abs(clip.x), 1.0f) << p.x << " " << p.y << " " << p.z;
                        EXPECT_LE(std::abs(clip.y), 1.0f) << p.x << " " << p.y << " " << p.z;
                        EXPECT_GE(clip.z, -1.0f);
                        EXPECT_LE(clip.z, 1.0f);
                    }
                }
        // The texture matrix is the clip space moved into 0..1.
        Vec3 clip = Clip(view.lightViewProjection, c.focus), uv = Clip(view.textureMatrix, c.focus);
        EXPECT_NEAR(uv.x, clip.x * 0.5f + 0.5f, 1e-5f);
        EXPECT_NEAR(uv.z, clip.z * 0.5f + 0.5f, 1e-5f);
        EXPECT_NEAR(view.texel, 2 * c.radius / float(c.size), 1e-6f);
    }
}

TEST(ShadowFit, MovesInWholeTexelsSoShadowsHoldStill) {
    const Vec3 moves[] = {{0.013f, 0, 0}, {0, 0, 0.37f}, {1.9f, 0.4f, -2.3f}, {-11.17f, 0, 6.05f}};
    for (const FitCase& c : kCases) {
        ShadowView before = ShadowMap::Fit(c.focus, c.radius, c.sun, c.size);
        // A fixed corner of a building near the focus.
        Vec3 corner = c.focus + Vec3{2.3f, 4.1f, -1.7f};
        Vec3 a = Clip(before.lightViewProjection, corner);
        for (Vec3 move : moves) {
            ShadowView after = ShadowMap::Fit(c.focus + move, c.radius, c.sun, c.size);
            Vec3 b = Clip(after.lightViewProjection, corner);
            // Clip space is 2 wide over size texels, hence the half: at 1024, a clip difference of
            // 2/1024 is one texel. A fractional shift would sample edges differently and make them
            // shimmer.
            for (float shift : {(b.x - a.x) * 0.5f * float(c.size), (b.y - a.y) * 0.5f * float(c.size)})
                EXPECT_NEAR(shift, std::round(shift), 0.02f) << move.x << " " << move.z;
        }
    }
}

TEST(ShadowFit, CoversWhatLiesAcrossTheSunlightWithinItsShare) {
    ShadowView view = ShadowMap::Fit({10, 0, 10}, 20, {0.3f, -1, 0.4f}, 1024);
    struct Case {
        Vec3 at;
        bool covered;
    } cases[] = {
        {view.centre, true},
        {view.centre + view.right * 16, true},
        {view.centre - view.up * 16 + view.right * 16, true},
        {view.centre + view.right * 18, false},
        {view.centre + view.up * 25, false},
        // Along the sunlight only the depth changes: a blob under its caster is still in the square.
        {view.centre + view.toward * 40 + view.right * 5, true},
    };
    // With radius 20 the share 0.85 reaches 17 units: 16 is in, 18 is out. Each axis counts alone,
    // so 16 along both is covered although it lies about 22.6 from the centre.
    for (const Case& c : cases) EXPECT_EQ(view.Covers(c.at, 0.85f), c.covered) << c.at.x << " " << c.at.z;
}

TEST(ShadowFit, TheSquareAheadHoldsTheCarTheCameraFollows) {
    // The chase camera is 7.5 m behind the car and 3.2 m above it, looking a little down.
    const Vec3 eye{40, 3.8f, -12};
    for (float yaw : {0.0f, 90.0f, 200.0f})
        for (float distance : {34.0f, 50.0f}) {
            Vec3 forward = Quat::Euler(18, yaw, 0) * Vec3::Forward();
            auto [focus, radius] = ShadowMap::FocusAhead(eye, forward, distance);
            ShadowView view = ShadowMap::Fit(focus, radius, Quat::Euler(50, -35, 0) * Vec3::Forward(), 1024);
            // Made unit length again, so that 7.5 is a distance over the ground; the pitch of 18
            // degrees would otherwise leave about 7.13.
            Vec3 flat = Vec3{forward.x, 0, forward.z}.Normalized();
            Vec3 car = eye + flat * 7.5f + Vec3{0, -3.2f, 0};
            EXPECT_TRUE(view.Covers(car, 0.85f)) << yaw << " " << distance;
            // The car point is at height 3.8 - 3.2 = 0.6, and this one at 0.
            EXPECT_TRUE(view.Covers(car + Vec3{0, -0.6f, 0}, 0.85f)) << yaw << " " << distance;
        }
}

}  // namespace
}  // namespace kerbside::testing
