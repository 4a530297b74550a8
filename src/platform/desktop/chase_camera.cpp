#include "platform/desktop/chase_camera.h"

#include <cmath>

#include "platform/engine/scene_object.h"

namespace kerbside {

namespace {
constexpr float kDistance = 7.5f;
constexpr float kHeight = 3.0f;
constexpr float kLookAbove = 1.2f;
constexpr float kFollowRate = 6.0f;  // per second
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

void ChaseCamera::Follow(SceneObject& camera, SceneObject& target, float realDelta) {
    // A new pair (another scene, a restart) starts afresh.
    const bool placed = camera_.Get() == &camera && target_.Get() == &target;
    camera_ = &camera;
    target_ = &target;
    Vec3 forward = target.Forward();
    forward.y = 0;
    forward = forward.Length() > 1e-3f ? forward.Normalized() : Vec3::Forward();
    forward = Quat::AngleAxis(lookYaw_, Vec3::Up()) * forward;
    if (view_ == View::Bonnet) {
        // Fixed to the car: no lag, or the bonnet would swim under the eye.
        Vec3 eye = target.Position() + target.Forward() * kBonnetAhead + Vec3{0, kBonnetHeight, 0};
        camera.SetPosition(eye);
        camera.LookAt(eye + forward * 10.0f);
        return;
    }
    Vec3 goal = target.Position() - forward * kDistance + Vec3{0, kHeight, 0};
    Vec3 at = placed ? camera.Position() : goal;
    float t = 1.0f - std::exp(-kFollowRate * realDelta);
    camera.SetPosition(at + (goal - at) * t);
    camera.LookAt(target.Position() + Vec3{0, kLookAbove, 0});
}

}  // namespace kerbside
