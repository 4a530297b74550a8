#pragma once

#include <functional>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine_object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

class CarController;

// The on-screen dashboard: what the UI draws (speed, gear, revs of the car) and its row of top
// buttons. The rule for the row runs each frame in both drivers; drawing is the UI's.
//
// The game's tuning-screen flag reaches the dashboard through `tuningFlag`, which the scene wires
// in, so the package knows no game class.
class VehicleDashboard : public Behaviour {
    KERBSIDE_TYPE(VehicleDashboard)
public:
    enum class DisplayMode { Full = 0, Minimal = 1 };
    DisplayMode displayMode = DisplayMode::Full;
    Ref<SceneObject> topButtons;
    // Empty: the registry's player car.
    Ref<CarController> car;
    // True while the game shows its tuning screen; unset reads as false.
    std::function<bool()> tuningFlag;

    // In the full display mode a hidden top row comes back on while the flag is false. The
    // dashboard never hides the row for the flag, and never changes the flag.
    void ApplyTopRowRule(bool tuning);

    CarController* Car() const;
    // What the UI shows: km/h without sign, "R", "N" or the gear number, revs as 0..1.
    float SpeedKmh() const;
    std::string GearText() const;
    float Revs() const;

protected:
    void Update() override;
};

KERBSIDE_ENUM_RANGE(VehicleDashboard::DisplayMode, Full, Minimal);

}  // namespace kerbside
