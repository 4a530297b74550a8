#pragma once

#include "platform/engine/engine.h"
#include "scenes/world_materials.h"

namespace kerbside {

// Street lamps, trees and props from the city layout, under "StreetLamps", "Trees" and "Props".
// All are tagged "CityThing": hitting one hard costs coins. Lamps, trees and fixed props are
// static; cones and barrels are light bodies the car knocks about.
void BuildStreetFurniture(Engine& engine, SceneObject& city, const WorldMaterials& materials);

}  // namespace kerbside
