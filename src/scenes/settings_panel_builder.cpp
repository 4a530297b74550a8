/*
 * Builds the MORE SETTINGS panel and the controls card over one canvas and hands both back as
 * plain pointers. Each builder makes its window and behaviour first, because the buttons and
 * sliders that follow are bound to that behaviour. Widgets that the panel must reach later are
 * stored in its public fields, in the order they are created. Both windows are hidden once their
 * contents stand, and the card is built before the help button, which needs it as its target.
 */
#include "scenes/settings_panel_builder.h"

#include "platform/engine/game_settings.h"
#include "settings/controls_card.h"
#include "settings/settings_panel.h"
#include "world/run_button.h"

namespace kerbside {

namespace {

using namespace theme;

// The height follows the last row: CLOSE starts at 604 and is 48 high, so it ends at 652 and
// leaves 16 below. A new row means moving the later ones and raising this.
constexpr float kPanelWidth = 660, kPanelHeight = 668;

// A choice button whose face the panel lights; its label stays dark so it reads on either face.
Image& Choice(Engine& engine, SceneObject* parent, SettingsPanel& panel, const PanelButton& row) {
    // Returns the face image rather than the button, since the callers keep faces. Every choice
    // starts with the same face, so none stands out until the panel lights one.
    Button& button = MakeButton(engine, parent, panel, row, 18);
    if (auto* text = button.Owner().GetComponentInChildren<Text>(true)) text->color = kDarkText;
    return Paint(button.Owner(), SettingsPanel::kOtherFace);
}

// `change` is the panel's method that receives each new value, so one function serves every
// slider.
Slider& MakeSlider(Engine& engine, SceneObject* parent, std::string name, const UiRect& rect, float min,
                   float max, SettingsPanel& panel, void (SettingsPanel::*change)(float)) {
    SceneObject& object = MakeUiObject(engine, parent, std::move(name), rect);
    auto& slider = object.AddComponent<Slider>();
    slider.minValue = min;
    slider.maxValue = max;
    // The knob starts at the top of its range without notifying, so building the panel does not
    // count as the player changing a setting.
    slider.SetValueWithoutNotify(max);
    // The callback outlives this function, so it holds a Ref and looks the panel up on each
    // change; when that gives null, the change is dropped.
    Ref<SettingsPanel> target(&panel);
    slider.onValueChanged.push_back([target, change](float value) {
        if (SettingsPanel* p = target.Get()) (p->*change)(value);
    });
    return slider;
}

SettingsPanel& BuildPanel(Engine& engine, SceneObject& canvas) {
    const ModalWindow window =
        MakeModalWindow(engine, canvas, "PlayerSettingsPanel", kPanelWidth, kPanelHeight, "MORE SETTINGS");
    SceneObject& root = *window.root;
    SceneObject& box = *window.box;
    auto& panel = root.AddComponent<SettingsPanel>();
    panel.Panel = &root;

    // Labels span -310 to -120 across the box and the sliders beside them -105 to 275, so the two
    // never overlap.
    auto rowLabel = [&](const char* name, const char* text, float down) {
        MakeLabel(engine, &box, name, text, FromTop(-215, down, 190, 36), 20, kMuted);
    };
    rowLabel("MusicLabel", "MUSIC", 84);
    panel.MusicSlider = &MakeSlider(engine, &box, "MusicSlider", FromTop(85, 84, 380, 36), 0, 1, panel,
                                    &SettingsPanel::MusicVolume);
    rowLabel("EffectsLabel", "EFFECTS", 134);
    panel.EffectsSlider = &MakeSlider(engine, &box, "EffectsSlider", FromTop(85, 134, 380, 36), 0, 1, panel,
                                      &SettingsPanel::EffectsVolume);

    auto heading = [&](const char* name, const char* text, float down) {
        MakeLabel(engine, &box, name, text, FromTop(0, down, 600, 30), 20, kGold);
    };
    // Centres 150 apart for buttons 140 wide leave gaps of 10; the outer edges at 295 stay inside
    // the half width of 330.
    const float columns[4] = {-225, -75, 75, 225};
    heading("GraphicsLabel", "GRAPHICS", 186);
    const char* qualityLabels[4] = {"LOW", "MEDIUM", "HIGH", "AUTO"};
    // Labels and columns are read by the same index as kQualities, so the three must agree in
    // order and kQualities may hold at most four entries. Face i then stands for quality i.
    for (size_t i = 0; i < SettingsPanel::kQualities.size(); ++i)
        panel.QualityFaces.push_back(
            &Choice(engine, &box, panel,
                    {std::string("Quality") + qualityLabels[i], FromTop(columns[i], 222, 140, 48),
                     qualityLabels[i], "Quality", std::string(SettingsPanel::kQualities[i])}));

    heading("WindowLabel", "WINDOW", 286);
    // The sizes fill the columns from the left and the last column belongs to FULL SCREEN, so
    // there is room for three sizes.
    for (size_t i = 0; i < SettingsPanel::kWindowSizes.size(); ++i) {
        const auto size = SettingsPanel::kWindowSizes[i];
        const std::string label = std::to_string(size.width) + " x " + std::to_string(size.height);
        panel.WindowFaces.push_back(&Choice(
            engine, &box, panel,
            {"Window" + size.Name(), FromTop(columns[i], 322, 140, 48), label, "WindowSize", size.Name()}));
    }
    // Pushed after the sizes, so the full screen face's index equals the number of window sizes.
    panel.WindowFaces.push_back(
        &Choice(engine, &box, panel,
                {"FullscreenButton", FromTop(columns[3], 322, 140, 48), "FULL SCREEN", "Fullscreen", {}}));

    heading("ControlsLabel", "ON-SCREEN CONTROLS", 386);
    rowLabel("SizeLabel", "SIZE", 422);
    panel.ControlsSizeSlider = &MakeSlider(engine, &box, "ControlsSizeSlider", FromTop(85, 422, 380, 36),
                                           GameSettings::kMinControlsScale, GameSettings::kMaxControlsScale,
                                           panel, &SettingsPanel::ControlsSize);
    // The left face goes in before the right one; whoever reads SideFaces by index relies on that
    // order.
    panel.SideFaces.push_back(&Choice(
        engine, &box, panel,
        {"PedalsLeftButton", FromTop(-110, 474, 200, 48), "PEDALS LEFT", "PedalsSide", std::string("left")}));
    panel.SideFaces.push_back(&Choice(engine, &box, panel,
                                      {"PedalsRightButton", FromTop(110, 474, 200, 48), "PEDALS RIGHT",
                                       "PedalsSide", std::string("right")}));

    // Under the slider's width, as the size row.
    rowLabel("MapLabel", "MINIMAP", 540);
    // The two buttons meet at 92.5 and together span -102.5 to 277.5. They start 6 above the label
    // because they are 12 taller, which puts both centres at 558. Heading comes first in MapFaces,
    // north second.
    panel.MapFaces.push_back(&Choice(
        engine, &box, panel,
        {"MapHeadingButton", FromTop(-10, 534, 185, 48), "TURNS WITH CAR", "MapUp", std::string("heading")}));
    panel.MapFaces.push_back(
        &Choice(engine, &box, panel,
                {"MapNorthButton", FromTop(185, 534, 185, 48), "NORTH UP", "MapUp", std::string("north")}));

    Paint(MakeButton(engine, &box, panel, {"CloseButton", FromTop(0, 604, 200, 48), "CLOSE", "Close", {}})
              .Owner(),
          SettingsPanel::kOtherFace);
    // The panel's behaviour sits on this same root, so it goes inactive along with the window,
    // unlike the card's.
    root.SetActive(false);
    return panel;
}

// The card's behaviour sits on an object that is always active, so that its start runs.
ControlsCard& BuildCard(Engine& engine, SceneObject& canvas, const ControlsCardLines& lines) {
    auto& card = engine.CreateObject("ControlsHelp", &canvas).AddComponent<ControlsCard>();
    SceneObject& root = MakeUiObject(engine, &canvas, "ControlsCard", {0.5f, 0.5f, 0, 0, 1060, 520});
    Paint(root, {0.05f, 0.06f, 0.1f, 0.93f});
    card.Card = &root;
    MakeLabel(engine, &root, "Title", "CONTROLS", FromTop(0, 16, 1000, 44), 32, {1, 1, 1, 1});
    // The columns only borrow the caller's line lists, which need to live no longer than this
    // call.
    struct Column {
        const char* name;
        const char* heading;
        const std::vector<std::string>* lines;
        float x;
    };
    const Column columns[3] = {{"Keys", "KEYS", &lines.keys, -345},
                               {"Pad", "PAD", &lines.pad, 0},
                               {"Touch", "TOUCH", &lines.touch, 345}};
    for (const Column& column : columns) {
        SceneObject& part = MakeUiObject(engine, &root, column.name, FromTop(column.x, 70, 330, 370));
        MakeLabel(engine, &part, "Heading", column.heading, FromTop(0, 0, 330, 30), 20, kGold);
        // Lines step by 30 below the heading. Eleven fit the column's height of 370, as the
        // eleventh ends at 36 + 300 + 28 = 364; nothing here wraps or shortens a longer list.
        for (size_t i = 0; i < column.lines->size(); ++i)
            MakeLabel(engine, &part, "Line" + std::to_string(i + 1), (*column.lines)[i],
                  FromTop(0, 36 + 30 * float(i), 330, 28), 17, kMuted);
    }
    Paint(MakeButton(engine, &root, card, {"CloseButton", FromTop(0, 456, 200, 48), "GOT IT", "Hide", {}})
              .Owner(),
          SettingsPanel::kOtherFace);
    root.SetActive(false);
    return card;
}

}  // namespace

SettingsUi BuildSettingsUi(Engine& engine, SceneObject& canvas, const ControlsCardLines& lines,
                           const UiRect& help, bool showCardOnFirstRun) {
    SettingsUi ui;
    ui.card = &BuildCard(engine, canvas, lines);
    ui.card->showOnFirstRun = showCardOnFirstRun;
    Button& button = MakeButton(engine, &canvas, *ui.card, {"HelpButton", help, "?", "Toggle", {}}, 28);
    Paint(button.Owner(), SettingsPanel::kOtherFace);
    // The key is attached to the help button itself, so H and a click both lead to the card's
    // Toggle.
    button.Owner().AddComponent<RunButton>().keyPress = "H";
    // Drawn last, so the panel covers the card and the help button.
    ui.panel = &BuildPanel(engine, canvas);
    return ui;
}

}  // namespace kerbside
