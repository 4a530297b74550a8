#pragma once

namespace kerbside {

class Engine;

// Scene 1: the city and the offroad tracks.
inline constexpr const char* kDrivingSceneName = "MAINSCENE";
void BuildDrivingScene(Engine& engine);

}  // namespace kerbside
