#include "scenes/ui_factory.h"

namespace kerbside {

SceneObject& MakeUiObject(Engine& engine, SceneObject* parent, std::string name, const UiRect& rect) {
    SceneObject& object = engine.CreateObject(std::move(name), parent);
    auto& layout = object.AddComponent<RectLayout>();
    layout.anchorX = rect.anchorX;
    layout.anchorY = rect.anchorY;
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

}  // namespace kerbside
