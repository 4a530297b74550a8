#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// Shows each world marker only while its anchor is in play, in front of the main camera and
// near enough to matter, so the screen does not fill with far-off or mirrored markers.
class MarkerSight : public Behaviour {
    KERBSIDE_TYPE(MarkerSight)
public:
    // Pairs by index: the marker shown over the anchor.
    std::vector<Ref<SceneObject>> anchors, markers;
    float maxDistance = 150;

protected:
    void Update() override;
};

}  // namespace kerbside
