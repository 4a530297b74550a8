#include <gtest/gtest.h>

#include "platform/desktop/chase_camera.h"
#include "platform/engine/scene_object.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

constexpr float kStep = 1.0f / 60;

struct ChaseRig {
    ChaseRig() {
        car = &world.engine.CreateObject("Car");
        camera = &world.engine.CreateObject("Camera");
        car->SetPosition({10, 0, 20});  // facing +z
    }
    void Run(int frames, float lookDegrees = 0, bool held = false) {
        for (int i = 0; i < frames; ++i) {
            chase.Look(lookDegrees, held, kStep);
            chase.Follow(*camera, *car, kStep);
        }
    }
    // The camera's place round the car, seen from above: 0 behind, 90 to the car's left...
    Vec3 Offset() const {
        Vec3 d = camera->Position() - car->Position();
        d.y = 0;
        return d;
    }
    TestWorld world;
    ChaseCamera chase;
    SceneObject* car = nullptr;
    SceneObject* camera = nullptr;
};

TEST(ChaseCamera, StartsBehindTurnsWhileHeldAndSwingsBackWhenLetGo) {
    ChaseRig rig;
    rig.Run(1);
    EXPECT_NEAR(rig.Offset().x, 0, 1e-3f);
    EXPECT_LT(rig.Offset().z, -5);  // behind a car that faces +z

    // A quarter turn held for long enough puts the camera beside the car.
    rig.Run(1, 90, true);
    rig.Run(120, 0, true);
    EXPECT_NEAR(rig.chase.LookYaw(), 90, 1e-3f);
    EXPECT_GT(std::abs(rig.Offset().x), 5);
    EXPECT_NEAR(rig.Offset().z, 0, 0.5f);

    // Let go, it comes back behind within a few seconds.
    rig.Run(240);
    EXPECT_NEAR(rig.chase.LookYaw(), 0, 0.1f);
    EXPECT_NEAR(rig.Offset().x, 0, 0.2f);
    EXPECT_LT(rig.Offset().z, -5);
}

TEST(ChaseCamera, TheBonnetViewSitsOnTheCarLookingAheadAndTogglesBack) {
    ChaseRig rig;
    rig.Run(1);
    rig.chase.ToggleView();
    EXPECT_EQ(rig.chase.CurrentView(), ChaseCamera::View::Bonnet);
    rig.Run(1);
    EXPECT_LT((rig.camera->Position() - rig.car->Position()).Length(), 1.5f);
    EXPECT_GT(rig.camera->Forward().z, 0.99f);
    rig.chase.ToggleView();
    rig.Run(240);
    EXPECT_LT(rig.Offset().z, -5);
}

}  // namespace
}  // namespace kerbside::testing
