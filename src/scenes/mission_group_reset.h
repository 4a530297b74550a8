#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// On a mission's group (its items, or a passenger's pick-up set). Taking an item, arriving at the
// pick-up place and boarding each switch a piece off for good; each time an offer shows the group
// again they are back, so that a mission failed or declined part way can be played again without
// a reload.
class MissionGroupReset : public Behaviour {
    KERBSIDE_TYPE(MissionGroupReset)
public:
    // Shown again, each with its collider switched on again.
    std::vector<Ref<SceneObject>> pieces;
    // The waiting passenger: back where the group first showed them, standing, not walking.
    Ref<SceneObject> passenger;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Vec3 waitsAt_;
    Quat facing_;
};

}  // namespace kerbside
