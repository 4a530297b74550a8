#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// The garage's orbit camera: it drifts round the car by itself, turns with a one-finger swipe
// (the mouse on the desktop) and closes in a little while the player swipes.
class MainMenuu : public Behaviour {
    KERBSIDE_TYPE(MainMenuu)
public:
    float cameraRotateSpeed = 5;
    // Degrees per frame.
    float x = 0;
    Ref<SceneObject> vehicleRoot;

    static constexpr float kDrift = 0.59999996f;
    static constexpr float kSwipeLimit = 2;
    static constexpr float kZoomedFov = 50, kWideFov = 60;

protected:
    void Update() override;
};

}  // namespace kerbside
