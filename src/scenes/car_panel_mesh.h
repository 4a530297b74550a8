#pragma once

#include <array>
#include <memory>

#include "scenes/car_body_mesh.h"

namespace kerbside {

// How far a door's window stands off the body's glass: a door swung open leaves the body's own
// pane in place.
inline constexpr float kDoorGlassLift = 0.006f;

// The opening panels fitted on the body, in CarBodyMeshes::gates' order.
std::array<CarGateMeshes, 6> MakeCarGates();

}  // namespace kerbside
