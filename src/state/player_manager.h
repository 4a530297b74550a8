#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// The second singleton: it only keeps itself alive across scene loads.
class playerManager : public Behaviour {
    KERBSIDE_TYPE(playerManager)
public:
    static playerManager* Instance();

protected:
    void Awake() override;

private:
    static inline Ref<playerManager> instance;
};

}  // namespace kerbside
