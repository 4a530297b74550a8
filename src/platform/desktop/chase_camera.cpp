#include "platform/desktop/chase_camera.h"

#include <cmath>

#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

namespace {
// On the bonnet: ahead of the car's centre, at a driver's eye height above the origin.
constexpr float kBonnetAhead = 0.9f, kBonnetHeight = 0.75f;
}  // namespace

void ChaseCamera::Look(float degrees, bool held, float realDelta) {
    if (held) {
        lookYaw_ = std::remainder(lookYaw_ + degrees, 360.0f);
        return;
    }
    lookYaw_ *= std::exp(-kReturnRate * realDelta);
    if (std::abs(lookYaw_) < 0.01f) lookYaw_ = 0;
}

void ChaseCamera::Follow(SceneObject& camera, SceneObject& target, float realDelta,
                         const PhysicsWorld* solids) {
    Camera* lens = camera.GetComponent<Camera>();
    // A new pair (another scene, a restart) starts afresh.
    if (camera_.Get() != &camera && lens) baseFieldOfView_ = lens->fieldOfView;
    if (camera_.Get() != &camera || target_.Get() != &target) {
        shot_.reset();
        lastTargetPosition_ = target.Position();
    }
    camera_ = &camera;
    target_ = &target;
    if (view_ == View::Bonnet) {
        Vec3 forward = target.Forward();
        forward.y = 0;
        forward = forward.Length() > 1e-3f ? forward.Normalized() : Vec3::Forward();
        forward = Quat::AngleAxis(lookYaw_, Vec3::Up()) * forward;
        // Fixed to the car: no lag, or the bonnet would swim under the eye.
        Vec3 eye = target.Position() + target.Forward() * kBonnetAhead + Vec3{0, kBonnetHeight, 0};
        camera.SetPosition(eye);
        camera.LookAt(eye + forward * 10.0f);
        if (lens) lens->fieldOfView = baseFieldOfView_;
        lastTargetPosition_ = target.Position();
        return;
    }
    // The body's own velocity where there is one: a frozen car stands still, however it was placed.
    Vec3 velocity;
    if (const auto* body = target.GetComponent<RigidBody>())
        velocity = body->velocity;
    else if (realDelta > 0)
        velocity = (target.Position() - lastTargetPosition_) / realDelta;
    lastTargetPosition_ = target.Position();
    shot_ = ChaseFraming::Next({target.Position(), target.Rotation(), velocity}, shot_, lookYaw_, realDelta,
                               baseFieldOfView_, solids);
    camera.SetPosition(shot_->position);
    camera.SetRotation(shot_->rotation);
    if (lens) lens->fieldOfView = shot_->fieldOfView;
}

}  // namespace kerbside
