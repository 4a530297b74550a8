#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// Folds a figure onto a seat while the bool "IsSit" of the animator on the same object is set:
// the pelvis drops to the object's origin and the legs point forward. Standing again when it clears.
class SitPose : public Behaviour {
    KERBSIDE_TYPE(SitPose)
public:
    Ref<SceneObject> pelvis;
    std::vector<Ref<SceneObject>> legs;
    float seatDrop = 0.15f;  // the pelvis sinks this far below the origin, into the cushion

    bool Sitting() const { return sitting_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float standingHeight_ = 0;
    bool sitting_ = false;
};

}  // namespace kerbside
