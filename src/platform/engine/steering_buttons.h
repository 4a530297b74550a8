#pragma once

#include "platform/engine/button_binding.h"
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// Where a driver's on-screen steering buttons report to the scene: each edge of a hold, pressed
// or released, calls its bound operation, as a button's press does. The driver sets what is held
// every frame; only changes call anything.
class SteeringButtons : public Component {
    KERBSIDE_TYPE(SteeringButtons)
public:
    ButtonBinding leftDown, leftUp, rightDown, rightUp;

    void SetLeft(bool held) { Set(leftHeld_, held, leftDown, leftUp); }
    void SetRight(bool held) { Set(rightHeld_, held, rightDown, rightUp); }
    bool LeftHeld() const { return leftHeld_; }
    bool RightHeld() const { return rightHeld_; }

private:
    void Set(bool& state, bool held, const ButtonBinding& down, const ButtonBinding& up);

    bool leftHeld_ = false, rightHeld_ = false;
};

}  // namespace kerbside
