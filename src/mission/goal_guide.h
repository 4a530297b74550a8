#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

class PlayHandler;
class ScoreCollector;
class Text;

// Points the way to the next goal while a mission or an offroad track runs: the nearest item not
// yet taken, the passenger, the drop point, the next checkpoint or the track's destination. An
// arrow over the car turns to it, a marker at the screen's edge shows where it is while it is off
// screen, with the straight-line distance to it in metres, and a minimap marker of the guide's own
// sits on it. In free roam all three are hidden.
class GoalGuide : public Behaviour {
    KERBSIDE_TYPE(GoalGuide)
public:
    Ref<ScoreCollector> Missions;
    Ref<PlayHandler> Level;
    Ref<SceneObject> PlayerCar;
    Ref<SceneObject> Arrow;
    Ref<SceneObject> EdgeMarker;
    Ref<SceneObject> MapPoint;
    // The distance beside the edge marker: its plate (a child of the marker) and its text.
    Ref<SceneObject> DistancePlate;
    Ref<Text> DistanceText;
    float arrowHeight = 1.35f;
    // Reference pixels between the edge marker's centre and the screen's edge.
    float edgeMargin = 40;
    // Reference pixels from the edge marker's centre to its distance plate's, towards the middle
    // of the screen.
    float distanceOffset = 34;

    // A distance as the edge marker shows it: "85 m", and from a kilometre on "1.2 km". One scene
    // unit is a metre: the HUD's "Dist" figure counts tens of them.
    static std::string DistanceLabel(float metres);

    // Where the edge marker goes for a goal at `screen` (WorldToScreenPoint of a screen of
    // width x height pixels), in the same pixels; shown is false while the goal is on screen.
    struct EdgePlace {
        bool shown = false;
        float x = 0, y = 0;
    };
    static EdgePlace PlaceOnEdge(Vec3 screen, float width, float height, float margin);

    // The goal as chosen now from the mission controller's and the level set-up's state.
    SceneObject* ChooseGoal() const;

protected:
    void LateUpdate() override;

private:
    SceneObject* NextOnTrack() const;
    SceneObject* NearestItem(const SceneObject& group) const;
    void ShowEdgeMarker(const SceneObject& goal);
};

}  // namespace kerbside
