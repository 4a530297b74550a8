#include "world/ui_world_space.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/render_components.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

KERBSIDE_REFLECT(UIWorldSpace, Behaviour) {
    KERBSIDE_FIELDS(bar);
}

void UIWorldSpace::Update() {
    if (!bar) return;
    auto* layout = bar->GetComponent<RectLayout>();
    Engine& engine = GetEngine();
    const Camera* camera = engine.MainCamera();
    if (!layout || !camera || engine.screenWidth <= 0 || engine.screenHeight <= 0) return;
    // A point behind the camera comes as it is (negative depth); the scene may hide the bar then.
    const Vec3 screen = camera->WorldToScreenPoint(Owner().Position());
    // Reference pixels scale to the screen by one factor (the UI is never stretched), so a screen
    // of another shape than 16:9 divides both axes by the same one.
    const float scale =
        std::min(float(engine.screenWidth) / kReferenceWidth, float(engine.screenHeight) / kReferenceHeight);
    layout->anchorX = layout->anchorY = 0;
    layout->offsetX = screen.x / scale;
    layout->offsetY = screen.y / scale;
}

}  // namespace kerbside
