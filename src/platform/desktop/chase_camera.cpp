#include "platform/desktop/chase_camera.h"

#include <cmath>

#include "platform/engine/scene_object.h"

namespace kerbside {

namespace {
constexpr float kDistance = 7.5f;
constexpr float kHeight = 3.0f;
constexpr float kLookAbove = 1.2f;
constexpr float kFollowRate = 6.0f;  // per second
}  // namespace

void ChaseCamera::Follow(SceneObject& camera, SceneObject& target, float realDelta) {
    // A new pair (another scene, a restart) starts afresh.
    const bool placed = camera_.Get() == &camera && target_.Get() == &target;
    camera_ = &camera;
    target_ = &target;
    Vec3 forward = target.Forward();
    forward.y = 0;
    forward = forward.Length() > 1e-3f ? forward.Normalized() : Vec3::Forward();
    Vec3 goal = target.Position() - forward * kDistance + Vec3{0, kHeight, 0};
    Vec3 at = placed ? camera.Position() : goal;
    float t = 1.0f - std::exp(-kFollowRate * realDelta);
    camera.SetPosition(at + (goal - at) * t);
    camera.LookAt(target.Position() + Vec3{0, kLookAbove, 0});
}

}  // namespace kerbside
