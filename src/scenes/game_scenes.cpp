#include "scenes/game_scenes.h"

#include "garage/main_ui_manager.h"
#include "menu/main_scene_handler.h"
#include "mission/passenger_pick_up.h"
#include "mission/score_collector.h"
#include "platform/engine/engine_types.h"
#include "scenes/driving_scene.h"
#include "scenes/menu_scene.h"
#include "state/car_customizer.h"
#include "state/game_manager.h"
#include "state/player_manager.h"

namespace kerbside {

std::vector<SceneDefinition> GameScenes() {
    return {{kMenuSceneName, BuildMenuScene}, {kDrivingSceneName, BuildDrivingScene}};
}

void RegisterGameTypes() {
    RegisterEngineTypes();
    for (const TypeInfo* t : {&GameManager::StaticType(), &playerManager::StaticType(), &CarCustomizer::StaticType(),
                              &MainSceneHandler::StaticType(), &MainUIManager::StaticType(),
                              &ScoreCollector::StaticType(), &passengerPickUp::StaticType()})
        TypeRegistry::Add(*t);
}

}  // namespace kerbside
