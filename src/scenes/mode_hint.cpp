/*
 * Picks the hint once, on waking, so WhichLevel must be set before then; without a Text nothing
 * happens.
 */
#include "scenes/mode_hint.h"

#include "menu/main_scene_handler.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

KERBSIDE_REFLECT(ModeHint, Behaviour) {
    KERBSIDE_FIELDS(cityText, offroadText);
}

void ModeHint::Awake() {
    if (auto* text = Owner().GetComponent<Text>()) text->text = MainSceneHandler::WhichLevel ? cityText : offroadText;
}

}  // namespace kerbside
