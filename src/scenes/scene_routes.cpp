#include "scenes/scene_routes.h"

#include "platform/engine/engine.h"
#include "scenes/city_layout.h"
#include "state/scene_numbers.h"

namespace kerbside {

std::vector<Vec3> AutodriveRoute(const Engine& engine) {
    // The city loop; the offroad tracks are for people.
    if (engine.ActiveSceneIndex() != kDrivingScene) return {};
    return AutodriveLoop();
}

}  // namespace kerbside
