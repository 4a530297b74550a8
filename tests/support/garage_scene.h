#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/animator.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "state/car_customizer.h"
#include "support/recorder.h"

namespace kerbside::testing {

// The garage's upgrade and tuning pieces around a CarCustomizer: the player car "PlayerCar", the
// level and price texts, the buy and choice buttons with their animators, the click sound, and
// every tuning control with wide ranges. Scenes: 0 "Sample", 1 "MAINSCENE", 2 "Showroom", each
// built alike; `withCar` false leaves the car out.
class GarageScene : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    void Start(int scene = 0);
    void RunFor(double seconds);

    PrefsStore& Store() { return world->store; }
    bool Logged(const std::string& line) const { return world->engine.GetLog().Contains(line); }
    int LogCount(const std::string& line) const;
    Animator& Anim(SceneObject* object) { return *object->GetComponent<Animator>(); }

    bool withCar = true;
    std::unique_ptr<TestWorld> world;
    VehicleRegistry registry;

    // Built per scene.
    CarCustomizer* custom = nullptr;
    CarController* car = nullptr;
    Text *moneyText = nullptr, *noMoney = nullptr, *price = nullptr;
    Text* levels[3] = {};
    Button* buy = nullptr;
    SceneObject *race = nullptr, *brake = nullptr, *engine = nullptr, *nos = nullptr, *buyAnim = nullptr;
    SceneObject* sound = nullptr;
    SceneObject *wheelsMenu = nullptr, *configurationMenu = nullptr, *assistsMenu = nullptr,
                *colorsMenu = nullptr;

private:
    void Build(Engine& e);
};

}  // namespace kerbside::testing
