#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// Keeps a UI element on the screen position of this object, as the main camera sees it.
class UIWorldSpace : public Behaviour {
    KERBSIDE_TYPE(UIWorldSpace)
public:
    // The bar or marker placed over this object.
    Ref<SceneObject> bar;

    // The UI's reference size, which a RectLayout's offsets count in, bottom-left origin.
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

protected:
    void Update() override;
};

}  // namespace kerbside
