#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// The card of the scene's keys, pad buttons and touch controls: opened by H, the help button or
// the pause panel, and shown by itself once, the first time a scene that offers it starts on a
// player's device.
class ControlsCard : public Behaviour {
    KERBSIDE_TYPE(ControlsCard)
public:
    Ref<SceneObject> Card;
    // Whether this scene's start shows the card when it has never been shown.
    bool showOnFirstRun = true;

    void Show();
    void Hide();
    void Toggle();
    bool Shown() const;

protected:
    void Start() override;
};

}  // namespace kerbside
