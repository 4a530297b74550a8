#include "scenes/driving_scene.h"

#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "scenes/ui_factory.h"
#include "state/car_customizer.h"

namespace kerbside {

void BuildDrivingScene(Engine& engine) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    Text& money = MakeText(engine, &canvas, "MoneyText", "0", {1, 1, -140, -40, 220, 50}, 32);

    SceneObject& car = engine.CreateObject("PlayerCar");
    car.SetTag("Player");
    car.AddComponent<RigidBody>();
    auto& body = car.AddComponent<Collider>();
    body.size = {1.8f, 1.4f, 4.2f};
    auto& wallet = car.AddComponent<CarCustomizer>();
    wallet.MoneyText = &money;
}

}  // namespace kerbside
