#pragma once

#include <string>
#include <vector>

#include "scenes/ui_factory.h"

namespace kerbside {

class ControlsCard;
class SettingsPanel;

// What the controls card lists for one scene, a column each.
struct ControlsCardLines {
    std::vector<std::string> keys, pad, touch;
};

struct SettingsUi {
    SettingsPanel* panel = nullptr;
    ControlsCard* card = nullptr;
};

// The player's settings panel and the scene's controls card over `canvas`, both hidden, and the
// help button ("?", key H) at `help` that opens and closes the card. The scene's own settings
// panel opens the player's with a button bound to SettingsPanel.Open.
SettingsUi BuildSettingsUi(Engine& engine, SceneObject& canvas, const ControlsCardLines& lines,
                           const UiRect& help, bool showCardOnFirstRun);

}  // namespace kerbside
