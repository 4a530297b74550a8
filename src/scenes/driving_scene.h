#pragma once

#include "scenes/mission_content_builder.h"

namespace kerbside {

class Engine;
class ScoreCollector;

// Scene 1: the city and the offroad tracks.
inline constexpr const char* kDrivingSceneName = "MAINSCENE";
void BuildDrivingScene(Engine& engine);

// The missions' content in the mission controller's arrays, by mission number.
void WireMissionContent(ScoreCollector& missions, const MissionContent& content);

}  // namespace kerbside
