/*
 * Checks what a wheel's state turns into: dust, spray, smoke and skid marks. The first tests build
 * single wheel states by hand and ask WheelEffects::For about them, with no engine running. The
 * fixture tests then run a headless game holding one car, write its wheel contacts frame by frame
 * and count the particles and marks that come out. Ground and weather are chosen by where the car
 * drives and whether the weather object is awake, so the order of drives within a test matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/particle_system.h"
#include "platform/engine/render_components.h"
#include "platform/engine/skid_marks.h"
#include "platform/engine/terrain.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"
#include "world/wheel_effects.h"

namespace kerbside::testing {
namespace {

using Situation = WheelEffects::Situation;

// The four flags say only whether an effect appears; its strength is left to the later
// comparisons.
struct Case {
    std::string name;
    Situation wheel;
    bool dust, spray, smoke, skid;
};

// The base wheel is a grounded rear one, since the handbrake row needs a rear wheel. Fields not
// set here keep the defaults of Situation.
Situation Wheel(float speed, bool offroad = false, bool raining = false) {
    Situation s;
    s.grounded = true;
    s.rear = true;
    s.speed = speed;
    s.offroad = offroad;
    s.raining = raining;
    return s;
}
// Takes the situation by value, so the base passed in is left as it was. The change is a plain
// function pointer, so the lambdas in the table cannot capture anything.
Situation With(Situation s, void (*change)(Situation&)) {
    change(s);
    return s;
}

// The rows pin each effect from both sides of its threshold without fixing the threshold itself:
// rain at speed 4 gives no spray and at 20 it does, a brake of 0.3 leaves no mark and 1 does, a
// slip of 0.2 is grip and 0.8 is not.
TEST(WheelEffectsTest, EachEffectComesOnlyWhereItBelongs) {
    const std::vector<Case> cases = {
        {"standing on the road", Wheel(0), false, false, false, false},
        {"standing off the road", Wheel(0, true), false, false, false, false},
        {"standing in the rain", Wheel(0, false, true), false, false, false, false},
        {"standing with the pedal down", With(Wheel(0), [](Situation& s) { s.brake = 1; }), false, false,
         false, false},
        {"standing on the handbrake", With(Wheel(0), [](Situation& s) { s.handbrake = true; }), false, false,
         false, false},
        {"cruising on the road", Wheel(20), false, false, false, false},
        {"cruising off the road", Wheel(15, true), true, false, false, false},
        {"reversing off the road", Wheel(-6, true), true, false, false, false},
        {"cruising in the rain", Wheel(20, false, true), false, true, false, false},
        {"crawling in the rain", Wheel(4, false, true), false, false, false, false},
        {"off the road in the rain: mud, not dust", Wheel(15, true, true), false, true, false, false},
        {"a hard brake at speed", With(Wheel(20), [](Situation& s) { s.brake = 1; }), false, false, true,
         true},
        {"a gentle brake at speed", With(Wheel(20), [](Situation& s) { s.brake = 0.3f; }), false, false,
         false, false},
        {"the pedal down in reverse", With(Wheel(-10), [](Situation& s) { s.brake = 1; }), false, false,
         false, false},
        {"a handbrake slide", With(Wheel(12), [](Situation& s) { s.handbrake = true; }), false, false, true,
         true},
        {"the handbrake holds no front wheel",
         With(Wheel(12), [](Situation& s) { s.handbrake = true, s.rear = false; }), false, false, false,
         false},
        {"wheelspin on the road", With(Wheel(1), [](Situation& s) { s.slip = 0.8f; }), false, false, true,
         true},
        {"a little slip is grip", With(Wheel(20), [](Situation& s) { s.slip = 0.2f; }), false, false, false,
         false},
        {"a slide off the road throws dust, marks nothing",
         With(Wheel(1, true), [](Situation& s) { s.slip = 0.8f; }), true, false, false, false},
        {"a wheel in the air", With(Wheel(20, true), [](Situation& s) { s.grounded = false, s.slip = 1; }),
         false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WheelEffects::Output out = WheelEffects::For(c.wheel);
        // Amounts are compared with zero only, so retuning how strong an effect is does not break
        // this table.
        EXPECT_EQ(out.dust > 0, c.dust);
        EXPECT_EQ(out.spray > 0, c.spray);
        EXPECT_EQ(out.smoke > 0, c.smoke);
        EXPECT_EQ(out.skid > 0, c.skid);
    }
}

TEST(WheelEffectsTest, FasterThrowsMore) {
    EXPECT_LT(WheelEffects::For(Wheel(6, true)).dust, WheelEffects::For(Wheel(15, true)).dust);
    EXPECT_LT(WheelEffects::For(Wheel(12, false, true)).spray,
              WheelEffects::For(Wheel(22, false, true)).spray);
    // At the same speed and on the same ground a front wheel must throw less dust than a rear one.
    Situation front = Wheel(15, true);
    front.rear = false;
    EXPECT_LT(WheelEffects::For(front).dust, WheelEffects::For(Wheel(15, true)).dust);
}

// The behaviour on a car in a running engine, its wheels' report written as the physics would.
class WheelEffectsCarTest : public ::testing::Test {
protected:
    // The component pointers are null until the scene's builder has run, so the game is made and
    // stepped one frame before a test body touches them. Types are registered before the scene
    // that uses them is built.
    void SetUp() override {
        RegisterGameTypes();
        game_.emplace(store_, std::vector<SceneDefinition>{{"Drive", [this](Engine& e) {
                                                                SceneObject& o = e.CreateObject("Car");
                                                                car = &o.AddComponent<CarController>();
                                                                car->isPlayer = false;
                                                                particles = &o.AddComponent<ParticleSystem>();
                                                                marks = &o.AddComponent<SkidMarks>();
                                                                o.AddComponent<WheelEffects>();
                                                                SceneObject& g = e.CreateObject("Dirt");
                                                                g.localPosition = {100, 0, 0};
                                                                auto& t = g.AddComponent<Terrain>();
                                                                t.cellSize = 40;
                                                                // Equal heights make the ground level at y 0, which
                                                                // is the height Drive gives its contacts.
                                                                t.heights = {0, 0, 0, 0};
                                                                SceneObject& w = e.CreateObject("Weather");
                                                                rain = &w.AddComponent<Precipitation>();
                                                                // The weather starts asleep, so it is dry until a
                                                                // test wakes it through the owner of `rain`.
                                                                w.SetActive(false);
                                                            }}});
        game_->RunFrames(1);
    }
    // The game goes first, so none of its objects is still alive when the statics are reset. The
    // raw pointers below dangle from here on.
    void TearDown() override {
        game_.reset();
        TypeRegistry::ResetStatics();
    }

    // Drives for a second at `kmh` on the ground at x (a road at 0, the terrain at 100), the wheels
    // slipping by `slip`; the puffs and marks are counted from nothing.
    void Drive(float kmh, float x, float slip = 0) {
        particles->Clear();
        marks->Clear();
        for (int frame = 0; frame < 60; ++frame) {
            car->speed = kmh;
            // Contacts are written anew before each frame, since the marks depend on where the
            // wheels have got to.
            for (size_t i = 0; i < 4; ++i)
                car->wheelContacts[i] = {
                    // The wheels stand in two columns one unit apart and share one z. At 60 km/h
                    // the car does 16.67 m/s, so z grows by about 0.28 a frame and reaches about
                    // 16.4 on the last one.
                    true, {x + float(i % 2), 0, float(frame) * kmh / 3.6f / 60}, {0, 1, 0}, slip};
            game_->RunFrames(1);
        }
    }

    // These point into components that the running game owns; they are good only between SetUp and
    // TearDown.
    CarController* car = nullptr;
    ParticleSystem* particles = nullptr;
    SkidMarks* marks = nullptr;
    Precipitation* rain = nullptr;

private:
    // Declared before game_, so it is also destroyed after it.
    PrefsStore store_;
    std::optional<HeadlessGame> game_;
};

// Standing and cruising on a dry road come first and must leave nothing. Rain comes last because
// it stays on once woken and would add spray to the drives after it.
TEST_F(WheelEffectsCarTest, ThrowsAndMarksOnlyWhenTheWheelsDoSomething) {
    Drive(0, 0);
    EXPECT_EQ(particles->Count(), 0);
    Drive(60, 0);
    EXPECT_EQ(particles->Count(), 0);
    EXPECT_EQ(marks->Count(), 0);

    Drive(50, 100);
    EXPECT_GT(particles->Count(), 5);
    EXPECT_EQ(marks->Count(), 0);

    Drive(50, 0, 0.9f);
    EXPECT_GT(particles->Count(), 5);
    EXPECT_GT(marks->Count(), 5);

    rain->Owner().SetActive(true);
    // No slip and no terrain here, so the puffs counted can only come from the rain.
    Drive(70, 0);
    EXPECT_GT(particles->Count(), 5);
    EXPECT_EQ(marks->Count(), 0);
    // Never more than the budget, however long the wheels throw.
    EXPECT_LE(particles->Count(), particles->maxParticles);
}

// The same drive is run twice in one game with only the quality mode changed between. Drive clears
// the old puffs first, so the second count carries nothing over. Low must thin the dust without
// removing it.
TEST_F(WheelEffectsCarTest, FewerOnTheLowGraphicsLevel) {
    Drive(50, 100);
    const int medium = particles->Count();
    car->GetEngine().Services().Get<GraphicsQuality>()->SetMode(GraphicsQuality::Mode::Low);
    Drive(50, 100);
    EXPECT_LT(particles->Count(), medium);
    EXPECT_GT(particles->Count(), 0);
}

}  // namespace
}  // namespace kerbside::testing
