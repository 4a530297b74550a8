#pragma once

#include "platform/engine/engine.h"
#include "scenes/city_layout.h"
#include "scenes/world_materials.h"

namespace kerbside {

// A petrol station filling one block: the forecourt with its canopy and pumps along the road at
// the station's local +z, the kiosk behind. A trigger tagged "Petrol" covers the pumps.
SceneObject& BuildPetrolStation(Engine& engine, SceneObject* parent, int number, const Pose& site,
                                const WorldMaterials& materials);

}  // namespace kerbside
