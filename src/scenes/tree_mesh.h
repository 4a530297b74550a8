#pragma once

#include <memory>

#include "platform/engine/render_components.h"

namespace kerbside {

// A tree's crown: a few faceted lobes of leaves within the unit box centred on the origin (a mesh
// renderer's size stretches it), darker underneath and inside, where less sky reaches. Made once
// per process and shared.
std::shared_ptr<const Mesh> TreeCrownMesh();

}  // namespace kerbside
