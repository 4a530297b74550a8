/*
 * Applies two app-wide settings on waking and keeps one playerManager as the instance that
 * Instance hands out.
 */
#include "state/player_manager.h"

#include "platform/engine/singleton.h"

namespace kerbside {

KERBSIDE_REFLECT(playerManager, Behaviour) {
    KERBSIDE_OPS(Instance);
    t.Reset([] { instance = nullptr; });
}

playerManager* playerManager::Instance() {
    return Singleton<playerManager>::Instance(instance, "playerManager");
}

void playerManager::Awake() {
    // Set before the claim, so a duplicate applies them too.
    Application& app = GetEngine().App();
    app.sleepTimeout = -1;
    app.targetFrameRate = 60;
    Singleton<playerManager>::Claim(*this, instance);
}

}  // namespace kerbside
