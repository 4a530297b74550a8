#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/particle_system.h"
#include "platform/engine/skid_marks.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"

namespace kerbside::testing {
namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

bool Near(Vec3 a, Vec3 b, float within = 1e-4f) {
    return (a - b).Length() <= within;
}

TEST(ParticleSystemTest, ParticlesMoveSlowAndFall) {
    ParticleSystem p;
    p.drag = 0;
    p.Emit({0, 0, 0}, {0, 0, 10}, kGrey, 1, 0, 5);
    p.Step(0.5f);
    EXPECT_TRUE(Near(p.Particles()[0].position, {0, 0, 5}));

    p.drag = 1;
    p.gravity = 10;
    p.Step(0.1f);
    const auto& q = p.Particles()[0];
    // The air takes a tenth of the speed, gravity pulls 1 m/s down, and it moves by what is left.
    EXPECT_NEAR(q.velocity.z, 9, 1e-4f);
    EXPECT_NEAR(q.velocity.y, -0.9f, 1e-4f);
    EXPECT_TRUE(Near(q.position, {0, -0.09f, 5.9f}));
}

TEST(ParticleSystemTest, ParticlesGrowAgeAndDie) {
    ParticleSystem p;
    p.Emit({}, {}, kGrey, 0.5f, 2, 1);
    p.Emit({}, {}, kGrey, 0.5f, 2, 3);
    p.Step(0.6f);
    ASSERT_EQ(p.Count(), 2);
    EXPECT_NEAR(p.Particles()[0].Life(), 0.6f, 1e-5f);
    EXPECT_NEAR(p.Particles()[0].Size(), 1.7f, 1e-5f);
    p.Step(0.5f);
    ASSERT_EQ(p.Count(), 1);
    EXPECT_NEAR(p.Particles()[0].lifetime, 3, 1e-6f);
    p.Step(2);
    EXPECT_EQ(p.Count(), 0);
    // A puff with no life is never made.
    p.Emit({}, {}, kGrey, 1, 0, 0);
    EXPECT_EQ(p.Count(), 0);
}

TEST(ParticleSystemTest, CountNeverExceedsTheBoundAndNewPuffsTakeOldPlaces) {
    ParticleSystem p;
    p.maxParticles = 5;
    for (int i = 0; i < 23; ++i) {
        p.Emit({float(i), 0, 0}, {}, kGrey, 1, 0, 10);
        ASSERT_LE(p.Count(), 5);
    }
    bool newestKept = false;
    for (const auto& q : p.Particles()) newestKept = newestKept || q.position.x == 22;
    EXPECT_TRUE(newestKept);
    // A lowered bound holds from the next step, and from the next puff on.
    p.maxParticles = 2;
    p.Step(0.01f);
    EXPECT_EQ(p.Count(), 2);
    p.Emit({}, {}, kGrey, 1, 0, 10);
    EXPECT_EQ(p.Count(), 2);
    p.maxParticles = 0;
    p.Step(0.01f);
    p.Emit({}, {}, kGrey, 1, 0, 10);
    EXPECT_EQ(p.Count(), 0);
}

// Strips along +z on flat ground, spaced by `step`.
void Lay(SkidMarks& marks, int wheel, float fromZ, float toZ, float step = 0.5f) {
    for (float z = fromZ; z <= toZ + 1e-4f; z += step) marks.AddPoint(wheel, {0, 0, z}, {0, 1, 0}, 0.2f, 1);
}

std::vector<SkidMarks::Segment> Segments(const SkidMarks& marks) {
    std::vector<SkidMarks::Segment> out;
    marks.ForEach([&](const SkidMarks::Segment& s) { out.push_back(s); });
    return out;
}

TEST(SkidMarksTest, AStripJoinsItsPointsAndBreaksWhenTheSlideStops) {
    SkidMarks marks;
    marks.lift = 0;
    Lay(marks, 0, 0, 1);
    auto s = Segments(marks);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(Near(s[0].fromLeft, {-0.1f, 0, 0}));
    EXPECT_TRUE(Near(s[0].toRight, {0.1f, 0, 0.5f}));
    EXPECT_TRUE(Near(s[1].fromLeft, s[0].toLeft));
    EXPECT_TRUE(Near(s[1].fromRight, s[0].toRight));

    // Points nearer than the spacing wait for the wheel to move on.
    marks.AddPoint(0, {0, 0, 1.1f}, {0, 1, 0}, 0.2f, 1);
    EXPECT_EQ(marks.Count(), 2);

    marks.Break(0);
    Lay(marks, 0, 3, 3.5f);
    s = Segments(marks);
    ASSERT_EQ(s.size(), 3u);
    // No mark bridges the gap where the wheel gripped.
    EXPECT_TRUE(Near(s[2].fromLeft, {-0.1f, 0, 3}));

    // A jump of metres (the car put elsewhere) starts anew, too.
    marks.AddPoint(0, {0, 0, 40}, {0, 1, 0}, 0.2f, 1);
    marks.AddPoint(0, {0, 0, 40.5f}, {0, 1, 0}, 0.2f, 1);
    s = Segments(marks);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_TRUE(Near(s[3].fromLeft, {-0.1f, 0, 40}));

    // Wheels lay strips of their own; a wheel outside the bound lays nothing.
    Lay(marks, 1, 0, 0.5f);
    marks.AddPoint(SkidMarks::kMaxWheels, {0, 0, 0}, {0, 1, 0}, 0.2f, 1);
    marks.AddPoint(SkidMarks::kMaxWheels, {0, 0, 1}, {0, 1, 0}, 0.2f, 1);
    EXPECT_EQ(marks.Count(), 5);
}

TEST(SkidMarksTest, MarksFadeAndAreDroppedOldestFirst) {
    SkidMarks marks;
    marks.fadeSeconds = 10;
    Lay(marks, 0, 0, 0.5f);
    marks.Step(4);
    Lay(marks, 1, 0, 0.5f);
    auto s = Segments(marks);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(marks.Freshness(s[0]), 0.6f, 1e-5f);
    EXPECT_NEAR(marks.Freshness(s[1]), 1.0f, 1e-5f);
    marks.Step(7);
    s = Segments(marks);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(marks.Freshness(s[0]), 0.3f, 1e-5f);
    marks.Step(3);
    EXPECT_EQ(marks.Count(), 0);
}

TEST(SkidMarksTest, TheRingKeepsTheNewestWithinItsBound) {
    SkidMarks marks;
    marks.maxSegments = 3;
    Lay(marks, 0, 0, 5);
    auto s = Segments(marks);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NEAR(s.back().toLeft.z, 5, 1e-4f);
    EXPECT_NEAR(s.front().fromLeft.z, 3.5f, 1e-4f);
    marks.maxSegments = 2;
    Lay(marks, 0, 5.5f, 5.5f);
    s = Segments(marks);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s.front().fromLeft.z, 4.5f, 1e-4f);
    EXPECT_NEAR(s.back().toLeft.z, 5.5f, 1e-4f);
}

// In a running engine: aged in game time each frame, and listed for the renderer only while active.
TEST(ParticleSystemTest, TheEngineAgesThemAndListsThemWhileActive) {
    RegisterGameTypes();
    PrefsStore store;
    ParticleSystem* particles = nullptr;
    SkidMarks* marks = nullptr;
    {
        HeadlessGame game(store, {{"Effects", [&](Engine& e) {
                                       SceneObject& o = e.CreateObject("Effects");
                                       particles = &o.AddComponent<ParticleSystem>();
                                       marks = &o.AddComponent<SkidMarks>();
                                   }}});
        game.RunFrames(1);
        particles->drag = 0;
        particles->Emit({}, {0, 0, 6}, kGrey, 1, 0, 10);
        game.RunFrames(30);
        EXPECT_NEAR(particles->Particles()[0].age, 0.5f, 1e-4f);
        EXPECT_NEAR(particles->Particles()[0].position.z, 3, 1e-3f);
        EXPECT_EQ(ParticleSystem::Live(), std::vector<ParticleSystem*>{particles});
        EXPECT_EQ(SkidMarks::Live(), std::vector<SkidMarks*>{marks});

        particles->Owner().SetActive(false);
        EXPECT_TRUE(ParticleSystem::Live().empty());
        EXPECT_TRUE(SkidMarks::Live().empty());
        particles->Owner().SetActive(true);
        EXPECT_EQ(ParticleSystem::Live().size(), 1u);
    }
    // Gone with their engine.
    EXPECT_TRUE(ParticleSystem::Live().empty());
    EXPECT_TRUE(SkidMarks::Live().empty());
    TypeRegistry::ResetStatics();
}

}  // namespace
}  // namespace kerbside::testing
