/*
 * Guides a passenger ride by showing the distance to the next stop and playing the timed steps of
 * getting in. Both parts index their scene lists with the passenger mission number. Update calls
 * the first on each frame of the ride and starts the second once when a passenger sits.
 */
#include <cmath>
#include <string>

#include "mission/score_collector.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "state/scene_refs.h"

namespace kerbside {

namespace {

void SetFlag(const Ref<SceneObject>& object, const char* flag, bool value) {
    if (!object) return;
    if (auto* animator = object->GetComponent<Animator>()) animator->SetBool(flag, value);
}

}  // namespace

void ScoreCollector::ShowPassengerDistance() {
    const int32_t n = PassengerMissionNo;
    SceneObject* target = nullptr;
    if (PossitonOfPassenger) {
        target = Entry(Destination, n, "Destination");
        if (target) target->SetActive(true);
    } else {
        target = Entry(PicKUpPoint, n, "PicKUpPoint");
    }
    if (!target || !TotalMissionsObject) return;
    const float distance = (target->Position() - Owner().Position()).Length();
    // Ten scene units count as one shown metre, rounded to the nearest: 1234 units read "Dist
    // 123M".
    TotalMissionsObject->text = "Dist " + std::to_string(std::lround(distance / 10)) + "M";
}

Sequence ScoreCollector::PassengerCont() {
    const int32_t n = PassengerMissionNo;
    Ref<SceneObject> seated = Entry(PassJoan, n, "PassJoan");
    SetActive(seated, true);
    co_await WaitSeconds{1};
    SetFlag(Door, "IsDoorOpen", true);
    co_await WaitSeconds{1.5};
    SetActive(GateOpenSound, true);
    SetFlag(Door, "IsGateRight", true);
    co_await WaitSeconds{3};
    SetFlag(seated, "IsSit", true);
    if (seated && SittingPossition) {
        seated->SetPosition(SittingPossition->Position());
        seated->SetRotation(SittingPossition->Rotation());
    }
    co_await WaitSeconds{1.5};
    SetFlag(Door, "IsGateRight", false);
    SetActive(GateOpenSound, false);
    // The car is released last, 7 seconds after the start (1 + 1.5 + 3 + 1.5), when the door flag
    // has been lowered.
    Freeze(false);
    SetActive(AdjustmentButton, true);
}

}  // namespace kerbside
