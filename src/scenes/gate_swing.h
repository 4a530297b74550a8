#pragma once

#include <string>

#include "platform/engine/behaviour.h"

namespace kerbside {

// Swings one of the car's doors, its bonnet or its boot open while a bool of the animator on the
// same object is set, and shut again when it clears. The object is the hinge.
class GateSwing : public Behaviour {
    KERBSIDE_TYPE(GateSwing)
public:
    std::string flag;  // the animator bool that holds it open
    Vec3 axis = Vec3::Up();
    float openDegrees = 65;
    float degreesPerSecond = 140;

    float Angle() const { return angle_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Quat closed_;
    float angle_ = 0;
};

}  // namespace kerbside
