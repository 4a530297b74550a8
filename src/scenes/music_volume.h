#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// The music's volume on the slider of its own object: moving it sets the live SoundManager's
// volume, and the slider shows that volume each time its panel opens.
class MusicVolume : public Behaviour {
    KERBSIDE_TYPE(MusicVolume)
protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace kerbside
