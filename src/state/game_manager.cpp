#include "state/game_manager.h"

#include <string>

#include "platform/engine/singleton.h"
#include "platform/store/prefs_store.h"

namespace kerbside {

KERBSIDE_REFLECT(GameManager, Behaviour) {
    KERBSIDE_STATICS(IsAdWatch, IsAdNotAvailable, IsHomeAd);
    KERBSIDE_OPS(Instance);
    t.Reset([] { instance = nullptr; });
}

GameManager* GameManager::Instance() {
    return Singleton<GameManager>::Instance(instance, "GameManager");
}

void GameManager::Awake() {
    // Applied even by a duplicate that is about to remove itself.
    Application& app = GetEngine().App();
    app.sleepTimeout = -1;
    app.targetFrameRate = 60;

    if (!Singleton<GameManager>::Claim(*this, instance)) return;
    WriteShopDefaults();
}

void GameManager::WriteShopDefaults() {
    PrefsStore& prefs = Prefs();
    // Each key on its own, so a store that lacks only some of them gets only those.
    for (const char* kind : kKinds) {
        for (int n = 1; n <= kItemsPerKind; ++n) {
            std::string item = kind + std::to_string(n);
            if (!prefs.HasKey(item + "IsUnlocked")) prefs.SetText(item + "IsUnlocked", n == 1 ? "Yes" : "No");
            if (!prefs.HasKey(item + "Price")) prefs.SetInt(item + "Price", ItemPrice(n));
        }
        std::string current = std::string("Current") + kind;
        if (!prefs.HasKey(current)) prefs.SetInt(current, 1);
    }
}

}  // namespace kerbside
