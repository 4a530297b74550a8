/*
 * Sets the render settings, then creates the sun, the following view's camera, one set of
 * materials, the city and the offroad tracks, and returns links to them. The car has to be built
 * first, because the camera is placed from its position and heading.
 */
#include "scenes/driving_world_builder.h"

#include "scenes/scene_pieces.h"

namespace kerbside {

namespace {

constexpr float kCameraBehind = 7.5f, kCameraAbove = 3.2f, kCameraAim = 1;

}  // namespace

Pose DrivingStartPose() {
    Pose pose = CityStartPose();
    pose.position.y += kCarRideHeight;
    return pose;
}

DrivingWorld BuildDrivingWorld(Engine& engine, const PlayerCarParts& car) {
    DrivingWorld world;
    RenderSettings& render = engine.Render();
    render.ambientIntensity = 0.9f;
    render.ambientColor = {0.52f, 0.52f, 0.54f, 1};
    render.skyColor = {0.55f, 0.72f, 0.92f, 1};
    // Thin haze hides where the renderer stops drawing.
    render.fog = true;
    render.fogColor = {0.68f, 0.78f, 0.9f, 1};
    render.fogDensity = 0.0035f;

    SceneObject& sun = MakeGroup(engine, nullptr, "DirectionalLight", {0, 100, 0}, Quat::Euler(50, -35, 0));
    auto& light = sun.AddComponent<Light>();
    light.kind = Light::Kind::Directional;
    light.color = {1, 0.96f, 0.88f, 1};
    light.intensity = 0.85f;
    world.sun = &sun;

    SceneObject& camera = engine.CreateObject("MainCamera");
    camera.SetTag("MainCamera");
    auto& lens = camera.AddComponent<Camera>();
    lens.fieldOfView = 60;
    lens.farClip = 600;
    Vec3 carAt = car.car->Position();
    // Behind the car along its own heading, then straight up. A car at the origin facing +z puts
    // the camera at {0, 3.2, -7.5}, looking at a point 1 above the car's position.
    camera.localPosition = carAt - car.car->Forward() * kCameraBehind + Vec3{0, kCameraAbove, 0};
    camera.LookAt(carAt + Vec3{0, kCameraAim, 0});
    world.camera = &camera;

    // Made before both builders, which take the same set.
    world.materials = MakeWorldMaterials();
    world.city = BuildCity(engine, world.materials);
    world.offroad = BuildOffroad(engine, world.materials);
    return world;
}

}  // namespace kerbside
