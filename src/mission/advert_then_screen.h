#pragma once

#include "platform/engine/scene_object.h"
#include "platform/engine/sequence.h"

namespace kerbside {

class AdsManager;

// Before a screen that ends a stretch of play: `notice` says an advert may appear and the banner
// goes up; a real second later the advert is asked for with `show`; a real second after that the
// notice goes and `screen` shows, whatever the advert did. Real seconds, so that it runs while the
// game time is all but stopped.
Sequence AdvertThenScreen(Ref<SceneObject> notice, void (AdsManager::*show)(), Ref<SceneObject> screen);

}  // namespace kerbside
