#include "garage/main_ui_manager.h"

namespace kerbside {

KERBSIDE_REFLECT(MainUIManager, Behaviour) {
    KERBSIDE_STATICS(IsCamOn, IsBackFromGarage);
}

}  // namespace kerbside
