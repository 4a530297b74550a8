#include "menu/main_scene_handler.h"

namespace kerbside {

KERBSIDE_REFLECT(MainSceneHandler, Behaviour) {
    t.Static("WhichLevel", &WhichLevel);
    t.Static("ISWeatherr", &ISWeatherr);
    t.Static("IsTuning", &IsTuning);
    t.Static("IsRaceAnim", &IsRaceAnim);
}

}  // namespace kerbside
