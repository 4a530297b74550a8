#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/ui_components.h"
#include "scenes/ui_theme.h"

namespace kerbside {

// Small helpers that scene builders use to lay out UI objects by the reference resolution.
struct UiRect {
    float anchorX = 0.5f, anchorY = 0.5f;
    float offsetX = 0, offsetY = 0;
    float width = 200, height = 40;
};

// One row of a panel's table: the button's object name, where it sits, its label and what a
// press calls: `operation` of the panel's behaviour with its fixed argument (a command's text).
struct PanelButton {
    std::string name;
    UiRect rect;
    std::string label;
    std::string operation;
    Value argument;
};

// One row of a panel declared as a table: a button and its look.
struct PanelRow {
    PanelRow(PanelButton row, Color look = theme::kPlain, std::string pressKey = {},
             float size = theme::kButtonFont)
        : button(std::move(row)), face(look), key(std::move(pressKey)), fontSize(size) {}

    PanelButton button;
    Color face;
    std::string key;  // a key that also presses it
    float fontSize;
};

SceneObject& MakeUiObject(Engine& engine, SceneObject* parent, std::string name, const UiRect& rect);
// Gives a button its press look: an animator on its object (the one it has, if any) and a
// ButtonAnim bound after its other bindings.
void AnimatePress(Button& button);
// A button with its label as a child text, bound to `target`, with its press look.
Button& MakeButton(Engine& engine, SceneObject* parent, Component& target, const PanelButton& row,
                   float fontSize = 24);
// The rows of a table on `parent`, each bound to its operation of `target`; the buttons in order.
std::vector<Button*> MakeRows(Engine& engine, SceneObject& parent, Component& target,
                              const std::vector<PanelRow>& rows);
// A panel declared as a table of buttons, each bound to its operation of `target`.
SceneObject& MakeButtonPanel(Engine& engine, SceneObject* parent, std::string name, const UiRect& rect,
                             Component& target, const std::vector<PanelButton>& rows);
Text& MakeText(Engine& engine, SceneObject* parent, std::string name, std::string text, const UiRect& rect,
               float fontSize = 24);
// A text of that size and colour.
Text& MakeLabel(Engine& engine, SceneObject* parent, std::string name, std::string text, const UiRect& rect,
                float fontSize, Color color = theme::kText);
// A button on a face of that colour, bound to `target`; a key name given also presses it.
Button& MakeFacedButton(Engine& engine, SceneObject* parent, Component& target, const PanelButton& row,
                        Color face, std::string key = {}, float fontSize = theme::kButtonFont);
// A modal panel: a dimmed backdrop over the whole screen, shielding what is under it from the
// pointer, and a centred window with its title. It is shown as made; the caller hides it.
struct ModalWindow {
    SceneObject* root;
    SceneObject* box;
};
ModalWindow MakeModalWindow(Engine& engine, SceneObject& parent, std::string name, float width, float height,
                            std::string title, Color titleColor = theme::kText, float titleTop = theme::kTitleTop);
// A filled box: an Image of that colour on its own object.
Image& Paint(SceneObject& object, Color color);
SceneObject& MakeBox(Engine& engine, SceneObject* parent, std::string name, const UiRect& rect, Color color);
class AudioSource;
// The click a button's press plays: an audio source that stays silent until played.
AudioSource& MakeClickSound(Engine& engine, SceneObject* parent);
// A sound that plays as its object is shown; it starts hidden.
SceneObject& MakeShownSound(Engine& engine, SceneObject* parent, std::string name, std::string clip);
// The music of the run: a SoundManager with its looping audio source, made early in each scene;
// the one that comes with a later scene removes itself while the first lives on.
SceneObject& MakeMusic(Engine& engine);
// A slider over 0..1 that sets the music's volume.
Slider& MakeMusicVolume(Engine& engine, SceneObject* parent, const UiRect& rect);
// Placed by its top edge, `down` pixels below the top of its parent; x is the centre's offset.
inline UiRect FromTop(float x, float down, float width, float height) {
    return {0.5f, 1, x, -down, width, height};
}

}  // namespace kerbside
