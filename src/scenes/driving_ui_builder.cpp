/*
 * Builds the driving scene's whole interface under one canvas and hands back the few objects that
 * the scene must wire by hand. BuildDrivingUi passes one DrivingUi through the builders below;
 * each fills in its own members, and later ones read what earlier ones left there. Objects not
 * handed back are found by name, and buttons reach their behaviours through method and command
 * strings, so renaming an object or command here breaks a link without a compile error. Creation
 * order on the canvas is drawing order. Windows start hidden, and a PanelLock made at the end ties
 * the driving controls to them.
 */
#include "scenes/driving_ui_builder.h"

#include <string>

#include "mission/back_on_road.h"
#include "mission/mission_board.h"
#include "mission/play_handler.h"
#include "mission/score_collector.h"
#include "platform/engine/animator.h"
#include "platform/engine/steering_buttons.h"
#include "scenes/coin_spin.h"
#include "scenes/mode_hint.h"
#include "scenes/panel_lock.h"
#include "scenes/save_notice.h"
#include "scenes/ui_factory.h"
#include "settings/controls_card.h"
#include "settings/settings_panel.h"
#include "world/focus_pause.h"
#include "world/run_button.h"
#include "world/steering_anim_controller.h"

namespace kerbside {

namespace {

using namespace theme;

// Shared by the hint and the mission badges, so that a badge covers the hint exactly.
constexpr float kHintWidth = 520;

// A modal window, hidden until a behaviour shows it.
ModalWindow MakeWindow(Engine& engine, SceneObject& canvas, std::string name, float width, float height,
                       std::string title, Color titleColor = kText) {
    // The window comes in two parts: callers put labels and buttons into box, and hand out root as
    // the object to show and hide.
    ModalWindow window = MakeModalWindow(engine, canvas, std::move(name), width, height, std::move(title), titleColor);
    window.root->SetActive(false);
    return window;
}

// A coloured box with a line of text on it.
Text& Plate(Engine& engine, SceneObject& parent, std::string name, std::string text, const UiRect& rect,
            Color color, float fontSize, Color textColor = {1, 1, 1, 1}) {
    // The text goes on the box's own object, not on a child, so Owner() of the returned label is
    // the whole plate. Callers count on this when they hide a plate or add components to it.
    auto& label = MakeBox(engine, &parent, std::move(name), rect, color).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = textColor;
    return label;
}

// A short message near the middle of the screen, built hidden. The caller may drop the returned
// reference, since a notice can also be found by its name.
SceneObject& MakeNotice(Engine& engine, SceneObject& canvas, std::string name, std::string text,
                        Color color) {
    // Under the panels' windows and above the dashboard, so it never hides what it is about.
    SceneObject& notice = Plate(engine, canvas, std::move(name), std::move(text),
                                {0.5f, 0.5f, 0, -214, 460, 46}, kNotice, kNoticeFont, color)
                              .Owner();
    notice.SetActive(false);
    return notice;
}

// The pad's Y button, as the desktop driver names pad buttons among the keys.
constexpr const char* kResetPadButton = "Pad Y";

// A button that calls OnWhichMission on its target with the command as argument. The method sees
// the string and not the button: OK on the complete window and OK on the fail window both send
// "Ok", so what tells them apart has to come from the mission's state. A command must match the
// receiver's spelling to the letter.
PanelButton Mission(std::string name, UiRect rect, std::string label, const char* command) {
    return {std::move(name), rect, std::move(label), "OnWhichMission", command};
}

// The same for OnPlaySceneButtonClick: RESTART on the track window and on the pause window send
// one and the same "OnRestart". Commands such as "OnNextLeve" are part of the contract as spelled,
// so change them at both ends or not at all.
PanelButton Play(std::string name, UiRect rect, std::string label, const char* command) {
    return {std::move(name), rect, std::move(label), "OnPlaySceneButtonClick", command};
}

// A mission kind's title in that kind's colour, hidden until the kind is offered or running. It
// takes the hint's rectangle and must be created after the hint to be drawn over it.
SceneObject& KindBadge(Engine& engine, SceneObject& canvas, std::string name, std::string text, Color color) {
    SceneObject& badge = Plate(engine, canvas, std::move(name), std::move(text),
                               FromTop(0, 58, kHintWidth, 40), color, 22, kDarkText)
                             .Owner();
    badge.SetActive(false);
    return badge;
}

// Builds what stays on the screen during a drive, and sets ui.money, ui.drivingControls and
// ui.steering. Timer, progress box, low fuel sign, badges and coin notices are made here too but
// start hidden.
void BuildHud(Engine& engine, SceneObject& canvas, const DrivingUiTargets& targets, DrivingUi& ui) {
    const auto& kinds = targets.kinds;

    // Starts with no text; the ModeHint on the same object goes with this label.
    SceneObject& hint =
        Plate(engine, canvas, "Checkpoint", "", FromTop(0, 58, kHintWidth, 40), kHud, 20).Owner();
    hint.AddComponent<ModeHint>();

    // One kind is offered or running at a time; its badge covers the hint, which stays up while
    // a mission is only offered.
    KindBadge(engine, canvas, "Gift", "GIFT PACK MISSION", kinds[0].color);
    KindBadge(engine, canvas, "Diamond", "DIAMOND MISSION", kinds[1].color);
    KindBadge(engine, canvas, "Passenger", "PASSENGER MISSION", kinds[2].color);

    SceneObject& timer = MakeBox(engine, &canvas, "TimerBox", FromTop(0, 102, 170, 54), kHud);
    // The colon belongs to the minutes label, so the two labels side by side read as one clock,
    // 00:00.
    MakeLabel(engine, &timer, "MinText", "00:", {0.5f, 0.5f, -24, 0, 64, 54}, 36);
    MakeLabel(engine, &timer, "SecText", "00", {0.5f, 0.5f, 26, 0, 52, 54}, 36);
    timer.SetActive(false);

    // The box is what gets hidden, and the label inside goes with it. Box and label have separate
    // names because one is switched and the other written to.
    SceneObject& progress = MakeBox(engine, &canvas, "RemaningCheckPoints", FromTop(0, 162, 240, 42), kHud);
    MakeLabel(engine, &progress, "TotalMissionsObject", "", {0.5f, 0.5f, 0, 0, 240, 42}, 26);
    progress.SetActive(false);

    SceneObject& gauge = MakeBox(engine, &canvas, "FuelGauge", {0, 1, 84, -22, 250, 44}, kHud);
    MakeLabel(engine, &gauge, "FuelLabel", "FUEL", {0, 0.5f, 8, 0, 60, 44}, 18, kMuted);
    MakeBox(engine, &gauge, "FuelFrame", {0, 0.5f, 70, 0, 168, 18}, {0.02f, 0.02f, 0.03f, 0.9f});
    // The bar has the frame's own rectangle and is made after it, so the dark frame shows through
    // wherever the bar is not filled. A fill of 1 is a full tank.
    Paint(MakeUiObject(engine, &gauge, "SliderImage", {0, 0.5f, 70, 0, 168, 18}), {0.35f, 0.85f, 0.3f, 1})
        .SetFill(1);

    SceneObject& alarm = Plate(engine, canvas, "RefillAlarm", "LOW FUEL", {0, 1, 84, -72, 250, 36},
                               {0.78f, 0.12f, 0.1f, 0.92f}, 22)
                             .Owner();
    // The looping siren sits on the sign's own object, so a single object carries both the sight
    // and the sound of the alarm.
    auto& siren = alarm.AddComponent<AudioSource>();
    siren.clip = "alarm";
    siren.loop = true;
    alarm.SetActive(false);

    // The wallet sits above the minimap, as wide as it.
    SceneObject& wallet = MakeBox(engine, &canvas, "Wallet", {1, 1, -16, -28, 220, 48}, kHud);
    SceneObject& coin = MakeBox(engine, &wallet, "CoinImage", {0, 0.5f, 28, 0, 34, 34}, kGold);
    auto& coinLayout = *coin.GetComponent<RectLayout>();
    coinLayout.pivotX = coinLayout.pivotY = 0.5f;  // spins about its centre
    // The parameter is set at once, so the animator starts with a known value: not spinning for a
    // coin.
    coin.AddComponent<Animator>().SetBool("IsCoin", false);
    coin.AddComponent<CoinSpin>();
    // A child of the coin, so the mark turns with it.
    auto& coinMark = engine.CreateObject("Text", &coin).AddComponent<Text>();
    coinMark.text = "$";
    coinMark.fontSize = 22;
    coinMark.color = kDarkText;
    ui.money = &MakeLabel(engine, &wallet, "MoneyText", "0", {0, 0.5f, 52, 0, 162, 48}, 32);

    // Both notices use one place to the left of the wallet, so they are meant to be seen one at a
    // time. The wallet takes 16 + 220 = 236 from the right edge, and the offset of 244 leaves 8
    // between them.
    auto coinNotice = [&](const char* name, const char* text, Color color) {
        Text& notice = MakeLabel(engine, &canvas, name, text, {1, 1, -244, -28, 110, 48}, 32, color);
        notice.Owner().SetActive(false);
    };
    coinNotice("RewardText", "+100", kGain);
    coinNotice("RewardTextMinus", "-30", kLoss);

    // Groups the controls that must not answer while a panel is up. A new driving button belongs
    // under this object, as the PanelLock is put on it at the end of BuildDrivingUi.
    SceneObject& controls = engine.CreateObject("DrivingControls", &canvas);
    // Escape pauses here and resumes in the pause window. The lock on the driving controls keeps
    // one press from meaning both.
    MakeFacedButton(engine, &controls, targets.play, Play("PauseButton", {0, 1, 16, -16, 56, 56}, "II", "OnPause"),
              kPlain, "Escape", 28)
        .Owner()
        .AddComponent<FocusPause>();
    MakeFacedButton(engine, &controls, targets.missions,
              Mission("HeadLightButton", {1, 0, -24, 190, 104, 48}, "LIGHTS", "OnHeadLightClick"), kPlain,
              "L", 20);
    // Calls ResetCar on its target directly, with an empty argument, instead of going through a
    // command string like its neighbours.
    Button& reset =
        MakeFacedButton(engine, &controls, targets.backOnRoad,
                  {"ResetButton", {1, 0, -24, 250, 104, 48}, "RESET", "ResetCar", {}}, kPlain, "R", 20);
    // The button's own key is already taken by R, so the pad's button comes in through a second
    // component on the same object.
    reset.Owner().AddComponent<RunButton>().keyPress = kResetPadButton;
    ui.drivingControls = &controls;

    // The driver's on-screen steering buttons report their holds here, to the steering look.
    SceneObject& steering = engine.CreateObject("SteeringButtons", &controls);
    // Both sides start released, which matches no finger on either button.
    auto& animator = steering.AddComponent<Animator>();
    animator.SetBool("Left", false);
    animator.SetBool("Right", false);
    auto& look = steering.AddComponent<SteeringAnimController>();
    auto& holds = steering.AddComponent<SteeringButtons>();
    // Each side needs its down and its up bound: with the up missing, the look would be told of a
    // press and not of its end. The method names are looked up as text, capital UP included.
    holds.leftDown = {&look, "PointerDownLeft", {}};
    holds.leftUp = {&look, "PointerUPLeft", {}};
    holds.rightDown = {&look, "PointerDownRight", {}};
    holds.rightUp = {&look, "PointerUPRight", {}};
    ui.steering = &holds;
}

// Builds the five windows whose buttons go to the ScoreCollector: weather, offer, complete, fail
// and petrol. Labels made with an empty text are filled in later, found by name or, for the
// summary, through ui.missionSummary.
void BuildMissionPanels(Engine& engine, SceneObject& canvas, const DrivingUiTargets& targets, DrivingUi& ui) {
    ScoreCollector& missions = targets.missions;

    ModalWindow weather = MakeWindow(engine, canvas, "WeatherPanel", 560, 268, "CHOOSE THE WEATHER");
    MakeLabel(engine, weather.box, "Subtitle", "For this drive, or let it change by itself",
              FromTop(0, 72, 520, 32), kSubtitleFont, kMuted);
    // The command and not the label decides what happens: CLEAR SKY sends "NotInterested", so a
    // new label leaves the behaviour as it was.
    MakeRows(engine, *weather.box, missions,
             {{Mission("RainButton", FromTop(-130, 120, 240, 56), "RAIN", "Rain")},
              {Mission("SnowButton", FromTop(130, 120, 240, 56), "SNOW", "Snow")},
              {Mission("AutoButton", FromTop(-130, 188, 240, 56), "CHANGING", "Auto")},
              {Mission("ClearButton", FromTop(130, 188, 240, 56), "CLEAR SKY", "NotInterested")}});
    ui.weather = weather.root;

    ModalWindow offer = MakeWindow(engine, canvas, "MissionDiscriptionMenu", 560, 356, "NEW MISSION");
    // Room for several lines: the text runs from 76 to 256 and the buttons start at 276, so a
    // longer description needs a taller window and lower buttons.
    MakeLabel(engine, offer.box, "TotalMissionsObjectDiscription", "", FromTop(0, 76, 520, 180), 22);
    MakeRows(engine, *offer.box, missions,
             {{Mission("AcceptButton", FromTop(-135, 276, 240, 56), "ACCEPT", "OnMissionAccept"), kGo, "Return"},
              {Mission("DeclineButton", FromTop(135, 276, 240, 56), "NO THANKS", "OnNoMissionClick"), kStop}});
    ui.offer = offer.root;

    ModalWindow complete = MakeWindow(engine, canvas, "CompleteScreen", 560, 268, "MISSION COMPLETE", kGain);
    MakeLabel(engine, complete.box, "CashRewarded", "", FromTop(0, 84, 520, 50), 30, kGold);
    // Under the reward: what else the mission cost, written by the mission summary.
    ui.missionSummary =
        &MakeLabel(engine, complete.box, "MissionSummary", "", FromTop(0, 136, 520, 26), kSmallFont, kMuted);
    MakeRows(engine, *complete.box, missions,
             {{Mission("OkButton", FromTop(-135, 188, 240, 56), "OK", "Ok"), kGo, "Return"},
              {Mission("RestartButton", FromTop(135, 188, 240, 56), "RESTART", "Restart")}});
    ui.complete = complete.root;

    ModalWindow fail = MakeWindow(engine, canvas, "MissionFailScreen", 560, 248, "MISSION FAILED", kLoss);
    // MakeRows gives the buttons back in the order of the rows, which is used below to pick out
    // the advert button. The +100 in its label is plain text; the command carries no amount, so a
    // change of the reward must be made here as well.
    const std::vector<Button*> failButtons = MakeRows(
        engine, *fail.box, missions,
        {{Mission("WatchAdButton", FromTop(0, 84, 420, 60), "+100 SECONDS - WATCH AD", "RewardedAd"), kAdvert},
         {Mission("OkButton", FromTop(-135, 168, 240, 56), "OK", "Ok"), kPlain, "Return"},
         {Mission("RestartButton", FromTop(135, 168, 240, 56), "RESTART", "Restart")}});
    // Index 0 is the advert button because its row comes first. Putting another row before it
    // would hand out the wrong object.
    ui.watchAdButton = &failButtons[0]->Owner();
    ui.fail = fail.root;

    // Taken from the ScoreCollector's constant, so that the two texts below quote the same price
    // and follow it when it changes.
    const std::string price = std::to_string(ScoreCollector::kPetrolPrice);
    ModalWindow petrol = MakeWindow(engine, canvas, "PetrolScreen", 600, 354, "PETROL STATION");
    MakeLabel(engine, petrol.box, "Offer", "A full tank for " + price + " coins, or one for watching an advert",
              FromTop(0, 72, 540, 56), kSubtitleFont, kMuted);
    MakeRows(engine, *petrol.box, missions,
             {{Mission("BuyPetrolButton", FromTop(0, 140, 440, 56), "BUY PETROL - " + price + " COINS",
                       "OnBuyPetrol"),
               kGo},
              {Mission("WatchAdButton", FromTop(0, 208, 440, 56), "WATCH AD FOR PETROL", "WatchAdForPetrol"),
               kAdvert},
              {Mission("CloseButton", FromTop(0, 282, kCloseButtonWidth, kCloseButtonHeight), "CLOSE",
                       "OnPetrolClose")}});
    ui.petrol = petrol.root;
}

// Words the line under a mission card. A count of 0 or less gives "No start point in this city", 1
// gives the singular sentence, and 3 gives "Starts at any of the 3 rings of this colour, marked on
// the map".
std::string WhereItStarts(int startPoints) {
    if (startPoints <= 0) return "No start point in this city";
    if (startPoints == 1) return "Starts at the ring of this colour, marked on the map";
    return "Starts at any of the " + std::to_string(startPoints) + " rings of this colour, marked on the map";
}

// Builds one window with a card for each mission kind. The start points are turned into text here
// and now, so targets.kinds must hold the final counts before the interface is built.
void BuildMissionBoard(Engine& engine, SceneObject& canvas, const DrivingUiTargets& targets, DrivingUi& ui) {
    ModalWindow board = MakeWindow(engine, canvas, "MissionList", 880, 496, "MISSION BOARD");
    MakeLabel(engine, board.box, "Subtitle", "The next mission of each kind", FromTop(0, 68, 820, 28), 20,
          kMuted);
    // These three arrays and targets.kinds are read with one index, so they must keep the same
    // order: gift pack, diamond, passenger.
    const char* headings[] = {"GIFT PACKS", "DIAMONDS", "PASSENGERS"};
    const char* cardNames[] = {"GiftPackCard", "DiamondCard", "PassengerCard"};
    const char* nextNames[] = {"GiftPackNext", "DiamondNext", "PassengerNext"};
    for (int k = 0; k < 3; ++k) {
        const MissionKindLook& look = targets.kinds[size_t(k)];
        // Cards stand at -290, 0 and 290 for k = 0, 1, 2. At 260 wide they leave gaps of 30 and
        // reach from -420 to 420, inside the window's 880.
        SceneObject& card =
            MakeBox(engine, board.box, cardNames[k], FromTop(290.0f * float(k - 1), 108, 260, 300), kCard);
        MakeBox(engine, &card, "Stripe", FromTop(0, 0, 260, 8), look.color);
        MakeLabel(engine, &card, "Heading", headings[k], FromTop(0, 18, 240, 36), 26, look.color);
        // Empty until the board writes the next mission into it. The name differs from card to
        // card so that each label can be found, while Stripe, Heading and Where repeat.
        MakeLabel(engine, &card, nextNames[k], "", FromTop(0, 62, 236, 150), 20);
        MakeLabel(engine, &card, "Where", WhereItStarts(look.startPoints), FromTop(0, 222, 236, 66), 16, kMuted);
    }
    MakeFacedButton(engine, board.box, targets.board,
              PanelButton{"CloseButton", FromTop(0, 424, 200, 48), "CLOSE", "Close", {}}, kPlain, "Return");
    ui.missionList = board.root;
}

// Builds the track complete, pause and settings windows, bound to the PlayHandler. It also leaves
// ui.pauseBox and ui.settingsBox for BuildPlayerSettings, which adds one more button to each.
void BuildPlayPanels(Engine& engine, SceneObject& canvas, const DrivingUiTargets& targets, DrivingUi& ui) {
    PlayHandler& play = targets.play;

    ModalWindow track = MakeWindow(engine, canvas, "LevelCompleteScreen", 560, 280, "TRACK COMPLETE", kGain);
    MakeLabel(engine, track.box, "Subtitle", "On to the next track?", FromTop(0, 72, 520, 32), kSubtitleFont,
              kMuted);
    MakeRows(engine, *track.box, play,
             {{Play("NextLevelButton", FromTop(0, 120, 300, 60), "NEXT TRACK", "OnNextLeve"), kGo},
              {Play("RestartButton", FromTop(-135, 200, 240, 56), "RESTART", "OnRestart")},
              {Play("HomeButton", FromTop(135, 200, 240, 56), "HOME", "OnHome")}});
    ui.levelComplete = track.root;

    ModalWindow pause = MakeWindow(engine, canvas, "PausePanel", 460, 432, "PAUSED");
    // Rows are 68 apart, at 80, 148, 216 and 284. The next place, 352, is left free for CONTROLS,
    // which ends at 408 in this window of 432.
    MakeRows(engine, *pause.box, play,
             {{Play("ResumeButton", FromTop(0, 80, 320, 56), "RESUME", "OnResume"), kGo, "Escape"},
              {Play("RestartButton", FromTop(0, 148, 320, 56), "RESTART", "OnRestart")},
              {Play("HomeButton", FromTop(0, 216, 320, 56), "HOME", "OnHome")},
              {Play("SettingsButton", FromTop(0, 284, 320, 56), "SETTINGS", "SettingPanel")}});
    ui.pause = pause.root;
    ui.pauseBox = pause.box;

    // Over the pause panel, which opens it, and as big, so that it covers it.
    ModalWindow settings = MakeWindow(engine, canvas, "SettingPanel", 460, 440, "SETTINGS");
    MakeLabel(engine, settings.box, "SoundLabel", "SOUND", FromTop(0, 80, 420, 30), 20, kMuted);
    // The level set-up tints the two sound buttons to show the choice; their labels stay dark on it.
    auto soundButton = [&](const char* name, float x, const char* label, const char* operation) {
        // The operation is itself the method called on the PlayHandler, with an empty argument;
        // these two do not use the shared command method.
        Button& button =
            MakeButton(engine, settings.box, play, {name, FromTop(x, 118, 170, 56), label, operation, {}});
        // The search has to take in inactive objects, because MakeWindow has already hidden the
        // window this button is in.
        if (auto* text = button.Owner().GetComponentInChildren<Text>(true)) text->color = kDarkText;
        // Both buttons start in the inactive tint, so neither looks chosen until the set-up has
        // coloured them. The image is returned because that set-up needs something to tint.
        return &Paint(button.Owner(), PlayHandler::kInactiveTint);
    };
    ui.soundOn = soundButton("SoundOnButton", -95, "ON", "SoundON");
    ui.soundOff = soundButton("SoundOffButton", 95, "OFF", "SoundOFf");
    MakeFacedButton(engine, settings.box, play, Play("RateUsButton", FromTop(0, 206, 320, 56), "RATE US", "RateUs"),
              kPlain);
    MakeLabel(engine, settings.box, "MusicLabel", "MUSIC", FromTop(0, 276, 420, 30), 20, kMuted);
    MakeMusicVolume(engine, settings.box, FromTop(0, 310, 340, 36));
    // Set right of the middle to leave room for MORE at -110 in the same row; at 200 wide each,
    // the two stand 20 apart.
    MakeFacedButton(engine, settings.box, play,
              Play("CloseButton", FromTop(110, 370, 200, 48), "CLOSE", "SettingPanelClose"), kPlain);
    ui.settings = settings.root;
    ui.settingsBox = settings.box;
}

// The sounds get a root object of their own, outside the canvas. The shown ones are known by name,
// so the names must stay.
void BuildSounds(Engine& engine) {
    SceneObject& sounds = engine.CreateObject("Sounds");
    MakeClickSound(engine, &sounds);
    // These play as they are shown.
    MakeShownSound(engine, &sounds, "MusicCkPoint", "pickup");
    MakeShownSound(engine, &sounds, "GateOpenSound", "door");
}

}  // namespace

namespace {

// The text of the controls card in three lists: keyboard and mouse, pad, and on-screen buttons. It
// is text only and bound to nothing, so a key changed in BuildHud, such as L for the lights or R
// for the reset, must be changed here too.
ControlsCardLines DrivingControls() {
    return {{"W / Up: throttle", "S / Down: brake, reverse", "A D / Left Right: steer", "Space: handbrake",
             "Shift: nitro, when fitted", "L: lights", "R: back on the road", "C: bonnet view",
             "Right mouse drag: look around", "Escape: pause", "H: this card   F11: full screen"},
            {"Left stick: steer", "Right trigger: throttle", "Left trigger: brake, reverse", "A: handbrake",
             "Y: back on the road", "Right stick: look around"},
            {"Arrows: steer", "GAS and BRAKE: the pedals", "RESET: back on the road", "LIGHTS: headlights",
             "II: pause", "?: this card", "Pedals' side and size:", "SETTINGS, MORE"}};
}

// Over everything else: the player's settings, opened from the scene's settings window, and the
// controls card, from the pause window, the help button or H, and once on the first drive.
void BuildPlayerSettings(Engine& engine, SceneObject& canvas, DrivingUi& ui) {
    // Comes first, since the two buttons below are bound to the panel and the card it returns. The
    // rectangle starts at 84 from the top: the pause button ends at 16 + 56 = 72, and 12 are left
    // between.
    ui.playerSettings = BuildSettingsUi(engine, canvas, DrivingControls(), {0, 1, 16, -84, 56, 56}, true);
    MakeFacedButton(engine, ui.settingsBox, *ui.playerSettings.panel,
              {"MoreButton", FromTop(-110, 370, 200, 48), "MORE", "Open", {}}, kPlain);
    MakeFacedButton(engine, ui.pauseBox, *ui.playerSettings.card,
              {"ControlsButton", FromTop(0, 352, 320, 56), "CONTROLS", "Show", {}}, kPlain);
}

}  // namespace

// The calls also depend on each other's results: BuildPlayerSettings needs the window boxes from
// BuildPlayPanels, and the lock needs the controls from BuildHud and the panels from the builders
// after it.
DrivingUi BuildDrivingUi(Engine& engine, const DrivingUiTargets& targets) {
    DrivingUi ui;
    SceneObject& canvas = engine.CreateObject("Canvas");
    ui.canvas = &canvas;
    // In drawing order: the HUD, the panels over it, the notices over them.
    BuildHud(engine, canvas, targets, ui);
    BuildMissionPanels(engine, canvas, targets, ui);
    BuildMissionBoard(engine, canvas, targets, ui);
    BuildPlayPanels(engine, canvas, targets, ui);
    // Of the three notices this one is handed out, because it also takes part in the lock below.
    // The other two are reached by name.
    ui.adMayAppear = &MakeNotice(engine, canvas, "AdMayAppearScreen", "AD MAY APPEAR", kGold);
    MakeNotice(engine, canvas, "NotEnoughMoney", "NOT ENOUGH COINS", kLoss);
    MakeNotice(engine, canvas, "AdNotAvailablePanel", "NO AD AVAILABLE", kLoss);
    BuildSounds(engine);
    BuildPlayerSettings(engine, canvas, ui);
    // Made last on the canvas, so that it is drawn over the windows and the settings.
    SaveNotice::Build(engine, canvas);

    auto& lock = ui.drivingControls->AddComponent<PanelLock>();
    // The pointers are read here once, so each panel must exist by now; a new panel has to be
    // added to this list to lock the controls. The coin and advert shortage notices are left out,
    // so driving goes on while they show.
    for (SceneObject* panel : {ui.weather, ui.offer, ui.complete, ui.fail, ui.petrol, ui.missionList,
                               ui.levelComplete, ui.pause, ui.settings, ui.adMayAppear})
        lock.panels.emplace_back(panel);
    return ui;
}

}  // namespace kerbside
