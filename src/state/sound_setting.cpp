/*
 * Keeps the stored sound choice, the audio pause and the tints of two buttons in step.
 * RestoreSound reads the choice and ChooseSound writes it; both end in ShowSound, which does not
 * touch the store.
 */
#include "state/sound_setting.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui_components.h"
#include "platform/store/prefs_store.h"

namespace kerbside {

void RestoreSound(Engine& engine, Image* onImage, Image* offImage) {
    PrefsStore& prefs = engine.Store();
    if (!prefs.HasKey(kSoundKey)) {
        prefs.SetText(kSoundKey, "On");
        ShowSound(engine, true, onImage, offImage);
    } else {
        ShowSound(engine, prefs.GetText(kSoundKey) == "On", onImage, offImage);
    }
}

void ChooseSound(Engine& engine, bool on, Image* onImage, Image* offImage) {
    engine.Store().SetText(kSoundKey, on ? "On" : "Off");
    ShowSound(engine, on, onImage, offImage);
}

void ShowSound(Engine& engine, bool on, Image* onImage, Image* offImage) {
    engine.App().audioPaused = !on;
    // Either image may be null; the pause above still takes effect.
    if (onImage) onImage->color = on ? kSoundChosenTint : kSoundOtherTint;
    if (offImage) offImage->color = on ? kSoundOtherTint : kSoundChosenTint;
}

}  // namespace kerbside
