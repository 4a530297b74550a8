#pragma once

#include <string>
#include <string_view>

namespace kerbside {

class Engine;
class PrefsStore;

// The player's settings, kept in a store of their own beside the progress store. Each value reads
// its default until the player changes it; values out of range read as the nearest allowed one, so
// a hand-edited file cannot make the window vanish or the music deafen.
class GameSettings {
public:
    // Every setting's key starts so; none of the progress keys does.
    static constexpr std::string_view kKeyPrefix = "Settings.";
    static constexpr std::string_view kMusicVolume = "Settings.MusicVolume";
    static constexpr std::string_view kEffectsVolume = "Settings.EffectsVolume";
    static constexpr std::string_view kWindowWidth = "Settings.WindowWidth";
    static constexpr std::string_view kWindowHeight = "Settings.WindowHeight";
    static constexpr std::string_view kFullscreen = "Settings.Fullscreen";
    static constexpr std::string_view kQuality = "Settings.Quality";
    static constexpr std::string_view kControlsScale = "Settings.ControlsScale";
    static constexpr std::string_view kControlsSide = "Settings.ControlsSide";
    static constexpr std::string_view kControlsCardShown = "Settings.ControlsCardShown";
    static constexpr std::string_view kMinimapUp = "Settings.MinimapUp";

    static constexpr int kDefaultWindowWidth = 1280, kDefaultWindowHeight = 720;
    static constexpr int kMinWindowWidth = 640, kMinWindowHeight = 360;
    // No display is wider or taller; beyond it the GL driver and X fail to make the window.
    static constexpr int kMaxWindowSide = 8192;
    static constexpr float kMinControlsScale = 0.5f, kMaxControlsScale = 2.0f;

    explicit GameSettings(PrefsStore& store) : store_(store) {}

    // The settings file beside a progress file: settings.db beside progress.db, NAME-settings.db
    // beside any other NAME.db; empty (kept in memory) for an empty path.
    static std::string PathBeside(const std::string& progressPath);

    // Puts every setting the engine and its driver follow into force: the effects volume, the
    // window, the on-screen controls, the minimap and the graphics mode. The music's volume is the game's.
    void ApplyTo(Engine& engine) const;

    float MusicVolume() const;  // 0..1
    void SetMusicVolume(float volume);
    float EffectsVolume() const;  // 0..1
    void SetEffectsVolume(float volume);
    // Within the minimum and kMaxWindowSide; a size of 0 or less (never one the game stores) reads
    // as the default. The driver fits it to the display.
    int WindowWidth() const;
    int WindowHeight() const;
    void SetWindowSize(int width, int height);
    bool Fullscreen() const;
    void SetFullscreen(bool on);
    std::string Quality() const;             // "low", "medium", "high" or "auto"
    bool SetQuality(std::string_view name);  // false, and nothing stored, for another name
    float ControlsScale() const;
    void SetControlsScale(float scale);
    std::string ControlsSide() const;  // "right" or "left": where the pedals sit; steering takes the other
    bool SetControlsSide(std::string_view side);
    // "heading" (the map turns so that the car points up) or "north".
    std::string MinimapUp() const;
    bool SetMinimapUp(std::string_view up);
    // True once the controls card has been shown on some run.
    bool ControlsCardShown() const;
    void MarkControlsCardShown();

    PrefsStore& Store() { return store_; }

private:
    PrefsStore& store_;
};

}  // namespace kerbside
