#pragma once

#include <memory>

#include "platform/engine/render_components.h"

namespace kerbside {

// The tyre's size (physics reads it from the wheel's piece) and the rim's, which sits inside it.
inline constexpr float kCarWheelRadius = 0.34f, kCarWheelWidth = 0.25f;
inline constexpr float kCarRimRadius = 0.235f;

// A five-spoke rim in the wheel's frame (its axle along x), with a face on each side of the tyre,
// just proud of the tyre's side wall. Made once per process and shared.
std::shared_ptr<const Mesh> CarRimMesh();

}  // namespace kerbside
