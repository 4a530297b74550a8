/*
 * Places three cameras round the car, aimed a little above its origin, and adds the behaviours
 * that drive the close-up and the orbit. Those two are switched off once set up, so the loading
 * view is the one left active. The close-up refers to both the car and the orbit camera.
 */
#include "scenes/garage_cameras.h"

#include "menu/main_menuu.h"
#include "platform/engine/animator.h"
#include "platform/engine/render_components.h"
#include "scenes/close_up_camera.h"

namespace kerbside {

namespace {

// A three-quarter view from the front right, a little above the roof.
constexpr Vec3 kLoadingSpot{3.8f, 1.8f, 4.8f};
constexpr Vec3 kOrbitSpot{0.8f, 1.9f, 6.2f};
// The car's middle, a little above its origin, is what every view aims at.
constexpr Vec3 kAimAbove{0, 0.2f, 0};

SceneObject& MakeCamera(Engine& engine, const char* name, Vec3 at, Vec3 aim, float fieldOfView) {
    SceneObject& camera = engine.CreateObject(name);
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>().fieldOfView = fieldOfView;
    camera.localPosition = at;
    camera.LookAt(aim);
    return camera;
}

}  // namespace

void BuildGarageCameras(Engine& engine, SceneObject& car) {
    const Vec3 aim = car.Position() + kAimAbove;
    // Height 0 and not the car's own, so the spots' y counts from the floor: 1.9 stays 1.9 however
    // high the car stands.
    const Vec3 ground{car.Position().x, 0, car.Position().z};

    SceneObject& closeUp = MakeCamera(engine, "AnimatedCam", ground + kOrbitSpot, aim, MainMenuu::kZoomedFov);
    auto& flags = closeUp.AddComponent<Animator>();
    for (const auto& spot : CloseUpCamera::Spots()) flags.SetBool(spot.flag, false);
    auto& glide = closeUp.AddComponent<CloseUpCamera>();
    glide.car = &car;
    closeUp.SetActive(false);

    SceneObject& orbit = MakeCamera(engine, "RotateCam", ground + kOrbitSpot, aim, MainMenuu::kWideFov);
    orbit.AddComponent<MainMenuu>().vehicleRoot = &car;
    orbit.SetActive(false);
    // Set last because the orbit is created after the close-up.
    glide.orbit = &orbit;

    MakeCamera(engine, "MainCam", ground + kLoadingSpot, aim, 50);
}

}  // namespace kerbside
