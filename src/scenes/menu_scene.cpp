#include "scenes/menu_scene.h"

#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "scenes/ui_factory.h"
#include "state/car_customizer.h"
#include "state/game_manager.h"

namespace kerbside {

void BuildMenuScene(Engine& engine) {
    // First, so that the shop defaults exist before any garage behaviour reads them.
    engine.CreateObject("GameManager").AddComponent<GameManager>();

    SceneObject& canvas = engine.CreateObject("Canvas");
    Text& money = MakeText(engine, &canvas, "TotalMoneyText", "0", {1, 1, -140, -40, 220, 50}, 32);

    SceneObject& car = engine.CreateObject("PlayerCar");
    car.SetTag("Player");
    car.AddComponent<RigidBody>().kinematic = true;  // the showroom car stands still
    auto& wallet = car.AddComponent<CarCustomizer>();
    wallet.MoneyText = &money;
}

}  // namespace kerbside
