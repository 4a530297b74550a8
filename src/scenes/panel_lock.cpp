/*
 * Polls the panels after each frame's updates and rewrites the buttons below its owner only when
 * the answer changes.
 */
#include "scenes/panel_lock.h"

#include <algorithm>
#include <functional>

#include "platform/engine/ui_components.h"

namespace kerbside {

KERBSIDE_REFLECT(PanelLock, Behaviour) {
    KERBSIDE_FIELDS(panels);
    t.Property("locked", &PanelLock::Locked);
}

void PanelLock::Start() {
    // locked_ starts false, so LateUpdate would return early with no panel shown; this call gives
    // the buttons their first state.
    Apply();
}

void PanelLock::LateUpdate() {
    const bool locked = std::any_of(panels.begin(), panels.end(), [](const Ref<SceneObject>& panel) {
        return panel && panel->ActiveInHierarchy();
    });
    if (locked == locked_) return;
    locked_ = locked;
    Apply();
}

void PanelLock::Apply() {
    std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
        if (auto* button = object.GetComponent<Button>()) button->interactable = !locked_;
        for (const auto& child : object.Children()) visit(*child);
    };
    visit(Owner());
}

}  // namespace kerbside
