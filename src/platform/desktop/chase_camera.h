#pragma once

#include "platform/engine/engine_object.h"

namespace kerbside {

class SceneObject;

// Keeps a camera behind and above the object it follows (the player car), smoothly.
class ChaseCamera {
public:
    // The camera object must carry a Camera; a new pair starts directly behind the target.
    void Follow(SceneObject& camera, SceneObject& target, float realDelta);

private:
    Ref<SceneObject> camera_;
    Ref<SceneObject> target_;
};

}  // namespace kerbside
