#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

class GameSettings;
class Image;
class Slider;

// The player's own settings, the same panel in both scenes: music and effects volume, the window,
// the graphics quality, the on-screen controls and which way the minimap keeps up. Each change
// is stored at once and in force from the next frame.
class SettingsPanel : public Behaviour {
    KERBSIDE_TYPE(SettingsPanel)
public:
    struct WindowSize {
        int width, height;
        std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
    };
    static constexpr std::array<WindowSize, 3> kWindowSizes{{{1280, 720}, {1600, 900}, {1920, 1080}}};
    static constexpr std::array<const char*, 4> kQualities{"low", "medium", "high", "auto"};
    static constexpr std::array<const char*, 2> kSides{"left", "right"};
    static constexpr std::array<const char*, 2> kMapUps{"heading", "north"};

    Ref<SceneObject> Panel;
    Ref<Slider> MusicSlider, EffectsSlider, ControlsSizeSlider;
    // One button face per choice, in the order of the lists above; the stored choice is lit. The
    // window's faces end with the full screen's.
    std::vector<Ref<Image>> QualityFaces, WindowFaces, SideFaces, MapFaces;

    void Open();
    void Close();
    void MusicVolume(float volume);
    void EffectsVolume(float volume);
    void ControlsSize(float scale);
    // "low", "medium", "high" or "auto".
    void Quality(const std::string& name);
    // One of kWindowSizes by its name ("1600x900"); the window leaves the full screen for it.
    void WindowSize(const std::string& size);
    void Fullscreen();
    // "left" or "right": where the pedals sit.
    void PedalsSide(const std::string& side);
    // "heading" (the minimap turns with the car) or "north".
    void MapUp(const std::string& up);

    static constexpr Color kChosenFace{1, 0.8f, 0.2f, 1};
    static constexpr Color kOtherFace{0.24f, 0.28f, 0.36f, 1};

private:
    GameSettings* Settings();
    // Applies what the engine follows and shows the stored values on the panel.
    void Changed();
    void ShowValues();

    bool warned_ = false;
};

}  // namespace kerbside
