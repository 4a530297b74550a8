#pragma once

#include <array>

#include "platform/engine/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui_components.h"
#include "scenes/car_assets.h"
#include "scenes/settings_panel_builder.h"

namespace kerbside {

class CarCustomizer;
class ColorPicker;
class ColorPickerTester;
class FeedbackMoreGamesGenericShareManager;
class MainSceneHandler;
class MainUIManager;

// The behaviours the menu's buttons and controls are bound to.
struct MenuUiTargets {
    MainSceneHandler& menu;
    MainUIManager& shop;
    CarCustomizer& wallet;
    FeedbackMoreGamesGenericShareManager& links;
};

// The part kinds in the shop's order of panels: front bumper, lights, back bumper, tyre.
inline constexpr int kPartKinds = 4;

// One part panel: seven item buttons, each with its "Select", "Price" and "Outline" children.
struct PartPanel {
    SceneObject* root = nullptr;
    std::array<Button*, kCarPartVariants> items{};
};

// One performance upgrade choice: its button (with the "IsPress" animator) and its level text.
struct UpgradeChoice {
    SceneObject* button = nullptr;
    Text* level = nullptr;  // none for the nitro
};

// What the menu's interface is made of, for the wiring.
struct MenuUi {
    SceneObject* canvas = nullptr;
    Text* money = nullptr;

    // The four top-level screens, in the order the menu's screen list keeps them.
    SceneObject *menuScreen = nullptr, *colorScreen = nullptr, *tuningScreen = nullptr, *tuningBar = nullptr;

    SceneObject *mainPanel = nullptr, *midPanel = nullptr, *downSubMainPanel = nullptr;
    SceneObject* garagePanel = nullptr;
    std::array<PartPanel, kPartKinds> parts;
    SceneObject* carButtons = nullptr;  // doors, bonnet and boot

    SceneObject* upgradesPanel = nullptr;
    UpgradeChoice race, brake, engine, nos;
    SceneObject* upgradeButtn = nullptr;
    Button* upgradeButton = nullptr;
    Text *upgradePrice = nullptr, *upgradeNoMoney = nullptr;

    SceneObject *modsPanel = nullptr, *startButton = nullptr;
    std::array<SceneObject*, 4> modeHighlights{};
    Text *whichMission = nullptr, *modDescription = nullptr;

    SceneObject* settings = nullptr;
    Image *soundOn = nullptr, *soundOff = nullptr;
    SceneObject* settingsBox = nullptr;  // its window
    SettingsUi playerSettings;

    ColorPicker* picker = nullptr;
    ColorPickerTester* pickerBridge = nullptr;

    SceneObject *loadingPanel = nullptr, *loadingBar = nullptr;

    // Short notices.
    SceneObject* adNotAvailable = nullptr;
    Text* paintNoMoney = nullptr;  // shown by enabling the text
    Text* partNoMoney = nullptr;

    // Sounds.
    AudioSource* click = nullptr;
    SceneObject *buttonSound = nullptr, *gateOpenSound = nullptr;  // play when shown
};

// Every panel of the menu with its buttons bound to the targets' commands, the tuning screen with
// its controls (wired into the wallet's tuning fields), the loading screen and the menu's sounds.
MenuUi BuildMenuUi(Engine& engine, const MenuUiTargets& targets);

}  // namespace kerbside
