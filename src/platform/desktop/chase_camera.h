#pragma once

#include "platform/engine/engine_object.h"

namespace kerbside {

class SceneObject;

// Keeps a camera behind and above the object it follows (the player car), smoothly. The player can
// turn it round the car while a look input is held; let go, it swings back behind. A second view
// sits on the bonnet.
class ChaseCamera {
public:
    enum class View { Chase, Bonnet };

    // The camera object must carry a Camera; a new pair starts directly behind the target.
    void Follow(SceneObject& camera, SceneObject& target, float realDelta);
    // Turns the view by `degrees` round the car while `held`; without it the view eases back.
    void Look(float degrees, bool held, float realDelta);
    void ToggleView() { view_ = view_ == View::Chase ? View::Bonnet : View::Chase; }

    View CurrentView() const { return view_; }
    // Degrees the view is turned from straight behind (or ahead, on the bonnet).
    float LookYaw() const { return lookYaw_; }

    static constexpr float kReturnRate = 3.0f;  // per second, once the look is let go

private:
    Ref<SceneObject> camera_;
    Ref<SceneObject> target_;
    View view_ = View::Chase;
    float lookYaw_ = 0;
};

}  // namespace kerbside
