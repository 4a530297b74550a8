#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// The one music object of the run: the first created lives on across scene loads, copies that come
// with a later scene remove themselves. Its volume is its own audio source's.
class SoundManager : public Behaviour {
    KERBSIDE_TYPE(SoundManager)
public:
    static inline Ref<SoundManager> SoundManagerInstance;

    void Volume(float vol);

protected:
    void Awake() override;
};

}  // namespace kerbside
