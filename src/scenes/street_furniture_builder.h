#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "scenes/world_materials.h"

namespace kerbside {

// Street lamps, trees and props from the city layout, under "StreetLamps", "Trees" and "Props",
// and the burning barrels under "Fires", which it returns. All are tagged "CityThing": hitting one
// hard costs coins, once for each (see BreakawayProp). Each is a body that sleeps standing until the
// car knocks it over; a scene load builds it standing again. Faulty lamps and fires flicker.
std::vector<SceneObject*> BuildStreetFurniture(Engine& engine, SceneObject& city,
                                               const WorldMaterials& materials);

}  // namespace kerbside
