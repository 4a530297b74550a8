#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_object.h"
#include "platform/vehicle/car_controller.h"

namespace kerbside {

// Package-wide state of the vehicle package: the active player car, the automatic-gear setting and
// the changeable wheels. The driver owns one for the whole run and puts it in the engine's services
// before the first scene loads. Going away first, it takes itself out of the running engine's
// services, so cars destroyed later do not reach it.
//
// A car becomes the player car by registering: a CarController with `isPlayer` set does so itself
// when it wakes, and the last one registered is the player car. A destroyed car reads as none.
class VehicleRegistry {
public:
    using ListenerId = uint64_t;

    VehicleRegistry() = default;
    ~VehicleRegistry();
    VehicleRegistry(const VehicleRegistry&) = delete;
    VehicleRegistry& operator=(const VehicleRegistry&) = delete;

    CarController* PlayerCar() const { return player_.Get(); }
    // Makes the car the player's and tells every listener (the garage fills its controls).
    void RegisterPlayerCar(CarController& car);
    // Only the current player car can be taken away.
    void UnregisterPlayerCar(CarController& car);

    // Called on each later registration. A listener tied to an owner goes away with the owner, so a
    // behaviour of one scene can listen without removing itself before the next scene loads.
    ListenerId OnPlayerCarRegistered(std::function<void(CarController&)> listener,
                                     const EngineObject* owner = nullptr);
    void RemoveListener(ListenerId id);
    size_t ListenerCount() const;

    bool automaticGear = true;
    std::vector<std::string> changeableWheels = {"Sport", "Classic", "Offroad", "Star",
                                                 "Spoke", "Turbine", "Mesh"};

private:
    struct Listener {
        ListenerId id;
        std::function<void(CarController&)> call;
        bool owned;
        std::weak_ptr<const EngineObject> owner;
        bool Alive() const;
    };
    void Prune();

    Ref<CarController> player_;
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

class Engine;

// The car the player drives: the one the running engine's registry names, else the scene's
// object tagged "Player" that carries a controller.
CarController* FindPlayerCar(Engine& engine);

}  // namespace kerbside
