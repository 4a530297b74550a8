#include "platform/vehicle/vehicle_registry.h"

namespace kerbside {

void VehicleRegistry::RegisterPlayerCar(CarController& car) {
    player_ = &car;
    auto listeners = listeners_;
    for (auto& listener : listeners) listener(car);
}

void VehicleRegistry::UnregisterPlayerCar(CarController& car) {
    if (player_.Get() == &car) player_ = nullptr;
}

void VehicleRegistry::OnPlayerCarRegistered(std::function<void(CarController&)> listener) {
    listeners_.push_back(std::move(listener));
}

}  // namespace kerbside
