/*
 * Tells the engine which scenes there are and which types can be found by name. GameScenes pairs
 * each scene name with the function that builds it, and RegisterGameTypes fills the TypeRegistry
 * that name lookups rely on. Registration therefore has to come before anything that looks a type
 * up by its name. The long list of includes is there because StaticType can be called on a class
 * only where its full definition is known.
 */
#include "scenes/game_scenes.h"

#include "garage/color_picker_tester.h"
#include "garage/main_ui_manager.h"
#include "garage/metirial_picker.h"
#include "menu/main_menuu.h"
#include "menu/main_scene_handler.h"
#include "mission/back_on_road.h"
#include "mission/collision_detection.h"
#include "mission/goal_guide.h"
#include "mission/mission_board.h"
#include "mission/mission_summary.h"
#include "mission/on_pasenger_collision.h"
#include "mission/passenger_pick_up.h"
#include "mission/patrol.h"
#include "mission/play_handler.h"
#include "mission/score_collector.h"
#include "platform/colorpicker/color_picker.h"
#include "platform/engine/engine_types.h"
#include "platform/minimap/map_area.h"
#include "platform/vehicle/vehicle_types.h"
#include "scenes/close_up_camera.h"
#include "scenes/coin_spin.h"
#include "scenes/driving_scene.h"
#include "scenes/gate_swing.h"
#include "scenes/lamp_glow.h"
#include "scenes/marker_sight.h"
#include "scenes/menu_scene.h"
#include "scenes/mission_group_reset.h"
#include "scenes/mode_hint.h"
#include "scenes/music_volume.h"
#include "scenes/panel_lock.h"
#include "scenes/press_look.h"
#include "scenes/save_notice.h"
#include "scenes/sit_pose.h"
#include "scenes/walk_cycle.h"
#include "services/ads_manager.h"
#include "services/feedback_more_games_generic_share_manager.h"
#include "services/open_url.h"
#include "settings/controls_card.h"
#include "settings/settings_panel.h"
#include "state/car_customizer.h"
#include "state/game_manager.h"
#include "state/player_manager.h"
#include "world/breakaway_prop.h"
#include "world/button_anim.h"
#include "world/c_signal_controller.h"
#include "world/flicker_light.h"
#include "world/focus_pause.h"
#include "world/run_button.h"
#include "world/sound_manager.h"
#include "world/steering_anim_controller.h"
#include "world/ui_world_space.h"
#include "world/way_points.h"
#include "world/wheel_effects.h"

namespace kerbside {

// The position in the list is the scene's number, so a new scene goes at the end to keep the menu
// at 0 and the driving scene at 1. Just the functions are stored here; no scene is built by this
// call.
std::vector<SceneDefinition> GameScenes() {
    return {{kMenuSceneName, BuildMenuScene}, {kDrivingSceneName, BuildDrivingScene}};
}

// Engine and vehicle types register themselves through their own functions, then the game's types
// follow. A new behaviour that is to be found by name needs its header included above and its
// StaticType in one of the lists below.
void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterVehicleTypes();
    // The state kept by the game, the menu and garage, and the missions. The split into four lists
    // is for reading; the loops do the same work.
    for (const TypeInfo* t :
         {&GameManager::StaticType(), &playerManager::StaticType(), &CarCustomizer::StaticType(),
          &MainSceneHandler::StaticType(), &MainMenuu::StaticType(), &MainUIManager::StaticType(),
          &MetirialPicker::StaticType(), &ColorPickerTester::StaticType(), &ScoreCollector::StaticType(),
          &passengerPickUp::StaticType(), &Patrol::StaticType(), &OnPasengerCollision::StaticType(),
          &CollisionDetection::StaticType(), &PlayHandler::StaticType(), &MissionBoard::StaticType(),
          &GoalGuide::StaticType(), &BackOnRoad::StaticType(), &MissionSummary::StaticType()})
        TypeRegistry::Add(*t);
    // The map and colour picker behaviours, and the small ones that belong to the scenes.
    for (const TypeInfo* t :
         {&MapArea::StaticType(), &ColorPicker::StaticType(), &GateSwing::StaticType(),
          &WalkCycle::StaticType(), &SitPose::StaticType(), &CoinSpin::StaticType(), &PanelLock::StaticType(),
          &ModeHint::StaticType(), &MissionGroupReset::StaticType(), &CloseUpCamera::StaticType(),
          &PressLook::StaticType(), &LampGlow::StaticType(), &MarkerSight::StaticType(),
          &MusicVolume::StaticType(), &SaveNotice::StaticType()})
        TypeRegistry::Add(*t);
    // Behaviours of the world around the car, along with the settings panel and the controls card.
    for (const TypeInfo* t :
         {&CSignalController::StaticType(), &WayPoints::StaticType(), &FlickerLight::StaticType(),
          &ButtonAnim::StaticType(), &SteeringAnimController::StaticType(), &UIWorldSpace::StaticType(),
          &RunButton::StaticType(), &SoundManager::StaticType(), &FocusPause::StaticType(),
          &SettingsPanel::StaticType(), &ControlsCard::StaticType(), &WheelEffects::StaticType(),
          &BreakawayProp::StaticType()})
        TypeRegistry::Add(*t);
    // The services: adverts, sharing and links.
    for (const TypeInfo* t : {&AdsManager::StaticType(), &FeedbackMoreGamesGenericShareManager::StaticType(),
                              &OpenURL::StaticType()})
        TypeRegistry::Add(*t);
}

}  // namespace kerbside
