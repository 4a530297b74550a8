#pragma once

#include "mission/goal_guide.h"
#include "mission/play_handler.h"
#include "mission/score_collector.h"
#include "platform/engine/engine.h"

namespace kerbside {

// The guide to the goal: "GoalGuide" with its arrow over the car ("GoalArrow"), its canvas with
// the edge marker ("GoalGuideCanvas" / "GoalEdgeMarker") and its minimap marker ("GoalMapMarker"),
// all hidden until a goal is chosen. Build it before the HUD's canvas, so panels draw over the
// edge marker.
GoalGuide& BuildGoalGuide(Engine& engine, ScoreCollector& missions, PlayHandler& level, SceneObject& car);

}  // namespace kerbside
