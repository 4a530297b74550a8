#pragma once

#include <functional>
#include <vector>

#include "app/scenario/scripted_game.h"
#include "platform/engine/engine.h"

namespace kerbside {

// Scripts on the headless driver, with the scenes that `scenes` makes for each boot.
GameBooter HeadlessBooter(std::function<std::vector<SceneDefinition>()> scenes);

}  // namespace kerbside
