#include "garage/main_ui_manager.h"

namespace kerbside {

KERBSIDE_REFLECT(MainUIManager, Behaviour) {
    t.Static("IsCamOn", &IsCamOn);
    t.Static("IsBackFromGarage", &IsBackFromGarage);
}

}  // namespace kerbside
