#include "menu/main_scene_handler.h"

namespace kerbside {

KERBSIDE_REFLECT(MainSceneHandler, Behaviour) {
    KERBSIDE_STATICS(WhichLevel, ISWeatherr, IsTuning, IsRaceAnim);
}

}  // namespace kerbside
