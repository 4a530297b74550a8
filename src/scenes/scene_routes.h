#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace kerbside {

class Engine;

// The road loop that --autodrive follows in the active scene (empty where there is none).
std::vector<Vec3> AutodriveRoute(const Engine& engine);

}  // namespace kerbside
