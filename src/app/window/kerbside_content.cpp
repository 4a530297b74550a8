#include "app/window/kerbside_content.h"

#include "menu/main_scene_handler.h"
#include "platform/engine/render_components.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_routes.h"
#include "scenes/surface_textures.h"
#include "state/scene_numbers.h"

namespace kerbside {

namespace {

// --track N: the driving scene's level set-up shows the track and places the car. It reads the
// mode and the track number as the scene starts, so both are chosen and the scene starts again;
// like a completed track, the choice is kept in the store.
bool StartOnTrack(Engine& engine, int track) {
    MainSceneHandler::WhichLevel = false;
    engine.Store().SetInt("OffroadMissionNo", track - 1);
    engine.LoadScene(kDrivingScene);
    return true;
}

}  // namespace

DesktopContent KerbsideContent() {
    DesktopContent content;
    content.scenes = GameScenes;
    content.registerTypes = RegisterGameTypes;
    // The garage's camera stands where the scene put it; the driving scene's follows the car.
    content.cameraFollow = [](Engine& engine) {
        if (engine.ActiveSceneIndex() != kDrivingScene) return DesktopContent::CameraFollow{};
        Camera* camera = engine.MainCamera();
        return DesktopContent::CameraFollow{camera ? &camera->Owner() : nullptr,
                                            engine.FindWithTag("Player")};
    };
    content.autodriveRoute = AutodriveRoute;
    content.showTrack = StartOnTrack;
    // Straight into the driving scene: the city, as the menu offers it first.
    content.skipToScene = [](Engine&, int scene) {
        if (scene == kDrivingScene) MainSceneHandler::WhichLevel = true;
    };
    // The city's surfaces are painted while the menu shows, not in the frame that loads the city.
    content.afterFirstFrame = [] { SurfaceTextures(); };
    return content;
}

}  // namespace kerbside
