#pragma once

#include <memory>

#include "mission/score_collector.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"

namespace kerbside::testing {

// The game's driving scene on the headless driver, the city or offroad as the menu's choice would
// have it, after its first frame, on `store` (what an earlier run left). Tests of the built scene
// start here.
std::unique_ptr<HeadlessGame> StartDrivingScene(PrefsStore& store, bool city);

// The scene's mission controller, whose PlayerCar is the car; throws when there is none.
ScoreCollector& MissionsOf(HeadlessGame& game);

// The car drives into the trigger, and a frame runs.
void DriveInto(HeadlessGame& game, SceneObject& car, SceneObject& trigger);

}  // namespace kerbside::testing
