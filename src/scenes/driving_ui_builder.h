#pragma once

#include <array>

#include "platform/engine/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui_components.h"
#include "scenes/settings_panel_builder.h"

namespace kerbside {

class BackOnRoad;
class MissionBoard;
class PlayHandler;
class ScoreCollector;
class SteeringButtons;

// How the city shows one kind of mission: its colour on rings, map and panels, and how many
// start points it has.
struct MissionKindLook {
    Color color;
    int startPoints = 0;
};

// The behaviours the driving scene's buttons are bound to, and what the board tells of the city.
struct DrivingUiTargets {
    ScoreCollector& missions;
    PlayHandler& play;
    MissionBoard& board;
    std::array<MissionKindLook, 3> kinds;  // gift pack, diamond, passenger
    BackOnRoad& backOnRoad;
};

// What of the driving scene's interface the scene wires by hand or the builder itself goes back
// to; every other reference to it is wired by the objects' names.
struct DrivingUi {
    SceneObject* canvas = nullptr;
    Text* money = nullptr;                   // "MoneyText", in the wallet
    SceneObject* drivingControls = nullptr;  // the headlight, reset and pause buttons
    SteeringButtons* steering = nullptr;     // where the on-screen steering reports
    SceneObject* adMayAppear = nullptr;      // the notice before an advert

    // Panels, all hidden at the start; the driving controls are locked while one is up.
    SceneObject* weather = nullptr;
    SceneObject* offer = nullptr;
    SceneObject* complete = nullptr;
    Text* missionSummary = nullptr;  // the mission summary's line, hand-wired to it
    SceneObject* fail = nullptr;
    SceneObject* watchAdButton = nullptr;  // the fail panel's
    SceneObject* petrol = nullptr;
    SceneObject* missionList = nullptr;
    SceneObject* levelComplete = nullptr;
    SceneObject* pause = nullptr;
    SceneObject* settings = nullptr;
    Image *soundOn = nullptr, *soundOff = nullptr;
    SceneObject *pauseBox = nullptr, *settingsBox = nullptr;  // their windows
    SettingsUi playerSettings;
};

// The HUD, the notices, every panel of the driving scene with its buttons bound to the targets'
// commands, and the interface sounds.
DrivingUi BuildDrivingUi(Engine& engine, const DrivingUiTargets& targets);

}  // namespace kerbside
