/*
 * Swaps the city for one offroad track by looking the objects up by name, then moves the tagged
 * car onto that track's start pose.
 */
#include "scenes/offroad_start.h"

#include <string>

#include "platform/engine/engine.h"

namespace kerbside {

namespace {
SceneObject* FindAnyByName(Engine& engine, const std::string& name) {
    return engine.FindObject([&](SceneObject& o) { return o.Name() == name; }, true);
}
}  // namespace

bool ShowOffroadTrack(Engine& engine, int track) {
    SceneObject* tracks = FindAnyByName(engine, "OffRoadTracks");
    SceneObject* level = FindAnyByName(engine, "Track" + std::to_string(track));
    SceneObject* pose = FindAnyByName(engine, "StartPose" + std::to_string(track));
    SceneObject* car = engine.FindWithTag("Player");
    // Nothing has changed yet at this point, so a number without a track leaves the city showing.
    if (!tracks || !level || !pose || !car) return false;
    if (SceneObject* city = FindAnyByName(engine, "City")) city->SetActive(false);
    tracks->SetActive(true);
    level->SetActive(true);
    car->SetPosition(pose->Position());
    car->SetRotation(pose->Rotation());
    return true;
}

}  // namespace kerbside
