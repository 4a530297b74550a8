#include "scenes/driving_scene.h"

#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "scenes/driving_world_builder.h"
#include "scenes/ui_factory.h"
#include "state/car_customizer.h"

namespace kerbside {

void BuildDrivingScene(Engine& engine) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    Text& money = MakeText(engine, &canvas, "MoneyText", "0", {1, 1, -140, -40, 220, 50}, 32);

    Pose start = DrivingStartPose();
    PlayerCarParts parts = BuildPlayerCar(engine, start.position, start.yawDegrees, /*kinematic=*/false);
    SceneObject& car = *parts.car;
    auto& wallet = car.AddComponent<CarCustomizer>();
    wallet.MoneyText = &money;

    BuildDrivingWorld(engine, parts);
}

}  // namespace kerbside
