#pragma once

#include <string>
#include <unordered_set>

namespace kerbside {

class Engine;

// Presses the buttons whose shortcut key went down this frame, as a click would: only buttons
// shown and interactable, each once, and all found before any is pressed, so a button that a
// handler shows does not take the same key press.
class ShortcutKeys {
public:
    static void Press(Engine& engine, const std::unordered_set<std::string>& keysDown);
};

}  // namespace kerbside
