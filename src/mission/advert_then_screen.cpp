/*
 * Shows a notice for two real seconds around an advert, then opens the given screen, which appears
 * even when there is no AdsManager instance.
 */
#include "mission/advert_then_screen.h"

#include "services/ads_manager.h"
#include "state/scene_refs.h"

namespace kerbside {

// The references are taken by value because the sequence outlives the call and uses them after its
// waits.
Sequence AdvertThenScreen(Ref<SceneObject> notice, void (AdsManager::*show)(), Ref<SceneObject> screen) {
    SetActive(notice, true);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBannerAtTop();
    co_await WaitRealSeconds{1};
    if (AdsManager* ads = AdsManager::Instance()) (ads->*show)();
    co_await WaitRealSeconds{1};
    SetActive(notice, false);
    SetActive(screen, true);
}

}  // namespace kerbside
