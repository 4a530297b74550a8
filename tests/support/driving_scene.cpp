/*
 * Starts the driving scene on the headless driver and gives tests the steps to find its mission
 * controller and fire its triggers.
 */
#include "support/driving_scene.h"

#include <stdexcept>

#include "menu/main_scene_handler.h"
#include "platform/headless/headless_physics.h"
#include "scenes/game_scenes.h"

namespace kerbside::testing {

std::unique_ptr<HeadlessGame> StartDrivingScene(PrefsStore& store, bool city) {
    RegisterGameTypes();
    auto game = std::make_unique<HeadlessGame>(store, GameScenes());
    // Static, so it outlasts the game; set before each load.
    MainSceneHandler::WhichLevel = city;
    game->GetEngine().LoadScene(1);
    game->RunFrames(1);
    return game;
}

ScoreCollector& MissionsOf(HeadlessGame& game) {
    auto* missions = game.GetEngine().FindObjectOfType<ScoreCollector>(/*includeInactive=*/true);
    if (!missions || !missions->PlayerCar) throw std::runtime_error("the driving scene has no missions or car");
    return *missions;
}

void DriveInto(HeadlessGame& game, SceneObject& car, SceneObject& trigger) {
    // Queued before the frame runs, so that this frame can deliver it.
    game.Physics().QueueTriggerEnter(car, trigger);
    game.RunFrames(1);
}

}  // namespace kerbside::testing
