#include "menu/main_menuu.h"

namespace kerbside {

KERBSIDE_REFLECT(MainMenuu, Behaviour) {
    KERBSIDE_FIELDS(cameraRotateSpeed, x, vehicleRoot);
}

// TODO(menu): stub until the orbit camera lands.
void MainMenuu::Update() {}

}  // namespace kerbside
