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

// One part panel's seven item buttons, each with its "Select", "Price" and "Outline" children.
struct PartPanel {
    std::array<Button*, kCarPartVariants> items{};
};

// What of the menu's interface the scene wires by hand or the builder itself goes back to; every
// other reference to it is wired by the objects' names.
struct MenuUi {
    SceneObject* canvas = nullptr;
    Text* money = nullptr;  // "TotalMoneyText"

    // The four top-level screens, in the order the menu's screen list keeps them.
    SceneObject *menuScreen = nullptr, *colorScreen = nullptr, *tuningScreen = nullptr, *tuningBar = nullptr;

    std::array<PartPanel, kPartKinds> parts;
    SceneObject* carButtons = nullptr;  // doors, bonnet and boot

    // The upgrades panel's level texts, its buy button ("UpgradeButtn") and its notice.
    Text *raceLevel = nullptr, *brakeLevel = nullptr, *engineLevel = nullptr;
    Button* upgradeButton = nullptr;
    Text* upgradeNoMoney = nullptr;

    std::array<SceneObject*, 4> modeHighlights{};

    Image *soundOn = nullptr, *soundOff = nullptr;
    SceneObject* settingsBox = nullptr;  // the settings window
    SettingsUi playerSettings;

    ColorPicker* picker = nullptr;
    ColorPickerTester* pickerBridge = nullptr;

    Text* paintNoMoney = nullptr;  // shown by enabling the text
};

// Every panel of the menu with its buttons bound to the targets' commands, the tuning screen with
// its controls (wired into the wallet's tuning fields), the loading screen and the menu's sounds.
MenuUi BuildMenuUi(Engine& engine, const MenuUiTargets& targets);

}  // namespace kerbside
