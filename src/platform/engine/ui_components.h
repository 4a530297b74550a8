#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/button_binding.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// Where a UI element sits: anchor and pivot in 0..1 of the parent, offset and size in pixels of
// the reference resolution (1280x720), scaled to the window by the driver.
class RectLayout : public Component {
    KERBSIDE_TYPE(RectLayout)
public:
    float anchorX = 0.5f, anchorY = 0.5f;
    float pivotX = 0.5f, pivotY = 0.5f;
    float offsetX = 0, offsetY = 0;
    float width = 100, height = 30;
};

// Every UI component below is drawn, and takes presses, only while enabled (and its object active).
class Text : public Component {
    KERBSIDE_TYPE(Text)
public:
    bool enabled = true;
    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 24;
};

class Image : public Component {
    KERBSIDE_TYPE(Image)
public:
    bool enabled = true;
    Color color{1, 1, 1, 1};
    std::string sprite;
    float Fill() const { return fill_; }
    // The fill amount is kept within 0..1.
    void SetFill(float fill) { fill_ = Clamp01(fill); }

private:
    float fill_ = 1;
};

class Button : public Component {
    KERBSIDE_TYPE(Button)
public:
    bool enabled = true;
    bool interactable = true;
    // What a press calls, as data: the game's panels are bound this way.
    std::vector<ButtonBinding> bindings;
    // Handlers in code, for the drivers' own overlays.
    std::vector<std::function<void()>> onClick;

    // Adds a binding: `operation` of `target`, with its fixed argument if it takes one.
    Button& Bind(Component& target, std::string operation, Value argument = {});
    // A press: runs every binding and handler when the button can be pressed (enabled,
    // interactable, shown).
    bool Click();
};

class Slider : public Component {
    KERBSIDE_TYPE(Slider)
public:
    bool enabled = true;
    float minValue = 0, maxValue = 1;
    bool interactable = true;
    std::vector<std::function<void(float)>> onValueChanged;
    float GetValue() const { return value_; }
    void SetValue(float value);
    // Sets without telling the handlers, as code that mirrors a setting does.
    void SetValueWithoutNotify(float value) { value_ = Clamp(value, minValue, maxValue); }

private:
    float value_ = 0;
};

class Toggle : public Component {
    KERBSIDE_TYPE(Toggle)
public:
    bool enabled = true;
    bool interactable = true;
    std::vector<std::function<void(bool)>> onValueChanged;
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

private:
    bool isOn_ = false;
};

class InputField : public Component {
    KERBSIDE_TYPE(InputField)
public:
    bool enabled = true;
    bool interactable = true;
    std::vector<std::function<void(const std::string&)>> onEndEdit;
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The player finished typing.
    void EndEdit(std::string text);

private:
    std::string text_;
};

class Dropdown : public Component {
    KERBSIDE_TYPE(Dropdown)
public:
    bool enabled = true;
    bool interactable = true;
    std::vector<std::string> options;
    std::vector<std::function<void(int)>> onValueChanged;
    int GetValue() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value) { value_ = value; }

private:
    int value_ = 0;
};

}  // namespace kerbside
