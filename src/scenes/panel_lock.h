#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// Keeps the buttons below its object from being pressed while any of `panels` is shown: a panel
// covers them from the pointer, and this keeps their keys (RunButton) from reaching them through it
// (Escape pausing again on the pause panel).
class PanelLock : public Behaviour {
    KERBSIDE_TYPE(PanelLock)
public:
    std::vector<Ref<SceneObject>> panels;

    bool Locked() const { return locked_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();

    bool locked_ = false;
};

}  // namespace kerbside
