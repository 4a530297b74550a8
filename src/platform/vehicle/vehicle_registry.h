#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine_object.h"
#include "platform/vehicle/car_controller.h"

namespace kerbside {

// Package-wide state of the vehicle package: the active player car, the automatic-gear setting,
// the changeable wheels. Lives in the engine's services for the whole run.
class VehicleRegistry {
public:
    CarController* PlayerCar() const { return player_.Get(); }
    // Makes the car the player's and tells every listener (the garage fills its controls).
    void RegisterPlayerCar(CarController& car);
    void UnregisterPlayerCar(CarController& car);
    void OnPlayerCarRegistered(std::function<void(CarController&)> listener);

    bool automaticGear = true;
    std::vector<std::string> changeableWheels = {"Sport", "Classic", "Offroad", "Star", "Spoke", "Turbine", "Mesh"};

private:
    Ref<CarController> player_;
    std::vector<std::function<void(CarController&)>> listeners_;
};

}  // namespace kerbside
