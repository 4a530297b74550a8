/*
 * Shows, hides and toggles the controls card through its active flag, which is the only record of
 * whether it is open.
 */
#include "settings/controls_card.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_settings.h"

namespace kerbside {

KERBSIDE_REFLECT(ControlsCard, Behaviour) {
    KERBSIDE_FIELDS(Card, showOnFirstRun);
    KERBSIDE_OPS(Show, Hide, Toggle);
    t.Property("shown", &ControlsCard::Shown);
}

void ControlsCard::Start() {
    GameSettings* settings = GetEngine().Services().Get<GameSettings>();
    // A scene with showOnFirstRun off returns before the mark is set, so a later scene can still
    // give the first showing.
    if (!showOnFirstRun || !settings || settings->ControlsCardShown()) return;
    settings->MarkControlsCardShown();
    Show();
}

void ControlsCard::Show() {
    if (SceneObject* card = Card.Get()) card->SetActive(true);
}

void ControlsCard::Hide() {
    if (SceneObject* card = Card.Get()) card->SetActive(false);
}

void ControlsCard::Toggle() {
    Shown() ? Hide() : Show();
}

bool ControlsCard::Shown() const {
    const SceneObject* card = Card.Get();
    // An unset card counts as hidden.
    return card && card->ActiveSelf();
}

}  // namespace kerbside
