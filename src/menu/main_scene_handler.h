#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_load.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_components.h"
#include "state/shared_flags.h"
#include "state/sound_setting.h"

namespace kerbside {

class AudioSource;
class ColorPickerTester;

// The menu controller: the menu's buttons by command name, the panel navigation, the car's doors,
// bonnet and boot, the paint purchase, the mode choice, sound, links and rewarded coins, and the
// menu's start-up with its loading screens and the background load of the driving scene.
class MainSceneHandler : public Behaviour {
    KERBSIDE_TYPE(MainSceneHandler)
public:
    // Scene references, in the order the scene fills them.
    Ref<SceneObject> MainPanel;
    Ref<SceneObject> GaragePanel;
    Ref<SceneObject> DownSubMainPanel;
    Ref<SceneObject> MidPanel;
    Ref<SceneObject> CarFrontBumperPanel;
    Ref<SceneObject> CarLightsPanel;
    Ref<SceneObject> CarBackBumperPanel;
    Ref<SceneObject> TyrePanel;
    Ref<SceneObject> UpgradesPanel;
    Ref<SceneObject> ModsPanel;
    Ref<SceneObject> STARTBUTTON;
    Ref<SceneObject> SettingPanel;
    // Left front door, left back door, right front door, right back door, bonnet, boot.
    std::vector<Ref<SceneObject>> CarGates;
    std::vector<Ref<SceneObject>> Screens;
    // City, offroad and the two modes still to come.
    std::vector<Ref<SceneObject>> HighLightModButtons;
    Ref<SceneObject> ColorPickerScreen;
    // Its name forms the paint keys.
    Ref<SceneObject> Car;
    Ref<SceneObject> AdNotAvailablePanel;
    Ref<SceneObject> LoadingPanel;
    Ref<SceneObject> LoadingBar;
    Ref<SceneObject> GateOpenSound;
    Ref<ColorPickerTester> colorPicker;
    Ref<AudioSource> ButtonS;
    Ref<Text> ModDiscriptionText;
    Ref<Text> WhichMissionText;
    Ref<Text> TotalMoenyTExt;
    Ref<Text> NoMoneyText;
    Ref<Image> SoundOnImage;
    Ref<Image> SoundOffImage;

    // Shared flags, at home in state/shared_flags.h with who sets and clears each.
    // The menu shows the tuning screen.
    static constexpr bool& IsTuning = SharedFlags::IsTuning;
    // The play mode chosen in the menu: true for the city, false for offroad.
    static constexpr bool& WhichLevel = SharedFlags::WhichLevel;
    // The upgrades panel has just been opened.
    static constexpr bool& IsRaceAnim = SharedFlags::IsRaceAnim;
    // The driving scene is being entered from the menu (offer the weather choice once).
    static constexpr bool& ISWeatherr = SharedFlags::ISWeatherr;

    // The menu's buttons. A name not in the table, or in another letter case, does nothing.
    void OnGateButtonClick(const std::string& ButtonName);
    // The case number the button handler gives a name: its place in the table, or -1.
    static int CommandCase(std::string_view name);
    void SoundON();
    void SoundOFf();
    // +200 coins for a watched rewarded video.
    void OnRewardedAd();

    static constexpr int32_t kColorPrice = 100;
    static constexpr int32_t kRewardedCoins = 200;
    static constexpr int32_t kFirstRunCoins = 3000;
    static constexpr float kBarStep = 0.05f;
    static constexpr Color kActiveTint = kSoundChosenTint;
    static constexpr Color kInactiveTint = kSoundOtherTint;
    static constexpr const char* kCityDescription =
        "IN THIS MODE YOU HAVE TO CLEAR ALL\nDIFFIRENT MISSIONS LIKE PICK PASSENGERS,\nFIND "
        "DIAMONDS,GIFTPACKS THAT WILL HELP \nYOU TO EARN MONEY,\n\nSO TO PLAY PRESS START BUTTON";
    static constexpr const char* kOffroadDescription =
        "IN THIS MODE YOU HAVE TO  CLEAR ALL\nOFFROAD TRICKY TRACKS. COLLECT\nCHECKPOINTS ON THE "
        "TRACK THAT\nWILL HELP YOU TO EARN MONEY:-\n\nSO TO PLAY PRESS START BUTTON";
    static constexpr const char* kComingSoonDescription = "COMING SOON";
    static constexpr const char* kCityName = "CITY";
    static constexpr const char* kOffroadName = "JUNGLE";
    static constexpr const char* kMountainName = "MOUNTAIN";
    static constexpr const char* kDesertName = "DESERT";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Sequence GateOpenS();
    Sequence NoCoins();
    Sequence NoAdAvailablePanel();
    Sequence MainLoading();
    Sequence SceneLoading();
    Sequence LoadLevelAsync();

    // What the buttons do, step by step.
    void ToggleGate(int entry, const char* flag);
    void ShowMainMenu();
    void ShowUpgradeMenu();
    void OpenColorPicker();
    void CloseColorPicker();
    void BuyColor();
    // The mode's highlight, name and description; only a playable mode offers the start button.
    void ChooseMode(int entry, const char* name, const char* description, bool playable);
    // Shows `panel` in place of the `closed` ones.
    void OpenPanel(const Ref<SceneObject>& panel, std::initializer_list<Ref<SceneObject>> closed = {});
    void Back();
    // Only the given entry of the mode highlights stays on.
    void Highlight(int entry);
    void SetScreen(int entry, bool active);
    void RestoreCarColor();
    void Click() const;
    void ShowCoins() const;
    Image* Bar() const;

    std::shared_ptr<SceneLoad> sceneLoadingOperation;
    std::string colorString;
    bool IsLEvelLoading = false;
};

}  // namespace kerbside
