#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/chase_framing.h"
#include "platform/desktop/render/mat4.h"
#include "platform/engine/physics_components.h"
#include "platform/headless/headless_physics.h"
#include "support/recorder.h"

namespace kerbside::testing {

namespace {

constexpr float kStep = 1.0f / 60;
constexpr float kBaseView = 60;
constexpr float kAspect = 16.0f / 9;
// The game's car body, in its own frame.
constexpr Vec3 kCarSize{1.8f, 1.15f, 4.2f};
constexpr Vec3 kCarCentre{0, 0.25f, 0};

struct Box {
    Vec3 centre, size;
};

// A drive as the car's poses at 60 frames a second, in a street of buildings.
struct Drive {
    const char* name;
    std::vector<Box> buildings;
    std::vector<ChaseTarget> frames;
};

Quat Heading(float degrees) {
    return Quat::AngleAxis(degrees, Vec3::Up());
}

Vec3 Along(float degrees, float metres) {
    return Heading(degrees) * Vec3::Forward() * metres;
}

// Four seconds up a street at 20 m/s.
Drive Straight() {
    Drive d{"Straight", {{{-12, 6, 40}, {14, 12, 100}}, {{12, 6, 40}, {14, 12, 100}}}, {}};
    for (int i = 0; i < 240; ++i) d.frames.push_back({{0, 0, 20 * float(i) * kStep}, {}, {0, 0, 20}});
    return d;
}

// Up a street at 10 m/s, right round a corner of radius 12 with a block inside it, and on.
Drive Cornering() {
    Drive d{"Cornering",
            {{{32.5f, 6, -26.5f}, {55, 12, 67}},   // inside the corner
             {{-22.5f, 6, -21.5f}, {35, 12, 77}},  // left of the first street
             {{10, 6, 28.5f}, {100, 12, 23}}},     // beyond the second
            {}};
    constexpr float kSpeed = 10, kRadius = 12;
    for (int i = 0; i < 90; ++i)
        d.frames.push_back({{0, 0, -15 + kSpeed * float(i) * kStep}, {}, {0, 0, kSpeed}});
    const Vec3 start = d.frames.back().position;
    const int turning = int(kPi / 2 * kRadius / kSpeed / kStep);
    for (int i = 1; i <= turning; ++i) {
        const float heading = 90.0f * float(i) / float(turning);
        const float a = heading * kDegToRad;
        d.frames.push_back({start + Vec3{kRadius * (1 - std::cos(a)), 0, kRadius * std::sin(a)},
                            Heading(heading), Along(heading, kSpeed)});
    }
    const Vec3 out = d.frames.back().position;
    for (int i = 1; i <= 90; ++i)
        d.frames.push_back({out + Vec3{kSpeed * float(i) * kStep, 0, 0}, Heading(90), {kSpeed, 0, 0}});
    return d;
}

// Sliding sideways at speed, the car rolls one and a half times round its length and stops on its roof.
Drive RolledOver() {
    Drive d{"RolledOver", {{{-14, 6, 30}, {14, 12, 100}}}, {}};
    Vec3 at;
    for (int i = 0; i < 30; ++i) {
        at += Vec3{0, 0, 12} * kStep;
        d.frames.push_back({at, {}, {0, 0, 12}});
    }
    constexpr int kRolling = 72;
    for (int i = 1; i <= kRolling; ++i) {
        const float f = float(i) / kRolling;
        const Vec3 velocity = Vec3{4, 0, 12} * (1 - f);
        at += velocity * kStep;
        const float roll = 540 * f;
        d.frames.push_back({at + Vec3{0, 0.4f * std::fabs(std::sin(roll * kDegToRad)), 0},
                            Quat::AngleAxis(roll, Vec3::Forward()), velocity});
    }
    for (int i = 0; i < 120; ++i) d.frames.push_back({at, Quat::AngleAxis(180, Vec3::Forward()), {}});
    return d;
}

// Over its nose and onto its roof, facing back the way it came.
Drive EndOverEnd() {
    Drive d{"EndOverEnd", {}, {}};
    Vec3 at;
    for (int i = 0; i < 30; ++i) {
        at += Vec3{0, 0, 15} * kStep;
        d.frames.push_back({at, {}, {0, 0, 15}});
    }
    constexpr int kFlipping = 48;
    for (int i = 1; i <= kFlipping; ++i) {
        const float f = float(i) / kFlipping;
        const Vec3 velocity = Vec3{0, 0, 15} * (1 - f);
        at += velocity * kStep;
        d.frames.push_back(
            {at + Vec3{0, 1.5f * std::sin(f * kPi), 0}, Quat::AngleAxis(180 * f, Vec3::Right()), velocity});
    }
    for (int i = 0; i < 90; ++i) d.frames.push_back({at, Quat::AngleAxis(180, Vec3::Right()), {}});
    return d;
}

// On its roof, then put back on a road 40 m away and a quarter turn round, as a reset does.
Drive ResetJump() {
    Drive d{"ResetJump", {{{20, 6, 0}, {14, 12, 30}}}, {}};
    for (int i = 0; i < 60; ++i) d.frames.push_back({{0, 0, 0}, Quat::AngleAxis(180, Vec3::Forward()), {}});
    for (int i = 0; i < 90; ++i) d.frames.push_back({{-20, 0, 35}, Heading(-90), {}});
    return d;
}

// Reversing at 2 m/s until the boot is 30 cm from a building's wall, then standing there.
Drive BackedAgainstAWall() {
    Drive d{"BackedAgainstAWall", {{{0, 6, -10}, {30, 12, 10}}}, {}};
    const float stop = -5 + 0.3f + kCarSize.z / 2;
    float z = 10;
    for (; z > stop; z -= 2 * kStep) d.frames.push_back({{0, 0, z}, {}, {0, 0, -2}});
    for (int i = 0; i < 120; ++i) d.frames.push_back({{0, 0, stop}, {}, {}});
    return d;
}

bool Inside(const Box& box, Vec3 p, float margin) {
    const Vec3 d = p - box.centre;
    return std::fabs(d.x) < box.size.x / 2 + margin && std::fabs(d.y) < box.size.y / 2 + margin &&
           std::fabs(d.z) < box.size.z / 2 + margin;
}

// The corners of the car's body that the shot leaves off the screen.
int CornersOffScreen(const ChaseShot& shot, const ChaseTarget& car) {
    const Mat4 viewProjection =
        Mat4::Perspective(shot.fieldOfView, kAspect, 0.3f, 1000) * Mat4::View(shot.position, shot.rotation);
    int off = 0;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner =
            kCarCentre + Vec3{(i & 1 ? 0.5f : -0.5f) * kCarSize.x, (i & 2 ? 0.5f : -0.5f) * kCarSize.y,
                              (i & 4 ? 0.5f : -0.5f) * kCarSize.z};
        const Vec3 p = car.position + car.rotation * corner;
        const Mat4& m = viewProjection;
        float clip[4];
        for (int row = 0; row < 4; ++row)
            clip[row] = m.At(row, 0) * p.x + m.At(row, 1) * p.y + m.At(row, 2) * p.z + m.At(row, 3);
        if (clip[3] <= 0 || std::fabs(clip[0]) > clip[3] || std::fabs(clip[1]) > clip[3]) ++off;
    }
    return off;
}

float FlatHeading(Vec3 v) {
    return std::atan2(v.x, v.z) / kDegToRad;
}

// The street of a drive on the headless driver's physics, and the shots of its frames.
struct Filmed {
    explicit Filmed(const Drive& drive) {
        physics.Attach(world.engine);
        for (const Box& b : drive.buildings) {
            SceneObject& o = world.engine.CreateObject("Building");
            o.localPosition = b.centre;
            o.AddComponent<Collider>().size = b.size;
        }
        std::optional<ChaseShot> last;
        for (const ChaseTarget& car : drive.frames) {
            last = ChaseFraming::Next(car, last, 0, kStep, kBaseView, &physics);
            shots.push_back(*last);
        }
    }
    TestWorld world;
    HeadlessPhysics physics;
    std::vector<ChaseShot> shots;
};

struct EveryFrame : ::testing::TestWithParam<Drive (*)()> {};

}  // namespace

TEST_P(EveryFrame, TheWholeCarIsOnScreenTheCameraUprightAndOutOfEveryBuilding) {
    const Drive drive = GetParam()();
    const Filmed film(drive);
    for (size_t i = 0; i < drive.frames.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << drive.name << " frame " << i);
        const ChaseShot& shot = film.shots[i];
        EXPECT_EQ(CornersOffScreen(shot, drive.frames[i]), 0);
        // Level: the camera's right stays on the horizon whatever the car does.
        EXPECT_NEAR((shot.rotation * Vec3::Right()).y, 0, 1e-3f);
        for (const Box& b : drive.buildings) EXPECT_FALSE(Inside(b, shot.position, 0.1f));
        // Never swept far off: the boom at its longest.
        EXPECT_LT((shot.position - drive.frames[i].position).Length(), ChaseFraming::kFastLength + 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Drives, EveryFrame,
                         ::testing::Values(Straight, Cornering, RolledOver, EndOverEnd, ResetJump,
                                           BackedAgainstAWall),
                         [](const auto& drive) { return std::string(drive.param().name); });

TEST(ChaseFraming, AtSpeedTheCameraDrawsBackAndTheViewWidens) {
    const Drive drive = Straight();
    const Filmed film(drive);
    const ChaseShot& first = film.shots.front();
    const ChaseShot& last = film.shots.back();
    EXPECT_NEAR(first.length,
                ChaseFraming::kRestLength + (ChaseFraming::kFastLength - ChaseFraming::kRestLength) * 20 / 30,
                0.01f);
    EXPECT_GT(last.fieldOfView, kBaseView + 6);
    // Straight behind, looking ahead of the car rather than down at its roof.
    const Vec3 behind = last.position - drive.frames.back().position;
    EXPECT_NEAR(behind.x, 0, 1e-3f);
    EXPECT_LT(behind.z, -ChaseFraming::kRestLength);
    const Vec3 looking = last.rotation * Vec3::Forward();
    EXPECT_GT(looking.z, 0.95f);
    // Aimed at a point ahead: less steeply down than the boom, which points at the car.
    EXPECT_GT(looking.y, -std::sin(ChaseFraming::kPitch * kDegToRad) + 0.05f);
}

TEST(ChaseFraming, InATurnTheCameraLooksIntoItNotOutOfIt) {
    const Drive drive = Cornering();
    const Filmed film(drive);
    // Through the second half of the turn (frames 90 on are the arc), the view leads the car.
    for (size_t i = 90 + 50; i < 90 + 110; ++i) {
        SCOPED_TRACE(i);
        const float car = FlatHeading(drive.frames[i].rotation * Vec3::Forward());
        const float view = FlatHeading(film.shots[i].rotation * Vec3::Forward());
        EXPECT_GT(std::remainder(view - car, 360.0f), 0) << "car " << car << " view " << view;
    }
}

TEST(ChaseFraming, OffItsWheelsTheCarsHeadingIsHeldSoTheCameraDoesNotSwingRound) {
    for (const Drive& drive : {RolledOver(), EndOverEnd()}) {
        SCOPED_TRACE(drive.name);
        const Filmed film(drive);
        for (const ChaseShot& shot : film.shots) {
            EXPECT_FALSE(shot.snapped && &shot != &film.shots.front());
            EXPECT_LT(std::fabs(std::remainder(shot.yaw, 360.0f)), 20);
        }
    }
}

TEST(ChaseFraming, AResetIsFramedAfreshBehindTheCarNotSweptTo) {
    const Drive drive = ResetJump();
    const Filmed film(drive);
    const ChaseShot& reset = film.shots[60];
    EXPECT_TRUE(reset.snapped);
    EXPECT_FALSE(film.shots[61].snapped);
    // Behind a car that now faces -x: east of it, at the boom's resting length.
    const Vec3 behind = reset.position - drive.frames[60].position;
    EXPECT_NEAR(behind.z, 0, 1e-3f);
    EXPECT_GT(behind.x, ChaseFraming::kRestLength * 0.9f);

    // Righted where it lay, as a reset on the spot does: the turn alone is a jump.
    std::optional<ChaseShot> shot =
        ChaseFraming::Next({{}, Quat::AngleAxis(180, Vec3::Forward()), {}}, {}, 0, kStep, kBaseView, nullptr);
    shot = ChaseFraming::Next({{0, 0.5f, 0}, Heading(150), {}}, shot, 0, kStep, kBaseView, nullptr);
    EXPECT_TRUE(shot->snapped);
    EXPECT_NEAR(shot->yaw, 150, 1e-3f);
}

TEST(ChaseFraming, AgainstAWallTheCameraRisesOverTheCarAndComesDownOnceClear) {
    const Drive drive = BackedAgainstAWall();
    Filmed film(drive);
    EXPECT_GT(film.shots.back().pitch, 45);
    // Driven away from the wall, the boom settles back to the street's.
    std::optional<ChaseShot> shot = film.shots.back();
    for (int i = 0; i < 240; ++i)
        shot = ChaseFraming::Next({{0, 0, -2.3f + 10 * float(i) * kStep}, {}, {0, 0, 10}}, shot, 0, kStep,
                                  kBaseView, &film.physics);
    EXPECT_NEAR(shot->pitch, ChaseFraming::kPitch, 0.5f);
}

TEST(ChaseFraming, ThePlayersLookTurnsTheBoomRoundTheCar) {
    const ChaseTarget car{{5, 0, 5}, Heading(0), {}};
    const ChaseShot aside = ChaseFraming::Next(car, {}, 90, kStep, kBaseView, nullptr);
    // A quarter turn: the camera beside the car, looking at it across the street.
    EXPECT_LT(aside.position.x - 5, -ChaseFraming::kRestLength * 0.9f);
    EXPECT_NEAR(aside.position.z, 5, 1e-3f);
    EXPECT_GT((aside.rotation * Vec3::Forward()).x, 0.9f);
}

}  // namespace kerbside::testing
