/*
 * Lets the player's car take an item once: the trigger handler switches the collider off, then
 * starts a sequence that hides the item after a short wait.
 */
#include "mission/collision_detection.h"

#include "mission/score_collector.h"
#include "platform/engine/map_marker.h"
#include "platform/engine/physics_components.h"

namespace kerbside {

KERBSIDE_REFLECT(CollisionDetection, Behaviour) {
    KERBSIDE_ROUTINES(AfterCollision);
}

void CollisionDetection::OnTriggerEnter(SceneObject& other) {
    if (!other.CompareTag("Player")) return;
    // Taken once: the item cannot be entered again while it vanishes.
    if (auto* collider = Owner().GetComponent<Collider>()) collider->enabled = false;
    StartSequence("AfterCollision");
}

Sequence CollisionDetection::AfterCollision() {
    SceneObject& item = Owner();
    if (ScoreCollector::IsFirstLevel)
        if (auto* marker = item.GetComponent<MapMarker>()) marker->enabled = false;
    // With its collider already off, the item is skipped by GoalGuide during these 0.3 seconds.
    co_await WaitSeconds{kVanishSeconds};
    item.SetActive(false);
}

}  // namespace kerbside
