#pragma once

#include "platform/desktop/desktop_game.h"

namespace kerbside {

// The game as the desktop driver runs it: the scenes, the types, and what each scene has the
// driver do (the chase camera of the driving scene, the autodrive loop, the offroad starts).
DesktopContent KerbsideContent();

}  // namespace kerbside
