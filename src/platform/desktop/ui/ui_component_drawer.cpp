/*
 * Walks the scene's object tree, draws images, buttons and texts straight into the draw list, and
 * records in the hit list what lies where. ImGui controls are put off into pending_ during the
 * walk and drawn after it, unless something later covers them. A change the player makes in a
 * control is not applied on the spot: it is queued as an action holding a Ref to the component,
 * for the caller to run. Text being typed is kept in editing_ and editText_ between frames.
 */
#include "platform/desktop/ui/ui_component_drawer.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>

#include "platform/colorpicker/color_picker.h"
#include "platform/desktop/ui/font_set.h"
#include "platform/desktop/ui/text_painter.h"
#include "platform/desktop/ui/ui_metrics.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

namespace {

using namespace ui_metrics;

const Color kPlainButtonFace{0.18f, 0.2f, 0.26f, 0.92f};

// A disabled UI component is drawn and pressed as if it were not there.
template <class C>
C* Enabled(C* component) {
    return component && component->enabled ? component : nullptr;
}

// A button's press look, played by the scene through the "Pressed" bool of its object's animator.
bool ShownPressed(const SceneObject& object) {
    // Without an animator this is false; a button held by a finger is shaded separately, in
    // DrawObject.
    const auto* animator = object.GetComponent<Animator>();
    return animator && animator->GetBool("Pressed");
}

// Shade scales the colour channels and alpha the opacity, so a face can darken without turning
// see-through: 0.5 at shade 0.8 gives 0.4.
ImU32 ToU32(Color c, float shade = 1, float alpha = 1) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(Clamp01(c.r * shade), Clamp01(c.g * shade), Clamp01(c.b * shade), Clamp01(c.a * alpha)));
}

// An invisible ImGui window over one control's rect; controls live in windows so that ImGui
// handles their presses, drags and typing.
class ControlWindow {
public:
    // The constructor leaves the window open and its styles pushed until the destructor, so the
    // widget has to be drawn while this object lives.
    ControlWindow(const void* id, const UiRect& rect, const FontSet& fonts, bool enabled, float textSize) {
        textSize_ = std::max(1.0f, textSize);
        ImFont* font = fonts.ForSize(textSize_);
        char name[48];
        // ImGui knows a window by its name. The component's address gives each control its own
        // window and the same one from frame to frame, which a drag or typing depends on.
        std::snprintf(name, sizeof name, "##control%p", id);
        ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
        // A size of 0 would make ImGui fit the window to its content, hence the floor of 1.
        ImGui::SetNextWindowSize(ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
        // ImGui's default minimum size would enlarge the windows of small controls.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
        constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                            ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                            ImGuiWindowFlags_NoBringToFrontOnFocus |
                                            ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
        ImGui::Begin(name, nullptr, kFlags);
        // Begin has read these three values by now; popping them here keeps them out of other
        // windows opened inside this one.
        ImGui::PopStyleVar(3);
        if (font) {
            ImGui::PushFont(font);
            pushedFont_ = true;
            // The atlas font is the nearest size above; scale it down to the exact size.
            ImGui::SetWindowFontScale(textSize_ / ImGui::GetFontSize());
        }
        // ImGui makes a frame as high as the font plus twice this padding, so text of 24 in a rect
        // 40 high needs 8 to fill it.
        const float padY = std::max(0.0f, (rect.height - ImGui::GetFontSize()) * 0.5f);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetFontSize() * 0.4f, padY));
        ImGui::BeginDisabled(!enabled);
        // This width goes to the next widget drawn; the colour picker replaces it with its own.
        ImGui::SetNextItemWidth(rect.width);
    }
    ~ControlWindow() {
        ImGui::EndDisabled();
        ImGui::PopStyleVar();
        if (pushedFont_) ImGui::PopFont();
        // ImGui wants End whatever Begin returned, which is why the constructor can ignore that
        // result.
        ImGui::End();
    }
    // A copy would run the destructor's pops twice and unbalance ImGui's stacks.
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

private:
    float textSize_;
    bool pushedFont_ = false;
};

}  // namespace

void UiComponentDrawer::Draw(const Frame& frame) {
    const auto& roots = frame.engine.Roots();
    pending_.clear();
    for (size_t i = 0; i < roots.size(); ++i) DrawObject(frame, *roots[i], nullptr, nullptr);
    // A covered control gets no ImGui window this frame, so it cannot take input through what lies
    // over it.
    for (const PendingControl& control : pending_)
        if (!frame.hits.CoveredAfter(control.hit)) DrawControl(frame, control);
    // The entries hold plain component pointers, which must not be kept: actions run between
    // frames may destroy the components.
    pending_.clear();
    // A field that disappeared while typed in is no longer being edited.
    if (editing_ && !ImGui::IsAnyItemActive()) editing_ = nullptr;
}

void UiComponentDrawer::DrawObject(const Frame& frame, SceneObject& object, const UiRect* parentRect,
                                   Button* enclosing) {
    // Returning here leaves out the whole subtree, both its drawing and its hits.
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    UiRect rect;
    bool placed = false;
    if (auto* layout = object.GetComponent<RectLayout>()) {
        rect = frame.layout.Place(*layout, parentRect ? *parentRect : frame.layout.Root());
        placed = true;
    } else if (parentRect) {
        // No layout of its own: it fills its parent, as a button's label does.
        rect = *parentRect;
        placed = true;
    }

    // An object with neither a layout nor a placed parent shows nothing itself, but its children
    // are still visited, and one with a RectLayout is placed in the root rect.
    if (placed) {
        Button* button = Enabled(object.GetComponent<Button>());
        Image* image = Enabled(object.GetComponent<Image>());
        float shade = 1, alpha = 1;
        // This case comes before the held one, so a button that stops being interactable under a
        // finger looks greyed, not pressed.
        if (button && !button->interactable) {
            shade = kDisabledShade;
            alpha = kDisabledAlpha;
        } else if (button && frame.held.count(button)) {
            shade = kPressedShade;
        }
        // Pressed by the scene's look: darker and sunk a little into its place.
        UiRect face = rect;
        if (button && button->interactable && ShownPressed(object)) {
            shade = kPressedShade;
            // An inset of 4 turns a face 100 wide into 92. Hits and text keep the full rect, so
            // the press area does not shrink with the look.
            const float inset = kPressedInset * frame.layout.Scale();
            face = {rect.x + inset, rect.y + inset, std::max(0.0f, rect.width - 2 * inset),
                    std::max(0.0f, rect.height - 2 * inset)};
        }
        const float rounding = button ? kButtonRounding * frame.layout.Scale() : 0;
        // A visible image is drawn, and a button without an enabled image gets the plain face. A
        // fully transparent image draws nothing, yet its button still adds a hit below.
        if (image && image->color.a > 0) {
            UiRect filled = face;
            // A fill of 0.25 leaves the left quarter of the face, while the hit still spans the
            // full rect.
            filled.width *= image->Fill();
            if (filled.width > 0)
                frame.list.AddRectFilled(ImVec2(filled.x, filled.y), ImVec2(filled.Right(), filled.Bottom()),
                                         ToU32(image->color, shade, alpha), rounding);
        } else if (button && !image) {
            frame.list.AddRectFilled(ImVec2(face.x, face.y), ImVec2(face.Right(), face.Bottom()),
                                     ToU32(kPlainButtonFace, shade, alpha), rounding);
        }
        // An image inside a button passes on that button, so pressing an icon clicks what it sits
        // on. Outside one the hit has a null button, which PointerRouter does not record as
        // pressed.
        if (button)
            frame.hits.Add({rect, button, false});
        else if (image && image->color.a > 0)
            frame.hits.Add({rect, enclosing, false});

        if (auto* text = Enabled(object.GetComponent<Text>())) {
            const float size = text->fontSize * frame.layout.Scale();
            // A label fades with the button it names.
            const Button* owner = button ? button : enclosing;
            // Only the opacity follows the button's state; the text's shade stays 1, so a press
            // does not darken it.
            const float textAlpha = owner && !owner->interactable ? kDisabledAlpha : 1;
            TextPainter::Centred(frame.list, frame.fonts.ForSize(size), size, rect,
                                 ToU32(text->color, 1, textAlpha), text->text);
        }
        // Controls are ImGui windows, which would float over anything drawn later: each is drawn once
        // the whole UI is placed, and only when nothing drawn after it covers it.
        if (auto* slider = Enabled(object.GetComponent<Slider>()))
            Defer(frame, rect, ControlKind::Slider, *slider, rect);
        // The hit is the square box alone, the same one DrawToggle builds from the full rect: 200
        // by 30 gives 30 by 30 at the left.
        if (auto* toggle = Enabled(object.GetComponent<Toggle>()))
            Defer(frame, {rect.x, rect.y, rect.height, rect.height}, ControlKind::Toggle, *toggle, rect);
        if (auto* field = Enabled(object.GetComponent<InputField>()))
            Defer(frame, rect, ControlKind::InputField, *field, rect);
        if (auto* dropdown = Enabled(object.GetComponent<Dropdown>()))
            Defer(frame, rect, ControlKind::Dropdown, *dropdown, rect);
        if (auto* picker = object.GetComponent<ColorPicker>())
            Defer(frame, rect, ControlKind::ColorPicker, *picker, rect);
        // Set after the object's own drawing, so it holds for the children. The parameter is a
        // copy, so siblings are not affected.
        if (button) enclosing = button;
    }

    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i)
        DrawObject(frame, *children[i], placed ? &rect : nullptr, enclosing);
}

void UiComponentDrawer::Defer(const Frame& frame, const UiRect& hitRect, ControlKind kind, Component& control,
                              const UiRect& rect) {
    // The size is read before Add, which makes it the index of the entry added next; in the other
    // order it would point one past the control's own hit.
    pending_.push_back({frame.hits.Size(), kind, &control, rect});
    frame.hits.Add({hitRect, {}, true});
}

void UiComponentDrawer::DrawControl(const Frame& frame, const PendingControl& c) {
    // The casts rely on DrawObject pairing each kind with its component type, so a new kind has to
    // be added in both places.
    switch (c.kind) {
        case ControlKind::Slider:
            return DrawSlider(frame, static_cast<Slider&>(*c.control), c.rect);
        case ControlKind::Toggle:
            return DrawToggle(frame, static_cast<Toggle&>(*c.control), c.rect);
        case ControlKind::InputField:
            return DrawInputField(frame, static_cast<InputField&>(*c.control), c.rect);
        case ControlKind::Dropdown:
            return DrawDropdown(frame, static_cast<Dropdown&>(*c.control), c.rect);
        case ControlKind::ColorPicker:
            return DrawColorPicker(frame, static_cast<ColorPicker&>(*c.control), c.rect);
    }
}

void UiComponentDrawer::DrawSlider(const Frame& frame, Slider& slider, const UiRect& rect) {
    ControlWindow window(&slider, rect, frame.fonts, slider.interactable, rect.height * kWidgetTextShare);
    // ImGui edits a local copy, and the slider changes when the queued action runs. The Ref is
    // tested then because the component may be gone by that time.
    float value = slider.GetValue();
    if (ImGui::SliderFloat("##slider", &value, slider.minValue, slider.maxValue, ""))
        frame.actions.push_back([target = Ref<Slider>(&slider), value] {
            if (target) target->SetValue(value);
        });
}

void UiComponentDrawer::DrawToggle(const Frame& frame, Toggle& toggle, const UiRect& rect) {
    // The box sits at the left of the rect; the label beside it is the toggle's own child text.
    UiRect box{rect.x, rect.y, rect.height, rect.height};
    ControlWindow window(&toggle, box, frame.fonts, toggle.interactable, box.height * kWidgetTextShare);
    // A checkbox is a square as high as its frame: text of 18 with 6 above and below fills a box
    // of 30.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(0, std::max(0.0f, (box.height - ImGui::GetFontSize()) * 0.5f)));
    bool on = toggle.IsOn();
    if (ImGui::Checkbox("##toggle", &on))
        frame.actions.push_back([target = Ref<Toggle>(&toggle), on] {
            if (target) target->SetIsOn(on);
        });
    ImGui::PopStyleVar();
}

void UiComponentDrawer::DrawInputField(const Frame& frame, InputField& field, const UiRect& rect) {
    ControlWindow window(&field, rect, frame.fonts, field.interactable, rect.height * kWidgetTextShare);
    // During typing the component still holds the old text, so the unfinished one comes from
    // editText_.
    std::string text = editing_ == &field ? editText_ : field.GetText();
    ImGui::InputText("##field", &text);
    if (ImGui::IsItemActive()) {
        editing_ = &field;
        editText_ = text;
    }
    // True just on the frame the field stops being active, so EndEdit is queued once per edit,
    // even if the text did not change.
    if (ImGui::IsItemDeactivated()) {
        editing_ = nullptr;
        frame.actions.push_back([target = Ref<InputField>(&field), text] {
            if (target) target->EndEdit(text);
        });
    }
}

void UiComponentDrawer::DrawDropdown(const Frame& frame, Dropdown& dropdown, const UiRect& rect) {
    ControlWindow window(&dropdown, rect, frame.fonts, dropdown.interactable, rect.height * kWidgetTextShare);
    int value = dropdown.GetValue();
    const auto& options = dropdown.options;
    // An index outside the options, such as -1, shows a blank preview instead of reading out of
    // bounds.
    const char* shown = value >= 0 && size_t(value) < options.size() ? options[size_t(value)].c_str() : "";
    if (ImGui::BeginCombo("##dropdown", shown)) {
        for (size_t i = 0; i < options.size(); ++i) {
            // Options with equal text would share an ImGui id; the index keeps them apart.
            ImGui::PushID(int(i));
            // Clicking the option already chosen counts too, so SetValue may be queued with an
            // unchanged value.
            if (ImGui::Selectable(options[i].c_str(), int(i) == value))
                frame.actions.push_back([target = Ref<Dropdown>(&dropdown), chosen = int(i)] {
                    if (target) target->SetValue(chosen);
                });
            ImGui::PopID();
        }
        // EndCombo may be called only when BeginCombo returned true.
        ImGui::EndCombo();
    }
}

void UiComponentDrawer::DrawColorPicker(const Frame& frame, ColorPicker& picker, const UiRect& rect) {
    ControlWindow window(&picker, rect, frame.fonts, picker.interactable,
                         kPickerTextSize * frame.layout.Scale());
    // ImGui sizes the picker's bars by the frame height, so not the padding that fills other controls.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(ImGui::GetFontSize() * 0.3f, ImGui::GetFontSize() * 0.2f));
    // The wheel takes the width less the bar ImGui keeps beside it, and no more than the height.
    const float bar = ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x;
    // In a rect 300 by 200 with a bar of 30 the width is 230, which leaves a wheel of 200 that
    // just fits the height.
    ImGui::SetNextItemWidth(std::min(rect.width, rect.height + bar));
    // The values stay in HSV both ways; through RGB a grey would lose its hue.
    HsvColor hsv = picker.CurrentHsv();
    float values[3] = {hsv.h, hsv.s, hsv.v};
    constexpr ImGuiColorEditFlags kFlags = ImGuiColorEditFlags_InputHSV | ImGuiColorEditFlags_DisplayHSV |
                                           ImGuiColorEditFlags_PickerHueWheel |
                                           ImGuiColorEditFlags_NoSidePreview | ImGuiColorEditFlags_NoInputs |
                                           ImGuiColorEditFlags_NoAlpha | ImGuiColorEditFlags_NoLabel;
    if (ImGui::ColorPicker3("##picker", values, kFlags))
        frame.actions.push_back(
            [target = Ref<ColorPicker>(&picker), picked = HsvColor{values[0], values[1], values[2]}] {
                if (target) target->SetHsv(picked);
            });
    // ImGui's style stack is last in, first out, so this goes before the window's destructor pops
    // its own padding.
    ImGui::PopStyleVar();
}

}  // namespace kerbside
