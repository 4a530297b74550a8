/*
 * Turns the state of one car into the speed, gear and revs a dashboard shows, and keeps the top
 * button row visible in full display. The readings look the car up anew each time and fall back to
 * 0 or "N" without one.
 */
#include "platform/vehicle/vehicle_dashboard.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_registry.h"

namespace kerbside {

KERBSIDE_REFLECT(VehicleDashboard, Behaviour) {
    KERBSIDE_FIELDS(displayMode, topButtons, car);
    t.Property("speed", &VehicleDashboard::SpeedKmh)
        .Property("gear", &VehicleDashboard::GearText)
        .Property("revs", &VehicleDashboard::Revs);
    KERBSIDE_OPS(ApplyTopRowRule);
}

void VehicleDashboard::Update() {
    // An unset tuningFlag counts as not tuning.
    ApplyTopRowRule(tuningFlag && tuningFlag());
}

void VehicleDashboard::ApplyTopRowRule(bool tuning) {
    // The rule only ever shows the row; while tuning it is left as it stands.
    if (displayMode != DisplayMode::Full || tuning) return;
    if (SceneObject* row = topButtons.Get(); row && !row->ActiveSelf()) row->SetActive(true);
}

CarController* VehicleDashboard::Car() const {
    // An assigned car wins over the registry's player car.
    if (CarController* own = car.Get()) return own;
    VehicleRegistry* registry = GetEngine().Services().Get<VehicleRegistry>();
    return registry ? registry->PlayerCar() : nullptr;
}

float VehicleDashboard::SpeedKmh() const {
    const CarController* c = Car();
    return c ? std::fabs(c->speed) : 0;
}

std::string VehicleDashboard::GearText() const {
    const CarController* c = Car();
    if (!c || c->currentGear == 0) return "N";
    if (c->currentGear < 0) return "R";
    return std::to_string(c->currentGear);
}

float VehicleDashboard::Revs() const {
    const CarController* c = Car();
    // 3500 rpm of 7000 gives 0.5; higher than the maximum stays at 1.
    return c ? Clamp01(c->engineRPM / CarController::kMaxEngineRPM) : 0;
}

}  // namespace kerbside
