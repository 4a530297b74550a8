#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/desktop/ui/ui_hit_list.h"
#include "platform/desktop/ui/ui_layout.h"

struct ImDrawList;

namespace kerbside {

class Engine;
class SceneObject;
class FontSet;
class Button;
class Slider;
class Toggle;
class InputField;
class Dropdown;
class ColorPicker;
class Component;

// Changes made on screen, run between frames (before the next one), the way the headless tests
// press buttons: a handler never runs in the middle of drawing.
using UiActions = std::vector<std::function<void()>>;

// Draws the scene's UI components: every active object with a RectLayout (or inside one), parents
// before children, each rect placed in its parent's. Images are tinted rects (a fill below 1 cuts
// them from the right), texts are centred in their rects, buttons get their own image or a plain
// face and are shaded while held or greyed when not interactable. Sliders, toggles, input fields,
// dropdowns and colour pickers are ImGui controls in their rects. Disabled components are neither
// drawn nor pressed.
class UiComponentDrawer {
public:
    struct Frame {
        Engine& engine;
        const UiLayout& layout;
        const FontSet& fonts;
        ImDrawList& list;
        // Buttons a finger is holding down.
        const std::unordered_set<const Button*>& held;
        UiHitList& hits;
        UiActions& actions;
    };

    void Draw(const Frame& frame);

private:
    enum class ControlKind { Slider, Toggle, InputField, Dropdown, ColorPicker };
    struct PendingControl {
        size_t hit;  // its place in the hit list
        ControlKind kind;
        Component* control;  // nothing runs between the traversal and the drawing to destroy it
        UiRect rect;
    };
    void DrawObject(const Frame& frame, SceneObject& object, const UiRect* parentRect, Button* enclosing);
    // Takes the control's press at `hitRect` in drawing order now, and draws it after the traversal.
    void Defer(const Frame& frame, const UiRect& hitRect, ControlKind kind, Component& control,
               const UiRect& rect);
    void DrawControl(const Frame& frame, const PendingControl& control);
    void DrawSlider(const Frame& frame, Slider& slider, const UiRect& rect);
    void DrawToggle(const Frame& frame, Toggle& toggle, const UiRect& rect);
    void DrawInputField(const Frame& frame, InputField& field, const UiRect& rect);
    void DrawDropdown(const Frame& frame, Dropdown& dropdown, const UiRect& rect);
    void DrawColorPicker(const Frame& frame, ColorPicker& picker, const UiRect& rect);

    std::vector<PendingControl> pending_;
    // The field being typed in: its text lives here until the player finishes.
    const InputField* editing_ = nullptr;
    std::string editText_;
};

}  // namespace kerbside
