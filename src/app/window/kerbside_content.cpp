#include "app/window/kerbside_content.h"

#include "scenes/game_scenes.h"
#include "scenes/offroad_start.h"
#include "scenes/scene_routes.h"

namespace kerbside {

namespace {
constexpr int kDrivingScene = 1;
}  // namespace

DesktopContent KerbsideContent() {
    DesktopContent content;
    content.scenes = GameScenes;
    content.registerTypes = RegisterGameTypes;
    // The garage's camera stands where the scene put it; the driving scene's follows the car.
    content.cameraFollow = [](Engine& engine) {
        if (engine.ActiveSceneIndex() != kDrivingScene) return DesktopContent::CameraFollow{};
        return DesktopContent::CameraFollow{engine.FindWithTag("MainCamera"), engine.FindWithTag("Player")};
    };
    content.autodriveRoute = AutodriveRoute;
    content.showTrack = ShowOffroadTrack;
    return content;
}

}  // namespace kerbside
