#pragma once

#include <optional>

#include "platform/desktop/chase_framing.h"
#include "platform/engine/engine_object.h"

namespace kerbside {

class PhysicsWorld;
class SceneObject;

// Keeps a camera behind and above the object it follows (the player car) by the chase framing's
// rules. The player can turn it round the car while a look input is held; let go, it swings back
// behind. A second view sits on the bonnet.
class ChaseCamera {
public:
    enum class View { Chase, Bonnet };

    // The camera object must carry a Camera; a new pair starts directly behind the target. With
    // `solids` the camera keeps out of the still world.
    void Follow(SceneObject& camera, SceneObject& target, float realDelta,
                const PhysicsWorld* solids = nullptr);
    // Turns the view by `degrees` round the car while `held`; without it the view eases back.
    void Look(float degrees, bool held, float realDelta);
    void ToggleView() { view_ = view_ == View::Chase ? View::Bonnet : View::Chase; }

    View CurrentView() const { return view_; }
    // Degrees the view is turned from straight behind (or ahead, on the bonnet).
    float LookYaw() const { return lookYaw_; }
    // The chase view's last shot; none before the first, or after a new pair.
    const std::optional<ChaseShot>& LastShot() const { return shot_; }

    static constexpr float kReturnRate = 3.0f;  // per second, once the look is let go

private:
    Ref<SceneObject> camera_;
    Ref<SceneObject> target_;
    View view_ = View::Chase;
    float lookYaw_ = 0;
    std::optional<ChaseShot> shot_;
    float baseFieldOfView_ = 60;  // the camera's own, which the bonnet keeps
    Vec3 lastTargetPosition_;
};

}  // namespace kerbside
