/*
 * Translates between the text and numbers in a PrefsStore and settings the engine can use. Nothing
 * is cached: a getter reads the store each time and repairs what it finds, without writing the
 * repair back. Setters apply the same limits before storing, except that those taking a name
 * refuse an unknown one. A setter touches the store alone, so ApplyTo has to run afterwards for
 * the engine to follow.
 */
#include "platform/engine/game_settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/engine/graphics_quality.h"
#include "platform/store/prefs_store.h"

namespace kerbside {
namespace {

float Unit(float value, float fallback) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : fallback;
}

int WindowSide(int side, int fallback, int minimum) {
    // Zero and below mean no usable size, not a small one: for a width, 0 gives 1280, while 100
    // gives 640 and 9000 gives 8192.
    return side <= 0 ? fallback : std::clamp(side, minimum, GameSettings::kMaxWindowSide);
}

}  // namespace

std::string GameSettings::PathBeside(const std::string& progressPath) {
    if (progressPath.empty()) return {};
    const std::filesystem::path progress(progressPath);
    // Only the last extension moves behind the suffix: slot.1.db gives slot.1-settings.db, and a
    // name without an extension simply gains the suffix.
    const std::string name = progress.filename() == "progress.db"
                                 ? std::string("settings.db")
                                 : progress.stem().string() + "-settings" + progress.extension().string();
    return (progress.parent_path() / name).string();
}

void GameSettings::ApplyTo(Engine& engine) const {
    Application& app = engine.App();
    app.effectsVolume = EffectsVolume();
    app.display = {WindowWidth(), WindowHeight(), Fullscreen()};
    app.controlsScale = ControlsScale();
    app.pedalsOnLeft = ControlsSide() == "left";
    app.minimapNorthUp = MinimapUp() == "north";
    // The quality service may be absent; the other settings are in force by then either way.
    if (auto* quality = engine.Services().Get<GraphicsQuality>()) quality->SetModeName(Quality());
}

float GameSettings::MusicVolume() const {
    return Unit(store_.GetFloat(kMusicVolume, 1.0f), 1.0f);
}

void GameSettings::SetMusicVolume(float volume) {
    store_.SetFloat(kMusicVolume, Unit(volume, 1.0f));
}

float GameSettings::EffectsVolume() const {
    return Unit(store_.GetFloat(kEffectsVolume, 1.0f), 1.0f);
}

void GameSettings::SetEffectsVolume(float volume) {
    store_.SetFloat(kEffectsVolume, Unit(volume, 1.0f));
}

int GameSettings::WindowWidth() const {
    return WindowSide(store_.GetInt(kWindowWidth, kDefaultWindowWidth), kDefaultWindowWidth, kMinWindowWidth);
}

int GameSettings::WindowHeight() const {
    return WindowSide(store_.GetInt(kWindowHeight, kDefaultWindowHeight), kDefaultWindowHeight,
                      kMinWindowHeight);
}

void GameSettings::SetWindowSize(int width, int height) {
    store_.SetInt(kWindowWidth, WindowSide(width, kDefaultWindowWidth, kMinWindowWidth));
    store_.SetInt(kWindowHeight, WindowSide(height, kDefaultWindowHeight, kMinWindowHeight));
}

bool GameSettings::Fullscreen() const {
    return store_.GetInt(kFullscreen, 0) != 0;
}

void GameSettings::SetFullscreen(bool on) {
    store_.SetInt(kFullscreen, on ? 1 : 0);
}

std::string GameSettings::Quality() const {
    std::string name = store_.GetText(kQuality, "auto");
    // An unknown stored name reads as automatic, so SetModeName above receives a name that
    // ParseMode accepts.
    return GraphicsQuality::ParseMode(name) ? name : "auto";
}

bool GameSettings::SetQuality(std::string_view name) {
    if (!GraphicsQuality::ParseMode(name)) return false;
    store_.SetText(kQuality, name);
    return true;
}

float GameSettings::ControlsScale() const {
    float scale = store_.GetFloat(kControlsScale, 1.0f);
    return std::isfinite(scale) ? std::clamp(scale, kMinControlsScale, kMaxControlsScale) : 1.0f;
}

void GameSettings::SetControlsScale(float scale) {
    store_.SetFloat(kControlsScale,
                    std::isfinite(scale) ? std::clamp(scale, kMinControlsScale, kMaxControlsScale) : 1.0f);
}

std::string GameSettings::ControlsSide() const {
    std::string side = store_.GetText(kControlsSide, "right");
    return side == "left" ? side : "right";
}

bool GameSettings::SetControlsSide(std::string_view side) {
    if (side != "left" && side != "right") return false;
    store_.SetText(kControlsSide, side);
    return true;
}

std::string GameSettings::MinimapUp() const {
    std::string up = store_.GetText(kMinimapUp, "heading");
    return up == "north" ? up : "heading";
}

bool GameSettings::SetMinimapUp(std::string_view up) {
    if (up != "heading" && up != "north") return false;
    store_.SetText(kMinimapUp, up);
    return true;
}

bool GameSettings::ControlsCardShown() const {
    return store_.GetInt(kControlsCardShown, 0) != 0;
}

// One way: no method of this class sets the mark back to 0.
void GameSettings::MarkControlsCardShown() {
    store_.SetInt(kControlsCardShown, 1);
}

}  // namespace kerbside
