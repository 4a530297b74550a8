#pragma once

#include "app/scenario/scripted_game.h"

namespace kerbside {

class DesktopGame;

// Scripts in the window (kerbside --script): each boot starts the game afresh in the same open
// window, with Bullet's physics and the script's input, touches, contacts and advert fill.
GameBooter WindowBooter(DesktopGame& desktop);

}  // namespace kerbside
