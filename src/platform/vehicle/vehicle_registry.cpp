/*
 * Records the player's car and calls the listeners waiting for one. A registration stores the car,
 * drops listeners whose owner has gone, then calls the rest by id, so the list may change during
 * the round. FindPlayerCar asks this record first and falls back to the tagged scene object.
 */
#include "platform/vehicle/vehicle_registry.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace kerbside {

VehicleRegistry::~VehicleRegistry() {
    // Clears the service slot only while it still holds this registry, so a replacement put there
    // stays.
    if (Engine* engine = Engine::Current(); engine && engine->Services().Get<VehicleRegistry>() == this)
        engine->Services().Set<VehicleRegistry>(nullptr);
}

bool VehicleRegistry::Listener::Alive() const {
    // Without the flag, a listener that never had an owner would look like one whose owner has
    // expired: lock() gives null for both.
    if (!owned) return true;
    auto target = owner.lock();
    return target && !target->IsDestroyed();
}

void VehicleRegistry::Prune() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.Alive(); });
}

void VehicleRegistry::RegisterPlayerCar(CarController& car) {
    player_ = &car;
    Prune();
    // Listeners may add or remove listeners, or register another car, while they are told.
    std::vector<ListenerId> ids;
    for (const Listener& l : listeners_) ids.push_back(l.id);
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const Listener& l) { return l.id == id; });
        // A listener removed during the round is skipped; one added during it has no id in the
        // list and waits for the next registration.
        if (it == listeners_.end() || !it->Alive()) continue;
        // The copy keeps the callable alive if the listener removes itself or the vector's storage
        // moves.
        auto call = it->call;
        CarController* current = player_.Get();
        if (current != &car) return;  // a listener registered another car, which told everyone itself
        call(car);
    }
}

void VehicleRegistry::UnregisterPlayerCar(CarController& car) {
    if (player_.Get() == &car) player_ = nullptr;
}

VehicleRegistry::ListenerId VehicleRegistry::OnPlayerCarRegistered(
    std::function<void(CarController&)> listener, const EngineObject* owner) {
    Prune();
    ListenerId id = nextId_++;
    Listener l{id, std::move(listener), owner != nullptr, {}};
    if (owner) l.owner = owner->weak_from_this();
    listeners_.push_back(std::move(l));
    return id;
}

void VehicleRegistry::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

size_t VehicleRegistry::ListenerCount() const {
    return size_t(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.Alive(); }));
}

CarController* FindPlayerCar(Engine& engine) {
    if (auto* registry = engine.Services().Get<VehicleRegistry>())
        if (CarController* car = registry->PlayerCar()) return car;
    SceneObject* tagged = engine.FindWithTag("Player");
    return tagged ? tagged->GetComponent<CarController>() : nullptr;
}

}  // namespace kerbside
