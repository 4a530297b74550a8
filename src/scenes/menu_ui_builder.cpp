/*
 * Builds the menu's interface as a tree of objects under one canvas and ties each control to an
 * operation of the menu handler, the shop, the wallet or the links. Presses go out as an operation
 * name with an argument, while the tuning controls call wallet handlers through closures. Pointers
 * that the scene needs afterwards are gathered in the returned MenuUi, and some are written
 * straight into the wallet. Other objects are reached by name once the scene is built, so object
 * names matter as much as pointers. Creation order is drawing order, and the player's settings
 * need the settings window to exist first.
 */
#include "scenes/menu_ui_builder.h"

#include <string>
#include <vector>

#include "garage/color_picker_tester.h"
#include "garage/main_ui_manager.h"
#include "menu/main_scene_handler.h"
#include "platform/colorpicker/color_picker.h"
#include "platform/engine/animator.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/press_look.h"
#include "scenes/save_notice.h"
#include "scenes/ui_factory.h"
#include "settings/controls_card.h"
#include "settings/settings_panel.h"
#include "services/feedback_more_games_generic_share_manager.h"
#include "state/car_customizer.h"
#include "world/run_button.h"

namespace kerbside {

namespace {

using namespace theme;

// The menu's buttons carry the smaller menu font.
Button& AddButton(Engine& engine, SceneObject* parent, Component& target, const PanelButton& row, Color face,
                  std::string key = {}, float fontSize = kMenuButtonFont) {
    return MakeFacedButton(engine, parent, target, row, face, std::move(key), fontSize);
}

// Commands share one operation and differ only in the string passed to it. The compiler can't
// check that string, so it has to match the handler's spelling letter for letter, capitals
// included, as in "pRIVACY".
PanelButton Command(std::string name, UiRect rect, std::string label, const char* command) {
    return {std::move(name), rect, std::move(label), "OnGateButtonClick", command};
}

// A text that a notice shows by enabling it; its object stays active.
Text& HiddenNotice(Engine& engine, SceneObject* parent, std::string name, std::string text,
                   const UiRect& rect) {
    Text& notice = MakeLabel(engine, parent, std::move(name), std::move(text), rect, 26, kLoss);
    notice.enabled = false;
    return notice;
}

// A row of equal buttons, centred in the parent and spaced by `gap`.
float RowX(int index, int count, float width, float gap) {
    // Gives the offset of a button's middle from the middle of the row. Four buttons of 200 with
    // gaps of 16 span 848, so index 0 lies at -424 + 100 = -324 and the others follow at -108, 108
    // and 324.
    const float span = float(count) * width + float(count - 1) * gap;
    return -span / 2 + width / 2 + float(index) * (width + gap);
}

// Builds the side column and two rows for the foot of the screen. "MidPanel" and
// "DownSubMainPanel" share the same anchor and offset, so they would overlap if both were shown;
// the second therefore starts hidden.
void BuildMainPanels(Engine& engine, SceneObject& screen, const MenuUiTargets& t) {
    MainSceneHandler& menu = t.menu;

    // The side column: everything but the two big choices.
    SceneObject& main = MakeUiObject(engine, &screen, "MainPanel", {0, 1, kMargin, -kMargin, 250, 560});
    MakeLabel(engine, &main, "Title", "KERBSIDE", FromTop(0, 0, 250, 56), 40, kGold);
    struct Row {
        const char* name;
        const char* label;
        const char* command;
    };
    const Row rows[] = {{"SettingsButton", "SETTINGS", "SettingPanel"},
                        {"RateUsButton", "RATE US", "RateUs"},
                        {"PrivacyButton", "PRIVACY", "pRIVACY"},
                        {"ShareButton", "SHARE", "Share"}};
    // The title ends at 56, and each button is 50 high with a gap of 10. The four rows start at
    // 72, 132, 192 and 252, which leaves `down` at 312 for the buttons placed one by one after the
    // loop. EXIT then starts at 432 and ends at 482, inside the panel's 560.
    float down = 72;
    for (const Row& row : rows) {
        AddButton(engine, &main, menu, Command(row.name, FromTop(0, down, 250, 50), row.label, row.command),
                  kPlain);
        down += 60;
    }
    // Bound to the links behaviour and not to the menu handler, so the row is written out in full
    // instead of going through Command.
    AddButton(engine, &main, t.links,
              {"MoreGamesButton", FromTop(0, down, 250, 50), "MORE GAMES", "OpenMoreGames", {}}, kPlain);
    down += 60;
    // The 200 is plain label text, not built from a constant as the paint's price is, so a change
    // of the reward needs this string changed by hand.
    AddButton(engine, &main, menu,
              Command("RewardedCoinsButton", FromTop(0, down, 250, 50), "+200 COINS - WATCH AD", "RewrdedAd"),
              kAdvert, {}, 18);
    down += 60;
    // Back on the first screen quits, as it does on a phone.
    AddButton(engine, &main, menu, Command("ExitButton", FromTop(0, down, 250, 50), "EXIT", "OnBackClick"),
              kPlain, "Escape");

    SceneObject& mid = MakeUiObject(engine, &screen, "MidPanel", {0.5f, 0, 0, 28, 620, 76});
    AddButton(engine, &mid, menu,
              Command("GarageButton", {0, 0.5f, 0, 0, 300, 76}, "GARAGE", "OnGarageClick"), kPlain, {}, 30);
    AddButton(engine, &mid, menu, Command("PlayButton", {1, 0.5f, 0, 0, 300, 76}, "PLAY", "OnPlayModsClick"),
              kGo, {}, 30);

    SceneObject& sub = MakeUiObject(engine, &screen, "DownSubMainPanel", {0.5f, 0, 0, 28, 900, 64});
    const Row subRows[] = {{"VisualButton", "VISUAL PARTS", "OnVisualClick"},
                           {"UpgradeButton", "UPGRADES", "OnUpgradeClick"},
                           {"BackButton", "BACK", "OnBackClick"}};
    // Three buttons of 280 with gaps of 30 fill the panel's 900 exactly, at -310, 0 and 310. Index
    // 2 is the way back, so it alone gets the plain face and the Escape key; moving it in the
    // table means changing both tests.
    for (int i = 0; i < 3; ++i)
        AddButton(engine, &sub, menu,
                  Command(subRows[i].name, {0.5f, 0.5f, RowX(i, 3, 280, 30), 0, 280, 64}, subRows[i].label,
                          subRows[i].command),
                  i == 2 ? kPlain : kCard, i == 2 ? "Escape" : "", 24);
    sub.SetActive(false);
}

// A part kind: its panel's name and title, the shop operation its items call, its menu command
// and the close-up it asks of the camera.
struct PartKind {
    const char* panel;
    const char* title;
    // Start of each card's caption: "Tyre" with number 3 reads "Tyre 3".
    const char* itemName;
    // Called on the shop with the item's number, counted from 1.
    const char* select;
    const char* command;
    const char* camera;
    // Object name and caption of the button in the garage row that leads to this panel.
    const char* kindButton;
    const char* kindLabel;
};

// The order of the rows is fixed by their readers. Row k fills ui.parts[k], and the menu scene
// takes 0 as front bumpers, 1 as lights, 2 as back bumpers and 3 as tyres. Swapping two rows would
// hand the shop the buttons of the wrong kind.
const PartKind kKinds[kPartKinds] = {
    {"CarFrontBumperPanel", "FRONT BUMPERS", "Bumper", "SelectOrPurchaseHats", "FrontBumper", "FrontBumper",
     "FrontBumperButton", "FRONT BUMPER"},
    {"CarLightsPanel", "LIGHTS", "Light", "SelectOrPurchaseLight", "CarLight", "Light", "LightsButton",
     "LIGHTS"},
    {"CarBackBumperPanel", "BACK BUMPERS", "Bumper", "SelectOrPurchaseBackBumper", "CarBackBumper",
     "BackBumper", "BackBumperButton", "BACK BUMPER"},
    {"TyrePanel", "TYRES", "Tyre", "SelectOrPurchaseTyre", "Tyre", "Tyre", "TyresButton", "TYRES"},
};

// Builds the card for variant `n` of a part kind. It is put together by hand instead of through
// AddButton because its face carries a name, a state and a price as separate texts. The caller
// stores the returned button, and the press passes `n` itself to the shop.
Button& ItemButton(Engine& engine, SceneObject& strip, MainUIManager& shop, const PartKind& kind, int n,
                   float x) {
    const std::string number = std::to_string(n);
    SceneObject& item = MakeBox(engine, &strip, "Item" + number, {0.5f, 0.5f, x, 0, 160, 118}, kCard);
    auto& button = item.AddComponent<Button>();
    button.Bind(shop, kind.select, n);
    AnimatePress(button);
    // The fitted item's label lights up on a band under it, so the shop's black "SELECTED" reads.
    // Made first, so it is drawn beneath them.
    SceneObject& outline = MakeUiObject(engine, &item, "Outline", {0.5f, 0.5f, 0, 0, 160, 118});
    // The band covers 40 to 76 from the card's top, so it shows a little above and below the state
    // text, which covers 42 to 74.
    MakeBox(engine, &outline, "Fill", FromTop(0, 40, 160, 36), kGold);
    outline.SetActive(false);
    MakeLabel(engine, &item, "Name", std::string(kind.itemName) + " " + number, FromTop(0, 8, 150, 28), 20,
          kMuted);
    // The shop writes "BUY", "SELECT" or "SELECTED" here and shows the price only when not owned.
    SceneObject& select = MakeUiObject(engine, &item, "Select", FromTop(0, 42, 150, 32));
    engine.CreateObject("Label", &select).AddComponent<Text>().text = "SELECT";
    select.GetComponentInChildren<Text>(true)->fontSize = 24;
    MakeLabel(engine, &item, "Price", "", FromTop(0, 80, 150, 28), 22, kGold);
    return button;
}

// Builds the garage's row of buttons, then one panel for each part kind, and fills ui.parts with
// the item buttons. The row and the panels start hidden; the panels share one place on the screen,
// so they are meant to be shown one at a time.
void BuildGaragePanels(Engine& engine, SceneObject& screen, const MenuUiTargets& t, MenuUi& ui) {
    MainSceneHandler& menu = t.menu;
    MainUIManager& shop = t.shop;

    SceneObject& garage = MakeUiObject(engine, &screen, "GaragePanel", {0.5f, 0, 0, 28, 1248, 60});
    // The four part kinds plus paint, tuning and back. Seven buttons of 168 with six gaps of 12
    // make 1248, the panel's width, so another button needs a new width as well as a new count.
    constexpr int kButtons = 7;
    constexpr float kWidth = 168, kGap = 12;
    int slot = 0;
    // Each call uses up a slot, so it must be called once for each button and in the order they
    // stand from left to right. The first gives x = -540 and each later one lies 180 further
    // right.
    auto slotRect = [&] { return UiRect{0.5f, 0.5f, RowX(slot++, kButtons, kWidth, kGap), 0, kWidth, 60}; };
    for (const PartKind& kind : kKinds) {
        // The panel opens and the camera closes in on the part, in one press.
        Button& button =
            AddButton(engine, &garage, menu,
                      Command(kind.kindButton, slotRect(), kind.kindLabel, kind.command), kCard, {}, 20);
        button.Bind(shop, "CamHandling", kind.camera);
    }
    AddButton(engine, &garage, menu, Command("ColorChangeButton", slotRect(), "PAINT", "ColorChangeButton"),
              kCard, {}, 20);
    // "TuningMenu" only hides the car; "UpgradeMenu" swaps the menu for the tuning screens, and
    // the car's customization mode fills their controls.
    Button& tuning = AddButton(engine, &garage, menu,
                               Command("TuningButton", slotRect(), "TUNING", "TuningMenu"), kCard, {}, 20);
    tuning.Bind(menu, "OnGateButtonClick", "UpgradeMenu");
    // Undone by the tuning bar's back button, which passes false to the same operation. A new way
    // into or out of the tuning screens has to make the matching call.
    tuning.Bind(t.wallet, "SetCustomizationMode", true);
    AddButton(engine, &garage, menu, Command("BackButton", slotRect(), "BACK", "OnBackClick"), kPlain,
              "Escape", 20);
    garage.SetActive(false);

    for (int k = 0; k < kPartKinds; ++k) {
        const PartKind& kind = kKinds[k];
        SceneObject& panel = MakeBox(engine, &screen, kind.panel, {0.5f, 0, 0, kMargin, 1248, 190}, kHud);
        MakeLabel(engine, &panel, "Title", kind.title, {0, 1, 24, -8, 400, 44}, 30);
        // Goes to the shop and not to the menu handler: the operation that took the camera to the
        // part also takes it back, with "Back" in place of a part's name.
        AddButton(engine, &panel, shop,
                  {"BackButton", {1, 1, -16, -10, 160, 44}, "BACK", "CamHandling", "Back"}, kPlain, "Escape",
                  20);
        SceneObject& strip = MakeUiObject(engine, &panel, "Items", {0.5f, 0, 0, 12, 1220, 118});
        // Items count from 1 in their names and in what the shop receives, but from 0 in ui.parts,
        // hence the n - 1. A card and its gap take 174, so the strip's 1220 has room for seven
        // cards (1204) but not for eight (1378).
        for (int n = 1; n <= kCarPartVariants; ++n)
            ui.parts[size_t(k)].items[size_t(n - 1)] =
                &ItemButton(engine, strip, shop, kind, n, RowX(n - 1, kCarPartVariants, 160, 14));
        panel.SetActive(false);
    }
    // Placed on the screen and not in a part panel, so one notice serves the four kinds and does
    // not go away with whichever panel is hidden.
    HiddenNotice(engine, &screen, "NotEnoughMoneyText", "NOT ENOUGH COINS FOR THIS PART",
                 {0.5f, 0, 0, 220, 560, 40});
}

// One performance upgrade choice: its button (with the "IsPress" animator) and, when levelled, its
// level text, which it gives.
Text* Choice(Engine& engine, SceneObject& panel, CarCustomizer& wallet, const char* name, const char* label,
             float down, bool levelled) {
    // `name` does four jobs: with "Row" added it names this holder, alone it names the button and
    // is the argument of UpgradeAnimHandler, and with "Level" added it names the level text.
    // Renaming a choice therefore changes what the wallet is told, not just the object.
    SceneObject& row = MakeUiObject(engine, &panel, std::string(name) + "Row", FromTop(0, down, 388, 60));
    Button& button =
        AddButton(engine, &row, wallet, {name, {0, 0.5f, 0, 0, 250, 60}, label, "UpgradeAnimHandler", name},
                  kCard, {}, 22);
    SceneObject& object = button.Owner();
    // The animator must already be on the button that AddButton returns, since it is used at once
    // without a test. The bool starts cleared so the choice looks unpressed, and PressLook is
    // given the same flag name, so the two strings must change together.
    object.GetComponent<Animator>()->SetBool("IsPress", false);
    object.AddComponent<PressLook>().flag = "IsPress";
    // Nitro has no levels, so its row ends with the button. The null is for the caller to ignore
    // or test.
    if (!levelled) return nullptr;
    SceneObject& box = MakeBox(engine, &row, "Level", {1, 0.5f, 0, 0, 126, 60}, kCard);
    MakeLabel(engine, &box, "Caption", "LEVEL", FromTop(0, 4, 120, 20), 16, kMuted);
    return &MakeLabel(engine, &box, std::string(name) + "Level", "1", FromTop(0, 24, 120, 32), 26);
}

void BuildUpgradesPanel(Engine& engine, SceneObject& screen, const MenuUiTargets& t, MenuUi& ui) {
    CarCustomizer& wallet = t.wallet;
    SceneObject& panel = MakeBox(engine, &screen, "UpgradesPanel", {0, 1, kMargin, -kMargin, 420, 600}, kHud);
    MakeLabel(engine, &panel, "Title", "UPGRADES", FromTop(0, 12, 388, 44), 32);
    // The menu scene passes these three texts to the wallet as one list in the order race, brake,
    // engine. The rows are 60 high and start 70 apart; nitro takes the fourth place and adds
    // nothing to the list.
    ui.raceLevel = Choice(engine, panel, wallet, "RaceButton", "TOP SPEED", 68, true);
    ui.brakeLevel = Choice(engine, panel, wallet, "BrakeButton", "BRAKES", 138, true);
    ui.engineLevel = Choice(engine, panel, wallet, "EngineButton", "ENGINE", 208, true);
    Choice(engine, panel, wallet, "NosButton", "NITRO", 278, false);

    MakeLabel(engine, &panel, "PriceCaption", "PRICE", FromTop(-100, 354, 180, 30), 20, kMuted);
    MakeLabel(engine, &panel, "TotalPurchasePrice", "500", FromTop(-100, 384, 180, 40), 30, kGold);
    // The spelling "UpgradeButtn" keeps this object apart from "UpgradeButton" on the first
    // screen, which leads to this panel. Giving both the same name would make a lookup by name
    // ambiguous.
    Button& buy =
        AddButton(engine, &panel, wallet,
                  {"UpgradeButtn", FromTop(90, 356, 200, 64), "BUY", "OnUpGradesClick", {}}, kGo, {}, 26);
    // Same arrangement as the choices above, but under a flag of its own, "IsClick", so the buy
    // button's look is driven apart from theirs.
    buy.Owner().GetComponent<Animator>()->SetBool("IsClick", false);
    buy.Owner().AddComponent<PressLook>().flag = "IsClick";
    ui.upgradeButton = &buy;
    // Kept as a pointer because the paint's notice, made in BuildMenuUi, carries the same object
    // name and a search by name could not tell them apart.
    ui.upgradeNoMoney =
        &HiddenNotice(engine, &panel, "NoMoneyText", "NOT ENOUGH COINS", FromTop(0, 444, 388, 40));
    AddButton(engine, &panel, t.menu, Command("BackButton", FromTop(0, 520, 200, 56), "BACK", "OnBackClick"),
              kPlain, "Escape");
    panel.SetActive(false);
}

void BuildModsPanel(Engine& engine, SceneObject& screen, const MenuUiTargets& t, MenuUi& ui) {
    MainSceneHandler& menu = t.menu;
    // Contents go into the window's box, while showing and hiding is done on its root, which takes
    // the box along.
    const ModalWindow window = MakeModalWindow(engine, screen, "ModsPanel", 900, 580, "CHOOSE A MODE", kText, 16);
    SceneObject& root = *window.root;
    SceneObject& box = *window.box;
    struct Mode {
        const char* name;
        const char* label;
        const char* command;
        Color face;
    };
    // The index of a mode is also its index in ui.modeHighlights, which the menu scene hands on in
    // this order, so the rows can't be reordered here alone.
    const Mode modes[4] = {{"CityButton", "CITY", "OnPlayCityButton", kGo},
                           {"OffroadButton", "OFFROAD", "OnPlayOffRoadButton", kGo},
                           {"MountainButton", "MOUNTAIN\nCOMING SOON", "ComingSoon", kPlain},
                           {"DesertButton", "DESERT\nCOMING SOON", "ComingSoon2", kPlain}};
    for (int i = 0; i < 4; ++i) {
        const float x = RowX(i, 4, 200, 16);
        // The mark sits under the button, so the chosen mode reads at a glance.
        SceneObject& mark =
            MakeBox(engine, &box, std::string("HighLight") + modes[i].name, FromTop(x, 72, 212, 122), kGold);
        mark.SetActive(false);
        ui.modeHighlights[size_t(i)] = &mark;
        // The first two labels are one short line and take the larger font; the last two run over
        // two lines and need the smaller one.
        AddButton(engine, &box, menu,
                  Command(modes[i].name, FromTop(x, 78, 200, 110), modes[i].label, modes[i].command),
                  modes[i].face, {}, i < 2 ? 28 : 20);
    }
    MakeLabel(engine, &box, "WhichMissionText", "", FromTop(0, 208, 860, 44), 34, kGold);
    MakeLabel(engine, &box, "ModDiscriptionText", "PICK WHERE TO DRIVE", FromTop(0, 256, 860, 200), 22);
    AddButton(engine, &box, menu, Command("BackButton", {0, 0, 24, 20, 200, 60}, "BACK", "OnBackClick"),
              kPlain, "Escape");
    Button& start = AddButton(engine, &box, menu,
                              Command("STARTBUTTON", {1, 0, -24, 20, 240, 60}, "START", "StartMisions"), kGo,
                              "Return", 28);
    // Switched off by itself and not just with the window, so opening the window does not bring up
    // START. It has to be activated separately.
    start.Owner().SetActive(false);
    root.SetActive(false);
}

void BuildSettings(Engine& engine, SceneObject& screen, const MenuUiTargets& t, MenuUi& ui) {
    MainSceneHandler& menu = t.menu;
    const ModalWindow window = MakeModalWindow(engine, screen, "SettingPanel", 460, 380, "SETTINGS");
    SceneObject& root = *window.root;
    SceneObject& box = *window.box;
    MakeLabel(engine, &box, "SoundLabel", "SOUND", FromTop(0, 80, 420, 30), 20, kMuted);
    // The menu tints the two buttons to show the choice; their labels stay dark on it.
    auto soundButton = [&](const char* name, float x, const char* label, const char* operation) {
        // Made with MakeButton and not AddButton, because the face colour here is a state and not
        // a fixed style. Paint gives the face back, and its address is what the handler later
        // tints. Both start in the inactive tint, so neither looks chosen until the handler
        // colours one.
        Button& button =
            MakeButton(engine, &box, menu, {name, FromTop(x, 118, 170, 56), label, operation, {}});
        if (auto* text = button.Owner().GetComponentInChildren<Text>(true)) text->color = kDarkText;
        return &Paint(button.Owner(), MainSceneHandler::kInactiveTint);
    };
    // At -95 and 95 with a width of 170, the two buttons leave a gap of 20 between them.
    ui.soundOn = soundButton("SoundOnButton", -95, "ON", "SoundON");
    ui.soundOff = soundButton("SoundOffButton", 95, "OFF", "SoundOFf");
    MakeLabel(engine, &box, "MusicLabel", "MUSIC", FromTop(0, 196, 420, 30), 20, kMuted);
    MakeMusicVolume(engine, &box, FromTop(0, 232, 340, 36));
    // No key of its own: Escape presses the first screen's back, which closes this first.
    AddButton(engine, &box, menu, Command("CloseButton", FromTop(110, 300, 200, 52), "CLOSE", "OnBackClick"),
              kPlain);
    root.SetActive(false);
    // Kept so that BuildPlayerSettings can add its MORE button later. CLOSE was set right of the
    // middle, at 110, to leave the place at -110 free for it.
    ui.settingsBox = &box;
}

// Builds the column of buttons for the car's doors, bonnet and boot. It is left active, unlike the
// panels, and ui.carButtons lets the column be switched as a whole.
void BuildCarButtons(Engine& engine, SceneObject& screen, const MenuUiTargets& t, MenuUi& ui) {
    SceneObject& column = MakeUiObject(engine, &screen, "CarButtons", {1, 1, -kMargin, -84, 160, 300});
    const char* rows[6][2] = {{"LeftFrontButton", "LEFT FRONT"},
                              {"LeftBackButton", "LEFT BACK"},
                              {"RightFrontButton", "RIGHT FRONT"},
                              {"RightBackButton", "RIGHT BACK"},
                              {"Bonut", "BONNET"},
                              {"BackBonut", "BOOT"}};
    // The first string of a row is both the object's name and the command sent, so renaming the
    // object here also changes what the handler receives. Six rows of 50 fill the column's 300.
    for (int i = 0; i < 6; ++i)
        AddButton(engine, &column, t.menu,
                  Command(rows[i][0], FromTop(0, float(i) * 50, 160, 42), rows[i][1], rows[i][0]), kHud, {},
                  18);
    ui.carButtons = &column;
}

void BuildColorScreen(Engine& engine, SceneObject& canvas, const MenuUiTargets& t, MenuUi& ui) {
    SceneObject& screen =
        MakeBox(engine, &canvas, "ColorPickerScreen", {0, 0.5f, kMargin, 0, 400, 600}, kHud);
    MakeLabel(engine, &screen, "Title", "PAINT", FromTop(0, 12, 380, 44), 34);
    // The price comes from the handler's own constant, so this line follows when that changes.
    MakeLabel(engine, &screen, "Price",
          "A NEW COLOUR COSTS " + std::to_string(MainSceneHandler::kColorPrice) + " COINS",
          FromTop(0, 58, 380, 28), 18, kMuted);
    SceneObject& pickerObject = MakeUiObject(engine, &screen, "ColorPicker", FromTop(0, 96, 360, 330));
    ui.picker = &pickerObject.AddComponent<ColorPicker>();
    // The bridge sits on the screen and the control on a child, joined by `picker`. The scene
    // needs both pointers: it sets the car's default colour on the bridge and hands the bridge to
    // the menu handler.
    auto& bridge = screen.AddComponent<ColorPickerTester>();
    bridge.picker = ui.picker;
    ui.pickerBridge = &bridge;
    AddButton(engine, &screen, t.menu,
              Command("BuyButton", FromTop(0, 444, 300, 60), "BUY COLOUR", "OnBuyColorButton"), kGo, {}, 26);
    // Closing restores the car's colour and opens no panel by itself; the second binding brings the
    // garage panel back, so the player is never left without a way on.
    AddButton(engine, &screen, t.menu,
              Command("CloseButton", FromTop(0, 522, 200, 52), "CLOSE", "OnColorPickclose"), kPlain, "Escape")
        .Bind(t.menu, "OnGateButtonClick", "OnVisualClick");
    screen.SetActive(false);
    ui.colorScreen = &screen;
}

// The tuning controls: each tells its wallet handler of a change.
template <class Arg>
auto Handler(CarCustomizer& wallet, void (CarCustomizer::*handler)(Arg)) {
    // The argument type is deduced from the handler, so one template serves sliders, fields,
    // toggles, the dropdown and the colour pickers, and a handler whose type does not suit the
    // event fails to compile. The wallet is held through a Ref and tested at each call, so a
    // change is dropped when the reference is empty.
    return [target = Ref<CarCustomizer>(&wallet), handler](Arg value) {
        if (target) (target.Get()->*handler)(value);
    };
}

// Lays out one sub-menu from top to bottom. A slider or a field takes a whole row and moves on by
// itself, a toggle moves on only from the right column, and a bare Caption does not move at all,
// so a control placed by hand after it lands on the same row. It holds references only, so the
// menu and the wallet must outlive it.
struct TuningRows {
    Engine& engine;
    SceneObject& menu;
    CarCustomizer& wallet;
    // Distance from the menu's top to the row now being filled. It counts downwards as a positive
    // number, so it is negated wherever it goes into a rect.
    float down = 16;
    static constexpr float kStep = 40, kHeight = 34;

    void Caption(const char* text) {
        MakeLabel(engine, &menu, std::string(text) + "Label", text, {0, 1, 16, -down, 220, kHeight}, 18, kMuted);
    }
    Slider* AddSlider(const char* name, const char* text, float lo, float hi,
                      void (CarCustomizer::*handler)(float)) {
        Caption(text);
        auto& slider =
            MakeUiObject(engine, &menu, name, {1, 1, -16, -down, 300, kHeight}).AddComponent<Slider>();
        // The range goes in before the value, so the value is set against the right limits. It is
        // set without notifying, and before the handler is attached, so building the screen sends
        // nothing to the wallet and leaves the car's setup alone.
        slider.minValue = lo;
        slider.maxValue = hi;
        slider.SetValueWithoutNotify(lo);
        slider.onValueChanged.push_back(Handler(wallet, handler));
        down += kStep;
        return &slider;
    }
    InputField* AddField(const char* name, const char* text,
                         void (CarCustomizer::*handler)(const std::string&)) {
        Caption(text);
        auto& field =
            MakeUiObject(engine, &menu, name, {1, 1, -16, -down, 300, kHeight}).AddComponent<InputField>();
        // Attached to the end of editing and not to each change, so a half-typed number such as
        // the "2" of "220" does not reach the car.
        field.onEndEdit.push_back(Handler(wallet, handler));
        down += kStep;
        return &field;
    }
    // Toggles go two to a row, each with its label beside the box.
    Toggle* AddToggle(const char* name, const char* text, int column, void (CarCustomizer::*handler)(bool)) {
        // Column 0 starts at 16 and column 1 at 280; with a width of 250 the second ends at 530,
        // inside the menu's 560.
        SceneObject& object =
            MakeUiObject(engine, &menu, name, {0, 1, 16 + 264 * float(column), -down, 250, kHeight});
        auto& toggle = object.AddComponent<Toggle>();
        MakeLabel(engine, &object, "Label", text, {0, 0.5f, kHeight + 8, 0, 250 - kHeight - 8, kHeight}, 18);
        toggle.onValueChanged.push_back(Handler(wallet, handler));
        // The row ends with the right-hand toggle, so toggles have to be added left first, then
        // right. After a lone left one `down` has not moved, and EndRow must be called before
        // anything else is placed below it.
        if (column == 1) down += kStep;
        return &toggle;
    }
    // For rows filled by hand after a bare Caption, such as the drivetrain's.
    void EndRow() { down += kStep; }
};

// Fills four sub-menus that lie over one another on the tuning screen, then a separate bar with
// their tabs. The bar comes last because its tabs point at the sub-menu objects. Screen and bar
// are separate objects under the canvas, so showing the tuning takes both.
void BuildTuning(Engine& engine, SceneObject& canvas, const MenuUiTargets& t, MenuUi& ui) {
    CarCustomizer& w = t.wallet;
    using C = CarController;

    SceneObject& screen = MakeBox(engine, &canvas, "TuningScreen", {0, 1, kMargin, -88, 560, 560}, kHud);
    auto subMenu = [&](const char* name) {
        SceneObject& menu = MakeUiObject(engine, &screen, name, {0.5f, 0.5f, 0, 0, 560, 560});
        return TuningRows{engine, menu, w};
    };

    TuningRows wheels = subMenu("WheelsMenu");
    // The package's list of changeable wheels; the handler takes the entry the value falls in.
    const VehicleRegistry* registry = engine.Services().Get<VehicleRegistry>();
    // Without a registry the count falls back to 1, which leaves a range of 0 to 0.99 and so only
    // entry 0. With five wheels the range ends at 4.99: the far right still falls in entry 4,
    // where a full 5 would lie past the end.
    const float wheelCount = registry ? float(registry->changeableWheels.size()) : 1;
    wheels.AddSlider("WheelModel", "WHEEL MODEL", 0, wheelCount - 0.01f,
                     &CarCustomizer::ChangeWheelsBySlider);
    // Controls stored in `w` are those the wallet is given a handle on, so it can set them as well
    // as hear from them. Where the returned pointer is dropped, as for the wheel model, the
    // control is wired one way only.
    w.frontCamber = wheels.AddSlider("FrontCamber", "FRONT CAMBER", -C::kMaxCamber, C::kMaxCamber,
                                     &CarCustomizer::SetFrontCambersBySlider);
    w.rearCamber = wheels.AddSlider("RearCamber", "REAR CAMBER", -C::kMaxCamber, C::kMaxCamber,
                                    &CarCustomizer::SetRearCambersBySlider);
    w.frontSuspensionDistances =
        wheels.AddSlider("FrontSuspensionDistance", "FRONT TRAVEL", C::kMinSuspensionDistance,
                         C::kMaxSuspensionDistance, &CarCustomizer::SetFrontSuspensionDistancesBySlider);
    w.rearSuspensionDistances =
        wheels.AddSlider("RearSuspensionDistance", "REAR TRAVEL", C::kMinSuspensionDistance,
                         C::kMaxSuspensionDistance, &CarCustomizer::SetRearSuspensionDistancesBySlider);
    // The car's controls do not mirror the ride height: these open at the car's own.
    const float ride = WheelSetup{}.suspensionTarget;
    wheels
        .AddSlider("FrontSuspensionTarget", "FRONT RIDE", 0, 1,
                   &CarCustomizer::SetFrontSuspensionTargetsBySlider)
        ->SetValueWithoutNotify(ride);
    wheels
        .AddSlider("RearSuspensionTarget", "REAR RIDE", 0, 1,
                   &CarCustomizer::SetRearSuspensionTargetsBySlider)
        ->SetValueWithoutNotify(ride);
    // The caption does not move the row on, so both buttons share its line. Each is 146 wide with
    // 8 between them, 300 together, which matches the width of the sliders above. Nothing follows
    // below, so the row is not ended.
    wheels.Caption("ALL WHEELS");
    AddButton(engine, &wheels.menu, w,
              {"SoftRideButton",
               {1, 1, -170, -wheels.down, 146, 34},
               "SOFT",
               "SetAllSuspensionTargetsByButton",
               0.3f},
              kPlain, {}, 18);
    AddButton(engine, &wheels.menu, w,
              {"FirmRideButton",
               {1, 1, -16, -wheels.down, 146, 34},
               "FIRM",
               "SetAllSuspensionTargetsByButton",
               0.7f},
              kPlain, {}, 18);
    // Left active while the other three sub-menus are switched off, so the tuning screen opens on
    // the wheels.
    w.wheelsMenu = &wheels.menu;

    // The fullest of the sub-menus. Six sliders and three fields bring `down` from 16 to 376, the
    // drivetrain to 416, and the last pair of toggles stands at 496 and ends at 530. One more row
    // would run to 570, past the menu's 560.
    TuningRows setUp = subMenu("ConfigurationMenu");
    w.frontSuspensionSprings =
        setUp.AddSlider("FrontSprings", "FRONT SPRINGS", C::kMinSpringForce, C::kMaxSpringForce,
                        &CarCustomizer::SetFrontSuspensionsSpringForceBySlider);
    w.rearSuspensionSprings =
        setUp.AddSlider("RearSprings", "REAR SPRINGS", C::kMinSpringForce, C::kMaxSpringForce,
                        &CarCustomizer::SetRearSuspensionsSpringForceBySlider);
    w.frontSuspensionDampers =
        setUp.AddSlider("FrontDampers", "FRONT DAMPERS", C::kMinSpringDamper, C::kMaxSpringDamper,
                        &CarCustomizer::SetFrontSuspensionsSpringDamperBySlider);
    w.rearSuspensionDampers =
        setUp.AddSlider("RearDampers", "REAR DAMPERS", C::kMinSpringDamper, C::kMaxSpringDamper,
                        &CarCustomizer::SetRearSuspensionsSpringDamperBySlider);
    w.gearShiftingThreshold =
        setUp.AddSlider("GearShifting", "GEAR SHIFT POINT", C::kMinGearShiftingThreshold,
                        C::kMaxGearShiftingThreshold, &CarCustomizer::SetGearShiftingThresholdBySlider);
    w.clutchThreshold = setUp.AddSlider("Clutch", "CLUTCH", C::kMinClutchThreshold, C::kMaxClutchThreshold,
                                        &CarCustomizer::SetClutchThresholdBySlider);
    w.maxSpeed = setUp.AddField("MaxSpeed", "TOP SPEED (KM/H)", &CarCustomizer::SetMaximumSpeedByInputField);
    w.maxBrake = setUp.AddField("MaxBrake", "BRAKE TORQUE", &CarCustomizer::SetMaximumBrakeByInputField);
    w.maxTorque = setUp.AddField("MaxTorque", "ENGINE TORQUE", &CarCustomizer::SetMaximumTorqueByInputField);
    setUp.Caption("DRIVETRAIN");
    // TuningRows has no helper for a dropdown, so this one is placed by hand in the sliders'
    // column, on the caption's row, and EndRow closes the row afterwards.
    auto& drivetrain = MakeUiObject(engine, &setUp.menu, "Drivetrain", {1, 1, -16, -setUp.down, 300, 34})
                           .AddComponent<Dropdown>();
    // The choice is reported by its place in this list, so the order must stay in step with what
    // SetDriveTrainModeByDropdown makes of it; the texts themselves can be reworded freely.
    drivetrain.options = {"FRONT-WHEEL", "REAR-WHEEL", "ALL-WHEEL", "BIASED"};
    drivetrain.onValueChanged.push_back(Handler(w, &CarCustomizer::SetDriveTrainModeByDropdown));
    w.drivetrainMode = &drivetrain;
    setUp.EndRow();
    w.transmission = setUp.AddToggle("Transmission", "AUTOMATIC GEARS", 0, &CarCustomizer::SetTransmission);
    w.NOS = setUp.AddToggle("NOS", "NITRO", 1, &CarCustomizer::SetNOSByToggle);
    w.turbo = setUp.AddToggle("Turbo", "TURBO", 0, &CarCustomizer::SetTurboByToggle);
    w.exhaustFlame =
        setUp.AddToggle("ExhaustFlame", "EXHAUST FLAME", 1, &CarCustomizer::SetExhaustFlameByToggle);
    w.revLimiter = setUp.AddToggle("RevLimiter", "REV LIMITER", 0, &CarCustomizer::SetRevLimiterByToggle);
    w.clutchMargin =
        setUp.AddToggle("ClutchMargin", "CLUTCH MARGIN", 1, &CarCustomizer::SetClutchMarginByToggle);
    setUp.menu.SetActive(false);
    w.configurationMenu = &setUp.menu;

    // The toggles come in three full pairs, which brings `down` to 136, so the strength slider
    // starts on a fresh row.
    TuningRows assists = subMenu("SteeringAssistancesMenu");
    w.TCS = assists.AddToggle("TCS", "TRACTION CONTROL", 0, &CarCustomizer::SetTCS);
    w.ABS = assists.AddToggle("ABS", "ANTI-LOCK BRAKES", 1, &CarCustomizer::SetABS);
    w.ESP = assists.AddToggle("ESP", "STABILITY CONTROL", 0, &CarCustomizer::SetESP);
    w.SH = assists.AddToggle("SH", "STEERING HELPER", 1, &CarCustomizer::SetSH);
    w.counterSteering = assists.AddToggle("CounterSteering", "COUNTER-STEERING", 0,
                                          &CarCustomizer::SetCounterSteeringByToggle);
    w.steeringSensitivity = assists.AddToggle("SteeringSensitivity", "SPEED-SENSITIVE STEER", 1,
                                              &CarCustomizer::SetSteeringSensitivityByToggle);
    assists.AddSlider("SHStrength", "HELPER STRENGTH", 0, 1, &CarCustomizer::SetSHStrength);
    assists.menu.SetActive(false);
    w.steeringAssistancesMenu = &assists.menu;

    TuningRows colours = subMenu("ColorsMenu");
    auto colourPicker = [&](const char* name, const char* text, float x,
                            void (CarCustomizer::*handler)(Color)) {
        // Both pickers are placed from the same `down` and side by side: at -135 and 135 with a
        // width of 250 they leave 20 between them. The lambda does not move the row on, since the
        // second picker would then start lower than the first.
        MakeLabel(engine, &colours.menu, std::string(name) + "Label", text, {0.5f, 1, x, -colours.down, 250, 30},
              18, kMuted);
        auto& picker = MakeUiObject(engine, &colours.menu, name, {0.5f, 1, x, -colours.down - 36, 250, 230})
                           .AddComponent<ColorPicker>();
        picker.onColorChanged.push_back(Handler(w, handler));
    };
    colourPicker("SmokeColor", "TYRE SMOKE", -135, &CarCustomizer::SetSmokeColorByColorPicker);
    colourPicker("HeadlightColor", "HEADLIGHTS", 135, &CarCustomizer::SetHeadlightColorByColorPicker);
    // A picker starts 36 below its label's top and is 230 high, so it ends at 266. The step of 286
    // leaves 20 above the preview toggles.
    colours.down += 286;
    colours.AddToggle("PreviewSmoke", "PREVIEW SMOKE", 0, &CarCustomizer::TogglePreviewSmokeByToggle);
    colours.AddToggle("PreviewExhaustFlame", "PREVIEW FLAME", 1,
                      &CarCustomizer::TogglePreviewExhaustFlameByToggle);
    colours.menu.SetActive(false);
    w.colorsMenu = &colours.menu;

    screen.SetActive(false);
    ui.tuningScreen = &screen;

    // The bar over it: the sub-menus, the car's tuning store and the way back to the menu.
    // Left of the coins, which stay in the corner.
    SceneObject& bar = MakeUiObject(engine, &canvas, "TuningBar", {0, 1, kMargin, -kMargin, 1008, 56});
    struct Tab {
        const char* name;
        const char* label;
        SceneObject* menu;
    };
    const Tab tabs[] = {{"WheelsTab", "WHEELS", &wheels.menu},
                        {"SetUpTab", "SET-UP", &setUp.menu},
                        {"AssistsTab", "ASSISTS", &assists.menu},
                        {"ColoursTab", "COLOURS", &colours.menu}};
    // Four tabs, four store buttons and the way back. Nine of 104 with eight gaps of 9 make 1008,
    // the bar's width.
    constexpr int kSlots = 9;
    int slot = 0;
    auto slotRect = [&] { return UiRect{0.5f, 0.5f, RowX(slot++, kSlots, 104, 9), 0, 104, 56}; };
    // The argument is the sub-menu object itself and not a name, so OpenMenu has no lookup to make
    // and a renamed sub-menu still opens.
    for (const Tab& tab : tabs)
        AddButton(engine, &bar, w, {tab.name, slotRect(), tab.label, "OpenMenu", tab.menu}, kCard, {}, 18);
    // Entries in braces are evaluated from left to right, so these take slots 4 to 7 in the order
    // written, after the tabs' 0 to 3. The back button below then gets slot 8.
    const PanelButton store[] = {{"RepairButton", slotRect(), "REPAIR", "RepairCar", {}},
                                 {"SaveButton", slotRect(), "SAVE", "SaveStats", {}},
                                 {"LoadButton", slotRect(), "LOAD", "LoadStats", {}},
                                 {"ResetButton", slotRect(), "RESET", "ResetStats", {}}};
    for (const PanelButton& row : store) AddButton(engine, &bar, w, row, kPlain, {}, 18);
    Button& back = AddButton(engine, &bar, t.menu, Command("BackButton", slotRect(), "BACK", "MainMenu"),
                             kPlain, "Escape", 18);
    // The counterpart of the garage's TUNING button, which turns the mode on. Without it, leaving
    // the tuning would leave the car in customization mode.
    back.Bind(w, "SetCustomizationMode", false);
    bar.SetActive(false);
    ui.tuningBar = &bar;
}

void BuildLoading(Engine& engine, SceneObject& canvas) {
    SceneObject& panel = MakeBox(engine, &canvas, "LoadingPanel",
                                 {0.5f, 0.5f, 0, 0, kBackdropSize, kBackdropSize}, {0.04f, 0.05f, 0.08f, 1});
    SceneObject& middle = MakeUiObject(engine, &panel, "Middle", {0.5f, 0.5f, 0, 0, 720, 240});
    MakeLabel(engine, &middle, "Title", "KERBSIDE", FromTop(0, 0, 720, 80), 64, kGold);
    MakeLabel(engine, &middle, "Loading", "LOADING...", FromTop(0, 110, 720, 40), 28, kMuted);
    MakeBox(engine, &middle, "BarFrame", FromTop(0, 170, 640, 28), {0.16f, 0.18f, 0.24f, 1});
    // The fill runs from the left edge, over the frame.
    SceneObject& bar = MakeUiObject(engine, &middle, "LoadingBar", {0, 1, 40, -170, 640, 28});
    Paint(bar, kGo).SetFill(0);
    panel.SetActive(false);
}

void BuildSounds(Engine& engine) {
    // No pointer to the sounds goes into MenuUi, so their object names are the only handle this
    // builder leaves on them.
    SceneObject& sounds = engine.CreateObject("Sounds");
    MakeClickSound(engine, &sounds);
    MakeShownSound(engine, &sounds, "ButtonSound", "click");
    MakeShownSound(engine, &sounds, "GateOpenSound", "door");
}

}  // namespace

namespace {

// The lines repeat keys set elsewhere: Escape on the back buttons and Return on START. The card is
// plain text, so a key changed there must be changed here too.
ControlsCardLines MenuControls() {
    return {{"Mouse drag: turn around the car", "Escape: back", "Return: start", "H: this card",
             "F11: full screen"},
            {"The menu is played with", "the mouse or a finger"},
            {"Drag: turn around the car", "Tap a button to choose", "?: this card"}};
}

// Over the menu's panels, under the loading screen: the player's settings, opened from the
// settings window, and the controls card, from the help button or H.
void BuildPlayerSettings(Engine& engine, SceneObject& canvas, MenuUi& ui) {
    // Top right, beside the wallet: the one corner no menu screen puts a button in.
    ui.playerSettings =
        BuildSettingsUi(engine, canvas, MenuControls(), {1, 1, -(kMargin + 220 + 12), -kMargin, 56, 56}, false);
    // Needs ui.settingsBox, so BuildSettings must have run before. The press goes straight to the
    // settings panel's own Open and not through the menu handler's commands. At -110 it takes the
    // place left free beside CLOSE, with 20 between the two.
    AddButton(engine, ui.settingsBox, *ui.playerSettings.panel,
              {"MoreButton", FromTop(-110, 300, 200, 52), "MORE", "Open", {}}, kPlain);
}

}  // namespace

// Builds everything in drawing order, from the menu's panels up to the loading screen and the save
// notice. The targets must already exist, because the buttons bind to them during the build. The
// handlers get their own references only afterwards, from the returned MenuUi, so nothing here may
// count on the handlers being wired yet.
MenuUi BuildMenuUi(Engine& engine, const MenuUiTargets& targets) {
    MenuUi ui;
    SceneObject& canvas = engine.CreateObject("Canvas");
    ui.canvas = &canvas;

    SceneObject& screen = MakeUiObject(engine, &canvas, "MenuScreen", {0.5f, 0.5f, 0, 0, 1280, 720});
    ui.menuScreen = &screen;
    // In drawing order: what is always there, the panels, the windows over them.
    BuildCarButtons(engine, screen, targets, ui);
    BuildMainPanels(engine, screen, targets);
    BuildGaragePanels(engine, screen, targets, ui);
    BuildUpgradesPanel(engine, screen, targets, ui);
    BuildModsPanel(engine, screen, targets, ui);
    BuildSettings(engine, screen, targets, ui);

    // From here on the parents are the canvas and not MenuScreen, so the paint, the tuning, the
    // notices and the coins can show while the menu screen is switched off.
    BuildColorScreen(engine, canvas, targets, ui);
    BuildTuning(engine, canvas, targets, ui);
    auto& paintNotice = MakeUiObject(engine, &canvas, "PaintNotice", {0.5f, 0, 0, 120, 600, 44});
    ui.paintNoMoney = &MakeLabel(engine, &paintNotice, "NoMoneyText", "NOT ENOUGH COINS FOR A NEW COLOUR",
                             {0.5f, 0.5f, 0, 0, 600, 44}, 26, kLoss);
    ui.paintNoMoney->enabled = false;
    SceneObject& adNotice =
        MakeBox(engine, &canvas, "AdNotAvailablePanel", {0.5f, 0.5f, 0, -214, 460, 46}, kNotice);
    // Text and plate share one object, so this notice is shown by activating the object, unlike
    // the money notices, whose text component is enabled instead.
    auto& adText = adNotice.AddComponent<Text>();
    adText.text = "NO AD AVAILABLE";
    adText.fontSize = 26;
    adText.color = kLoss;
    adNotice.SetActive(false);
    // The coins show on every screen but the loading one.
    const UiRect walletRect{1, 1, -kMargin, -kMargin, 220, 52};
    SceneObject& wallet = MakeBox(engine, &canvas, "Wallet", walletRect, kHud);
    MakeBox(engine, &wallet, "Coin", {0, 0.5f, 12, 0, 34, 34}, kGold);
    // A child of the canvas and not of the wallet's plate, placed on it by using the same rect. It
    // must be made after the plate, or the plate would be drawn over the figures.
    ui.money = &MakeLabel(engine, &canvas, "TotalMoneyText", "0", walletRect, 32);
    BuildPlayerSettings(engine, canvas, ui);
    // Made after the panels, the coins and the settings, so that it covers them while loading;
    // anything added to the canvas later is drawn on top of it.
    BuildLoading(engine, canvas);
    SaveNotice::Build(engine, canvas);
    BuildSounds(engine);
    return ui;
}

}  // namespace kerbside
