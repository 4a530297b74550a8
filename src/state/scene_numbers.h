#pragma once

namespace kerbside {

// The game's scenes by their place in its scene list (GameScenes in scenes/game_scenes.cpp), as
// scene loads and the active scene's index count them.
inline constexpr int kMenuScene = 0;
inline constexpr int kDrivingScene = 1;

}  // namespace kerbside
