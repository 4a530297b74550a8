#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "scenes/world_materials.h"

namespace kerbside {

// Street lamps, trees and props from the city layout, under "StreetLamps", "Trees" and "Props",
// and the burning barrels under "Fires", which it returns. All are tagged "CityThing": hitting one
// hard costs coins. Lamps, trees, fixed props and fires are static; cones and barrels are light
// bodies the car knocks about. Faulty lamps and fires flicker.
std::vector<SceneObject*> BuildStreetFurniture(Engine& engine, SceneObject& city,
                                               const WorldMaterials& materials);

}  // namespace kerbside
