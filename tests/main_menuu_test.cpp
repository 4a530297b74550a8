/*
 * Checks frame by frame how the orbiting menu camera turns round the car and zooms under touch
 * input. SetUp builds a one-scene world and runs a first frame; a test then sets the orbit's x or
 * the view angle, feeds touches through Frame and reads the result back through Bearing, TurnOf or
 * the components themselves. The raw pointers into the scene are set by the scene builder and are
 * good only while world_ lives. The parameterised classes reuse the same fixture for swipe, finger
 * phase and view angle cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "menu/main_menuu.h"
#include "platform/engine/render_components.h"
#include "scenes/game_scenes.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const Vec3 kCarAt{2, 0, 3};

Touch Finger(Touch::Phase phase, float deltaX, int id = 0) {
    Touch t;
    t.id = id;
    t.phase = phase;
    t.deltaX = deltaX;
    return t;
}

// The garage car and the main camera orbiting it, 8 m behind and 2 m up, looking at it.
class MainMenuuTest : public ::testing::Test {
public:
    void SetUp() override {
        RegisterGameTypes();
        // Static fields outlive an engine, so they are reset before the world is built and again
        // after it is gone; otherwise one test's values would reach the next.
        TypeRegistry::ResetStatics();
        auto build = [this](Engine& e) {
            car_ = &e.CreateObject("PlayerCar");
            car_->localPosition = kCarAt;
            cam_ = &e.CreateObject("GarageCamera");
            cam_->SetTag("MainCamera");
            cam_->localPosition = kCarAt + Vec3{0, 2, -8};
            cam_->LookAt(kCarAt);
            camera_ = &cam_->AddComponent<Camera>();
            orbit_ = &cam_->AddComponent<MainMenuu>();
            orbit_->vehicleRoot = car_;
        };
        world_ = std::make_unique<TestWorld>(std::vector<SceneDefinition>{{"Sample", build}});
        world_->engine.LoadFirstScene();
        Frame({});  // the first frame starts the orbit
    }
    void TearDown() override {
        world_.reset();
        TypeRegistry::ResetStatics();
    }

    void Frame(std::vector<Touch> touches, double step = kFrame) {
        // The touches must be in place before the frame runs, and each call replaces the whole
        // list, so an empty list lifts every finger.
        world_->engine.Input().touches = std::move(touches);
        world_->engine.RunFrame(step);
    }
    void Frames(int n, const std::vector<Touch>& touches) {
        for (int i = 0; i < n; ++i) Frame(touches);
    }
    // Where round the car the camera stands, in degrees about the up axis.
    float Bearing() const {
        // The camera starts at offset (0, 2, -8), which is a bearing of 180 degrees, right on the
        // seam where atan2 jumps to -180.
        Vec3 offset = cam_->Position() - car_->Position();
        return std::atan2(offset.x, offset.z) * 180.0f / 3.14159265f;
    }
    // Degrees turned in one frame with these touches.
    float TurnOf(const std::vector<Touch>& touches) {
        const float before = Bearing();
        Frame(touches);
        float turn = Bearing() - before;
        // Takes the short way across that seam: from 179 to -179 the plain difference is -358, and
        // adding 360 gives the real turn of 2 degrees.
        if (turn > 180) turn -= 360;
        if (turn < -180) turn += 360;
        return turn;
    }
    void ExpectStillFacingTheCarFromTheSameDistance() const {
        Vec3 toCar = car_->Position() - cam_->Position();
        // The starting offset has length sqrt(2² + 8²) = sqrt(68), and orbiting must not change
        // it.
        EXPECT_NEAR(toCar.Length(), std::sqrt(68.0f), 1e-3f);
        Vec3 forward = cam_->Forward();
        // The cosine of the angle between the view direction and the direction to the car; 1 means
        // the camera looks straight at it.
        EXPECT_NEAR((forward.x * toCar.x + forward.y * toCar.y + forward.z * toCar.z) / toCar.Length(), 1.0f,
                    1e-4f);
    }

    std::unique_ptr<TestWorld> world_;
    SceneObject* car_ = nullptr;
    SceneObject* cam_ = nullptr;
    Camera* camera_ = nullptr;
    MainMenuu* orbit_ = nullptr;
};

TEST_F(MainMenuuTest, UntouchedTheCameraDriftsRoundTheCarAtAboutSixTenthsOfADegreeAFrame) {
    camera_->fieldOfView = 55;
    // Ten seconds of frames let the easing settle: the view closes 1/60 of its gap per frame, so
    // the 5 degrees shrink by (59/60)^600 to about 0.0002, inside the tolerance.
    Frames(600, {});
    EXPECT_NEAR(orbit_->x, MainMenuu::kDrift, 1e-4f);
    EXPECT_NEAR(camera_->fieldOfView, 60, 1e-3f);
    EXPECT_NEAR(TurnOf({}), 0.6f, 1e-3f);
    ExpectStillFacingTheCarFromTheSameDistance();
}

struct SwipeCase {
    const char* name;
    float deltaX;
    float speed;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by name instead
// of dumping its bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class MainMenuuSwipe : public MainMenuuTest, public ::testing::WithParamInterface<SwipeCase> {};

// The movement is clamped to 2 either way and multiplied by 5, so 50 and 2 both give 10, while
// -0.5 gives -2.5. The long run lets x settle on that speed before one more frame's turn is
// measured in degrees.
TEST_P(MainMenuuSwipe, ASwipeTurnsByItsClampedMovementTimesTheSpeedAndZoomsIn) {
    const SwipeCase& c = GetParam();
    const std::vector<Touch> swipe{Finger(Touch::Phase::Moved, c.deltaX)};
    Frames(600, swipe);
    EXPECT_NEAR(orbit_->x, c.speed, 1e-3f);
    EXPECT_NEAR(camera_->fieldOfView, 50, 1e-3f);
    EXPECT_NEAR(TurnOf(swipe), c.speed, 1e-2f);
    ExpectStillFacingTheCarFromTheSameDistance();
}

INSTANTIATE_TEST_SUITE_P(Movement, MainMenuuSwipe,
                         ::testing::Values(SwipeCase{"FarRight", 50, 10}, SwipeCase{"FarLeft", -50, -10},
                                           SwipeCase{"AtTheLimit", 2, 10}, SwipeCase{"OnePixel", 1, 5},
                                           SwipeCase{"HalfLeft", -0.5f, -2.5f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(MainMenuuTest, ASlowFrameReachesItsTargetsWithoutOvershooting) {
    // Raised above the one-second step below, so that the step is not cut short before it reaches
    // the orbit.
    world_->engine.Time().maximumDeltaTime = 2;
    // Factors of 2 and 1: clamped, the targets are met exactly.
    Frame({Finger(Touch::Phase::Moved, 50)}, 1.0);
    EXPECT_NEAR(orbit_->x, 10, 1e-5f);
    EXPECT_NEAR(camera_->fieldOfView, 50, 1e-5f);
    Frame({}, 1.0);
    EXPECT_NEAR(orbit_->x, MainMenuu::kDrift, 1e-5f);
    EXPECT_NEAR(camera_->fieldOfView, 60, 1e-5f);
}

TEST_F(MainMenuuTest, TwoFingersCountAsNoTouch) {
    orbit_->x = 5;
    camera_->fieldOfView = 55;
    Frame({Finger(Touch::Phase::Moved, 50, 0), Finger(Touch::Phase::Moved, 50, 1)});
    // The untouched easing is expected although both fingers move: x goes 2/60 of the way to the
    // drift and the view 1/60 of the way to 60.
    EXPECT_NEAR(orbit_->x, 5 + (MainMenuu::kDrift - 5) * 2 * float(kFrame), 1e-4f);
    EXPECT_NEAR(camera_->fieldOfView, 55 + 5 * float(kFrame), 1e-4f);
}

class MainMenuuRest : public MainMenuuTest, public ::testing::WithParamInterface<Touch::Phase> {};

TEST_P(MainMenuuRest, AFingerThatDoesNotMoveHoldsTheSpeedAndTheZoom) {
    orbit_->x = 3;
    camera_->fieldOfView = 55;
    // The movement of 40 must be ignored because the phase is not Moved, yet the camera goes on
    // turning by the 3 degrees already held in x.
    EXPECT_NEAR(TurnOf({Finger(GetParam(), 40)}), 3, 1e-3f);
    EXPECT_EQ(orbit_->x, 3);
    EXPECT_EQ(camera_->fieldOfView, 55);
}

std::string PhaseName(const ::testing::TestParamInfo<Touch::Phase>& c) {
    const char* const phases[] = {"Began", "Moved", "Stationary", "Ended"};
    // Indexed by the enum's numeric value, so the names must stay in the enum's order and a phase
    // added to the suite needs a name here.
    return phases[int(c.param)];
}

INSTANTIATE_TEST_SUITE_P(Phases, MainMenuuRest,
                         ::testing::Values(Touch::Phase::Stationary, Touch::Phase::Began,
                                           Touch::Phase::Ended),
                         PhaseName);

struct FovCase {
    const char* name;
    float before;
    bool swiping;
    float after;  // one frame of 1/60 s
};

void PrintTo(const FovCase& c, std::ostream* os) {
    *os << c.name;
}

class MainMenuuFov : public MainMenuuTest, public ::testing::WithParamInterface<FovCase> {};

// With a swipe the view is clamped first and then eased towards 50: 70 becomes 60 and ends the
// frame at 60 - 10/60 = 59.83. Without one there is no clamp, so 70 eases straight towards 60 and
// ends at 69.83.
TEST_P(MainMenuuFov, ASwipeKeepsTheViewWithinFiftyToSixtyAsItZoomsIn) {
    const FovCase& c = GetParam();
    camera_->fieldOfView = c.before;
    Frame(c.swiping ? std::vector<Touch>{Finger(Touch::Phase::Moved, 1)} : std::vector<Touch>{});
    EXPECT_NEAR(camera_->fieldOfView, c.after, 1e-4f);
}

constexpr float kT = float(kFrame);
INSTANTIATE_TEST_SUITE_P(Views, MainMenuuFov,
                         ::testing::Values(FovCase{"WideIsClampedFirst", 70, true, 60 - 10 * kT},
                                           FovCase{"NarrowIsClampedToFifty", 40, true, 50},
                                           FovCase{"WithinZoomsIn", 55, true, 55 - 5 * kT},
                                           FovCase{"UntouchedWideComesBackUnclamped", 70, false,
                                                   70 - 10 * kT},
                                           FovCase{"UntouchedNarrowWidens", 40, false, 40 + 20 * kT}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(MainMenuuTest, WithoutACarToOrbitNothingMoves) {
    orbit_->vehicleRoot = nullptr;
    orbit_->x = 4;
    camera_->fieldOfView = 55;
    const Vec3 at = cam_->Position();
    Frames(10, {});
    Frames(10, {Finger(Touch::Phase::Moved, 50)});
    // Compared exactly, since without a car the component must leave position, speed and view
    // unwritten, with or without a finger moving.
    EXPECT_EQ(cam_->Position().x, at.x);
    EXPECT_EQ(cam_->Position().z, at.z);
    EXPECT_EQ(orbit_->x, 4);
    EXPECT_EQ(camera_->fieldOfView, 55);
}

}  // namespace
}  // namespace kerbside::testing
