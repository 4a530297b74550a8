#include "scenes/scene_routes.h"

#include "platform/engine/engine.h"

namespace kerbside {

std::vector<Vec3> AutodriveRoute(const Engine& engine) {
    if (engine.ActiveSceneIndex() != 1) return {};
    return {};
}

}  // namespace kerbside
