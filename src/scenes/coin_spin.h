#pragma once

#include <string>

#include "platform/engine/behaviour.h"

namespace kerbside {

// Spins a UI coin while a bool of the animator on the same object is set: the width of its rect
// layout turns through the coin's edge and it swells a little; it rests at its own size otherwise.
class CoinSpin : public Behaviour {
    KERBSIDE_TYPE(CoinSpin)
public:
    std::string flag = "IsCoin";
    float turnsPerSecond = 1.5f;
    float swell = 0.2f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float width_ = 0, height_ = 0;
    float turn_ = 0;
};

}  // namespace kerbside
