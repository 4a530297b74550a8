#pragma once

namespace kerbside {

// Adds the vehicle package's reflected types to the type registry (with the game's, at start-up).
void RegisterVehicleTypes();

}  // namespace kerbside
