#pragma once

#include <string_view>

namespace kerbside {

// Whether a key of the keyboard or a game controller's button can have this name in the input the
// engine gets: SDL's name of the key (a character key is its character, letters in capitals:
// "A", "7", "ü"; the others "Space", "Return", "Left Shift", "Keypad 4" ...), or "Pad " and the
// button's SDL name with a capital ("Pad A", "Pad Start", "Pad Dpup" ...).
bool IsKeyName(std::string_view name);

}  // namespace kerbside
