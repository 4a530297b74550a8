#pragma once

#include <array>
#include <memory>

#include "scenes/car_body_mesh.h"

namespace kerbside {

// How far the glass stands off the body's skin: the doors' windows sit over the cabin's, so a
// door swung open leaves the cabin's glass in place.
inline constexpr float kCabinGlassLift = 0.006f, kDoorGlassLift = 0.012f;

// The windscreen, the four side windows and the rear window, `lift` off the skin. Its texture's
// v runs from each pane's foot (0) to its top (1).
std::shared_ptr<const Mesh> MakeCarGlass(float lift);

// The opening panels fitted on the body, in CarBodyMeshes::gates' order.
std::array<CarGateMeshes, 6> MakeCarGates();

}  // namespace kerbside
