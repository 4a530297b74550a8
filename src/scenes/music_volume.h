#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// The music volume's slider shows the live SoundManager's volume each time its panel opens (the
// music may have come from another scene, its volume set there).
class MusicVolume : public Behaviour {
    KERBSIDE_TYPE(MusicVolume)
protected:
    void OnEnable() override;
};

}  // namespace kerbside
