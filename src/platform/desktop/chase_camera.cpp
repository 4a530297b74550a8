#include "platform/desktop/chase_camera.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"

namespace kerbside {

namespace {
constexpr float kDistance = 7.5f;
constexpr float kHeight = 3.0f;
constexpr float kLookAbove = 1.2f;
constexpr float kFollowRate = 6.0f;  // per second
}  // namespace

void ChaseCamera::Update(Engine& engine, float realDelta) {
    SceneObject* car = engine.FindWithTag("Player");
    SceneObject* cameraObject = engine.FindWithTag("MainCamera");
    if (!car || !cameraObject || !cameraObject->GetComponent<Camera>()) {
        placed_ = false;
        return;
    }
    Vec3 forward = car->Forward();
    forward.y = 0;
    forward = forward.Length() > 1e-3f ? forward.Normalized() : Vec3::Forward();
    Vec3 target = car->Position() - forward * kDistance + Vec3{0, kHeight, 0};
    Vec3 at = placed_ ? cameraObject->Position() : target;
    float t = 1.0f - std::exp(-kFollowRate * realDelta);
    Vec3 position = at + (target - at) * t;
    cameraObject->SetPosition(position);
    cameraObject->LookAt(car->Position() + Vec3{0, kLookAbove, 0});
    placed_ = true;
}

}  // namespace kerbside
