#include "settings/settings_panel.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_settings.h"
#include "platform/engine/log.h"
#include "platform/engine/ui_components.h"
#include "world/sound_manager.h"

namespace kerbside {

KERBSIDE_REFLECT(SettingsPanel, Behaviour) {
    KERBSIDE_FIELDS(Panel, MusicSlider, EffectsSlider, ControlsSizeSlider, QualityFaces, WindowFaces,
                    SideFaces, MapFaces);
    KERBSIDE_OPS(Open, Close, MusicVolume, EffectsVolume, ControlsSize, Quality, WindowSize, Fullscreen,
                 PedalsSide, MapUp);
}

namespace {
// Paints every face in the list, so the earlier choice is dimmed in the same pass. An index past
// the end, or any = false, leaves them all dim.
void Light(const std::vector<Ref<Image>>& faces, size_t chosen, bool any = true) {
    for (size_t i = 0; i < faces.size(); ++i)
        if (Image* face = faces[i].Get())
            face->color = any && i == chosen ? SettingsPanel::kChosenFace : SettingsPanel::kOtherFace;
}
}  // namespace

// Null when there is no store, so each caller tests the result; the flag keeps the log to one line
// per panel.
GameSettings* SettingsPanel::Settings() {
    GameSettings* settings = GetEngine().Services().Get<GameSettings>();
    if (!settings && !warned_) {
        warned_ = true;
        GetEngine().GetLog().Write("SettingsPanel: no settings store; changes are not kept");
    }
    return settings;
}

void SettingsPanel::Open() {
    if (SceneObject* panel = Panel.Get()) panel->SetActive(true);
    ShowValues();
}

void SettingsPanel::Close() {
    if (SceneObject* panel = Panel.Get()) panel->SetActive(false);
}

void SettingsPanel::MusicVolume(float volume) {
    GameSettings* settings = Settings();
    if (!settings) return;
    // Stored first, then read back below, so the music gets the value the store holds, not the raw
    // argument.
    settings->SetMusicVolume(volume);
    // The music's volume is the one SoundManager's, which the design's own slider also sets.
    if (SoundManager* music = SoundManager::SoundManagerInstance.Get())
        music->Volume(settings->MusicVolume());
    ShowValues();
}

void SettingsPanel::EffectsVolume(float volume) {
    if (GameSettings* settings = Settings()) settings->SetEffectsVolume(volume);
    Changed();
}

void SettingsPanel::ControlsSize(float scale) {
    if (GameSettings* settings = Settings()) settings->SetControlsScale(scale);
    Changed();
}

void SettingsPanel::Quality(const std::string& name) {
    GameSettings* settings = Settings();
    // A refused name is only logged; Changed still runs and lights the stored level again.
    if (settings && !settings->SetQuality(name))
        GetEngine().GetLog().Write("SettingsPanel: no graphics quality \"" + name + "\"");
    Changed();
}

void SettingsPanel::WindowSize(const std::string& size) {
    GameSettings* settings = Settings();
    if (!settings) return;
    for (const auto& choice : kWindowSizes) {
        if (choice.Name() != size) continue;
        settings->SetWindowSize(choice.width, choice.height);
        // Both values are stored before Changed, so the engine gets the new size and the windowed
        // mode in one go.
        settings->SetFullscreen(false);
        return Changed();
    }
    GetEngine().GetLog().Write("SettingsPanel: no window size \"" + size + "\"");
}

void SettingsPanel::Fullscreen() {
    if (GameSettings* settings = Settings()) settings->SetFullscreen(!settings->Fullscreen());
    Changed();
}

void SettingsPanel::PedalsSide(const std::string& side) {
    GameSettings* settings = Settings();
    if (settings && !settings->SetControlsSide(side))
        GetEngine().GetLog().Write("SettingsPanel: no side \"" + side + "\"");
    Changed();
}

void SettingsPanel::MapUp(const std::string& up) {
    GameSettings* settings = Settings();
    if (settings && !settings->SetMinimapUp(up))
        GetEngine().GetLog().Write("SettingsPanel: no minimap way up \"" + up + "\"");
    Changed();
}

void SettingsPanel::Changed() {
    if (GameSettings* settings = Settings()) settings->ApplyTo(GetEngine());
    ShowValues();
}

void SettingsPanel::ShowValues() {
    GameSettings* settings = Settings();
    if (!settings) return;
    if (Slider* slider = MusicSlider.Get()) slider->SetValueWithoutNotify(settings->MusicVolume());
    if (Slider* slider = EffectsSlider.Get()) slider->SetValueWithoutNotify(settings->EffectsVolume());
    if (Slider* slider = ControlsSizeSlider.Get()) slider->SetValueWithoutNotify(settings->ControlsScale());

    const std::string quality = settings->Quality();
    for (size_t i = 0; i < kQualities.size(); ++i)
        if (quality == kQualities[i]) Light(QualityFaces, i);
    // The window's faces: its sizes, then the full screen, lit alone while it is on.
    size_t window = kWindowSizes.size();
    if (!settings->Fullscreen())
        for (size_t i = 0; i < kWindowSizes.size(); ++i)
            if (kWindowSizes[i].width == settings->WindowWidth() &&
                kWindowSizes[i].height == settings->WindowHeight())
                window = i;
    Light(WindowFaces, window, settings->Fullscreen() || window < kWindowSizes.size());
    Light(SideFaces, settings->ControlsSide() == "left" ? 0 : 1);
    Light(MapFaces, settings->MinimapUp() == "north" ? 1 : 0);
}

}  // namespace kerbside
