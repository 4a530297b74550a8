#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

// Small helpers that scene builders use to lay out UI objects by the reference resolution.
struct UiRect {
    float anchorX = 0.5f, anchorY = 0.5f;
    float offsetX = 0, offsetY = 0;
    float width = 200, height = 40;
};

SceneObject& MakeUiObject(Engine& engine, SceneObject* parent, std::string name, const UiRect& rect);
Text& MakeText(Engine& engine, SceneObject* parent, std::string name, std::string text, const UiRect& rect,
               float fontSize = 24);

}  // namespace kerbside
