#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace kerbside {

// The scenes of the game in build order: 0 the menu, 1 the driving scene.
std::vector<SceneDefinition> GameScenes();

// Every reflected type of the engine and the game, for lookup by name; safe to call again.
void RegisterGameTypes();

}  // namespace kerbside
