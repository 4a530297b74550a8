/*
 * Builds the scenes' UI by layering small helpers. Objects that need a rectangle get it from
 * MakeUiObject, and the text, box, button, window and slider makers add their components on top;
 * the sound makers create plain objects without a layout. Buttons all pass through MakeButton,
 * which binds the row's operation first and the press animation second. The stored music volume
 * links the last two makers: MakeMusic reads it from GameSettings, and the slider from
 * MakeMusicVolume writes it back.
 */
#include "scenes/ui_factory.h"

#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/game_settings.h"
#include "scenes/music_volume.h"
#include "world/button_anim.h"
#include "world/run_button.h"
#include "world/sound_manager.h"

namespace kerbside {

SceneObject& MakeUiObject(Engine& engine, SceneObject* parent, std::string name, const UiRect& rect) {
    SceneObject& object = engine.CreateObject(std::move(name), parent);
    auto& layout = object.AddComponent<RectLayout>();
    layout.anchorX = rect.anchorX;
    layout.anchorY = rect.anchorY;
    // The pivot copies the anchor, so an offset runs from a point of the parent to the same point
    // of the object. With anchorY 1 and offsetY -20, the object's top edge sits 20 below its
    // parent's top.
    layout.pivotX = rect.anchorX;
    layout.pivotY = rect.anchorY;
    layout.offsetX = rect.offsetX;
    layout.offsetY = rect.offsetY;
    layout.width = rect.width;
    layout.height = rect.height;
    return object;
}

Text& MakeText(Engine& engine, SceneObject* parent, std::string name, std::string text, const UiRect& rect,
               float fontSize) {
    SceneObject& object = MakeUiObject(engine, parent, std::move(name), rect);
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    return label;
}

// Adds a new Image on each call instead of recolouring an existing one, so paint an object once
// and change the returned image's colour after that.
Image& Paint(SceneObject& object, Color color) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    return image;
}

SceneObject& MakeBox(Engine& engine, SceneObject* parent, std::string name, const UiRect& rect, Color color) {
    SceneObject& box = MakeUiObject(engine, parent, std::move(name), rect);
    Paint(box, color);
    return box;
}

void AnimatePress(Button& button) {
    SceneObject& object = button.Owner();
    // An animator that is already there keeps its parameters as they are; only a new one has
    // "Pressed" set here.
    if (!object.GetComponent<Animator>()) object.AddComponent<Animator>().SetBool("Pressed", false);
    button.Bind(object.AddComponent<ButtonAnim>(), "ButtonAnimationCont");
}

Button& MakeButton(Engine& engine, SceneObject* parent, Component& target, const PanelButton& row,
                   float fontSize) {
    SceneObject& object = MakeUiObject(engine, parent, row.name, row.rect);
    auto& button = object.AddComponent<Button>();
    // Has to come before AnimatePress below, which expects the button's other bindings to be in
    // place.
    button.Bind(target, row.operation, row.argument);
    // No layout of its own: the label fills the button.
    auto& label = engine.CreateObject("Text", &object).AddComponent<Text>();
    label.text = row.label;
    label.fontSize = fontSize;
    AnimatePress(button);
    return button;
}

Text& MakeLabel(Engine& engine, SceneObject* parent, std::string name, std::string text, const UiRect& rect,
                float fontSize, Color color) {
    Text& label = MakeText(engine, parent, std::move(name), std::move(text), rect, fontSize);
    label.color = color;
    return label;
}

Button& MakeFacedButton(Engine& engine, SceneObject* parent, Component& target, const PanelButton& row,
                        Color face, std::string key, float fontSize) {
    Button& button = MakeButton(engine, parent, target, row, fontSize);
    Paint(button.Owner(), face);
    // An empty key adds no RunButton, leaving the button to respond to presses on itself alone.
    if (!key.empty()) button.Owner().AddComponent<RunButton>().keyPress = std::move(key);
    return button;
}

ModalWindow MakeModalWindow(Engine& engine, SceneObject& parent, std::string name, float width, float height,
                            std::string title, Color titleColor, float titleTop) {
    using namespace theme;
    SceneObject& root =
        MakeBox(engine, &parent, std::move(name), {0.5f, 0.5f, 0, 0, kBackdropSize, kBackdropSize}, kBackdrop);
    // The window is a child of the backdrop: show or hide the returned root to affect both, and
    // parent further contents to the box.
    SceneObject& box = MakeBox(engine, &root, "Window", {0.5f, 0.5f, 0, 0, width, height}, kWindow);
    // The centred title leaves 20 free on either side, so a window 600 wide has a title 560 wide.
    // A width of 40 or less leaves it no room.
    MakeLabel(engine, &box, "Title", std::move(title), FromTop(0, titleTop, width - 40, kTitleHeight), kTitleFont,
              titleColor);
    return {&root, &box};
}

std::vector<Button*> MakeRows(Engine& engine, SceneObject& parent, Component& target,
                              const std::vector<PanelRow>& rows) {
    // Entry i belongs to rows[i], and an empty table gives an empty list.
    std::vector<Button*> buttons;
    for (const PanelRow& row : rows)
        buttons.push_back(&MakeFacedButton(engine, &parent, target, row.button, row.face, row.key, row.fontSize));
    return buttons;
}

SceneObject& MakeButtonPanel(Engine& engine, SceneObject* parent, std::string name, const UiRect& rect,
                             Component& target, const std::vector<PanelButton>& rows) {
    SceneObject& panel = MakeUiObject(engine, parent, std::move(name), rect);
    // These buttons take the default font size and get neither a face nor a key; MakeRows is the
    // table form that carries both.
    for (const PanelButton& row : rows) MakeButton(engine, &panel, target, row);
    return panel;
}

AudioSource& MakeClickSound(Engine& engine, SceneObject* parent) {
    auto& click = engine.CreateObject("ButtonS", parent).AddComponent<AudioSource>();
    click.clip = "click";
    click.playOnAwake = false;
    return click;
}

SceneObject& MakeShownSound(Engine& engine, SceneObject* parent, std::string name, std::string clip) {
    SceneObject& object = engine.CreateObject(std::move(name), parent);
    object.AddComponent<AudioSource>().clip = std::move(clip);
    // Hidden only after the clip is set, so the source is complete by the time the object is first
    // shown.
    object.SetActive(false);
    return object;
}

SceneObject& MakeMusic(Engine& engine) {
    SceneObject& object = engine.CreateObject("SoundManager");
    auto& music = object.AddComponent<AudioSource>();
    music.clip = "music";
    music.loop = true;
    music.music = true;
    // Only the run's first music object lives on, so the stored volume is in force once a run.
    if (const auto* settings = engine.Services().Get<GameSettings>()) music.volume = settings->MusicVolume();
    object.AddComponent<SoundManager>();
    return object;
}

Slider& MakeMusicVolume(Engine& engine, SceneObject* parent, const UiRect& rect) {
    SceneObject& object = MakeUiObject(engine, parent, "MusicVolume", rect);
    auto& slider = object.AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 1;
    // The handler is attached further down, so this starting value cannot overwrite the stored
    // volume with 1.
    slider.SetValueWithoutNotify(1);
    // Set in code rather than on the panel's first showing, so a script's move works at any time.
    slider.onValueChanged.push_back([&engine](float volume) {
        // The manager is looked up at each move, not captured, so the slider holds no pointer to
        // one that has gone. With none alive, the volume is still saved below. The engine is
        // captured by reference and must outlive the slider.
        if (SoundManager* music = SoundManager::SoundManagerInstance.Get()) music->Volume(volume);
        // The player's music volume lasts: the settings keep it for the next run.
        if (auto* settings = engine.Services().Get<GameSettings>()) settings->SetMusicVolume(volume);
    });
    object.AddComponent<MusicVolume>();
    return slider;
}

}  // namespace kerbside
