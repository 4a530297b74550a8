#include "platform/engine/shortcut_keys.h"

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

void ShortcutKeys::Press(Engine& engine, const std::unordered_set<std::string>& keysDown) {
    if (keysDown.empty()) return;
    std::vector<Ref<Button>> due;
    engine.ForEachObject([&](SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        if (auto* button = object.GetComponent<Button>())
            if (!button->shortcutKey.empty() && keysDown.count(button->shortcutKey)) due.emplace_back(button);
    });
    // Pressed after the walk: a handler may show, hide or destroy objects.
    for (auto& button : due)
        if (button) button->Click();
}

}  // namespace kerbside
