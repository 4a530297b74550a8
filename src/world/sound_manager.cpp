#include "world/sound_manager.h"

namespace kerbside {

KERBSIDE_REFLECT(SoundManager, Behaviour) {
    KERBSIDE_STATICS(SoundManagerInstance);
    KERBSIDE_OPS(Volume);
    t.Reset([] { SoundManagerInstance = nullptr; });
}

// TODO(world): stubs until the music lands.
void SoundManager::Awake() {}
void SoundManager::Volume(float) {}

}  // namespace kerbside
