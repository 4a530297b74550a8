#pragma once

#include <memory>

#include "platform/engine/render_components.h"

namespace kerbside {

// A box of `size` metres centred on its origin whose upright edges are rounded to `cornerRadius`
// and whose top and bottom edges are bevelled: bumpers that wrap round the car's corners, lamps
// with soft edges. Made once per size and shared.
std::shared_ptr<const Mesh> RoundedBoxMesh(Vec3 size, float cornerRadius);

}  // namespace kerbside
