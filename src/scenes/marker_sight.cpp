/*
 * Tests each anchor against the main camera every frame and switches its marker to match. Without
 * a camera or an anchor, the marker is hidden.
 */
#include "scenes/marker_sight.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/render_components.h"

namespace kerbside {

KERBSIDE_REFLECT(MarkerSight, Behaviour) {
    KERBSIDE_FIELDS(anchors, markers, maxDistance);
}

void MarkerSight::Update() {
    const Camera* lens = GetEngine().MainCamera();
    const SceneObject* eye = lens ? &lens->Owner() : nullptr;
    // Entries without a partner in the other list are left alone.
    const size_t count = std::min(anchors.size(), markers.size());
    for (size_t i = 0; i < count; ++i) {
        SceneObject* marker = markers[i].Get();
        if (!marker) continue;
        const SceneObject* anchor = anchors[i].Get();
        bool show = anchor && lens && anchor->ActiveInHierarchy();
        if (show) {
            const Vec3 to = anchor->Position() - eye->Position();
            // The dot product is the depth along the view: an anchor 10 behind the camera gives
            // -10 and is hidden, however near.
            show = Vec3::Dot(to, eye->Forward()) > lens->nearClip && to.Length() <= maxDistance;
        }
        if (marker->ActiveSelf() != show) marker->SetActive(show);
    }
}

}  // namespace kerbside
