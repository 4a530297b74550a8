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

// What the driving scene's interface is made of, for the wiring.
struct DrivingUi {
    SceneObject* canvas = nullptr;
    Text* money = nullptr;

    // Shown while driving.
    SceneObject* checkpoint = nullptr;  // the free-roam hint
    SceneObject *gift = nullptr, *diamond = nullptr, *passenger = nullptr;
    SceneObject* timerBox = nullptr;
    Text *minText = nullptr, *secText = nullptr;
    SceneObject* remainingCheckPoints = nullptr;
    Text* totalMissionsObject = nullptr;
    Image* fuel = nullptr;
    SceneObject* refillAlarm = nullptr;
    SceneObject* coinImage = nullptr;
    SceneObject *rewardText = nullptr, *rewardTextMinus = nullptr;
    SceneObject* drivingControls = nullptr;  // the headlight, reset and pause buttons
    SteeringButtons* steering = nullptr;     // where the on-screen steering reports

    // Short notices.
    SceneObject *adNotAvailable = nullptr, *notEnoughMoney = nullptr, *adMayAppear = nullptr;

    // Panels, all hidden at the start.
    SceneObject* weather = nullptr;
    SceneObject* offer = nullptr;
    Text* description = nullptr;
    SceneObject* complete = nullptr;
    Text* cashRewarded = nullptr;
    Text* missionSummary = nullptr;
    SceneObject* fail = nullptr;
    SceneObject* watchAdButton = nullptr;
    SceneObject* petrol = nullptr;
    SceneObject* missionList = nullptr;
    Text *giftPackNext = nullptr, *diamondNext = nullptr, *passengerNext = nullptr;
    SceneObject* levelComplete = nullptr;
    SceneObject* pause = nullptr;
    SceneObject* settings = nullptr;
    Image *soundOn = nullptr, *soundOff = nullptr;
    SceneObject *pauseBox = nullptr, *settingsBox = nullptr;  // their windows
    SettingsUi playerSettings;

    // Sounds.
    AudioSource* click = nullptr;
    SceneObject* pickupSound = nullptr;  // plays when shown
    SceneObject* gateOpenSound = nullptr;
};

// The HUD, the notices, every panel of the driving scene with its buttons bound to the targets'
// commands, and the interface sounds.
DrivingUi BuildDrivingUi(Engine& engine, const DrivingUiTargets& targets);

}  // namespace kerbside
