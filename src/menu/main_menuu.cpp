/*
 * Turns its owner round the vehicle by x each frame, with x easing toward a target instead of
 * jumping to it. One moving finger sets the target from its swipe and narrows the view; no finger,
 * or more than one, eases both back to the drift and the wide view.
 */
#include "menu/main_menuu.h"

#include "platform/engine/engine.h"
#include "platform/engine/render_components.h"

namespace kerbside {

KERBSIDE_REFLECT(MainMenuu, Behaviour) {
    KERBSIDE_FIELDS(cameraRotateSpeed, x, vehicleRoot);
}

void MainMenuu::Update() {
    if (!vehicleRoot) return;
    Engine& engine = GetEngine();
    const std::vector<Touch>& touches = engine.Input().touches;
    const float frameTime = float(engine.Time().deltaTime);
    Camera* camera = engine.MainCamera();

    if (touches.size() == 1) {
        // A finger resting on the screen holds the orbit where it is.
        if (touches[0].phase == Touch::Phase::Moved) {
            const float swipe = Clamp(touches[0].deltaX, -kSwipeLimit, kSwipeLimit);
            // At the default speed of 5 the target stays within 2 * 5 = 10 either way.
            x = Lerp(x, swipe * cameraRotateSpeed, 2 * frameTime);
            if (camera) {
                camera->fieldOfView = Clamp(camera->fieldOfView, kZoomedFov, kWideFov);
                camera->fieldOfView = Lerp(camera->fieldOfView, kZoomedFov, frameTime);
            }
        }
    } else {
        x = Lerp(x, kDrift, 2 * frameTime);
        if (camera) camera->fieldOfView = Lerp(camera->fieldOfView, kWideFov, frameTime);
    }
    Owner().RotateAround(vehicleRoot->Position(), Vec3::Up(), x);
}

}  // namespace kerbside
