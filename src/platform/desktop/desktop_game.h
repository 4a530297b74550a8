#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/ui/shown_control.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace kerbside {

class AdFill;
class AdSimulation;
class PhysicsWorld;
class GameSettings;
class PrefsStore;
class RecordingLinks;
class ScriptedInput;
class LogFile;

struct DesktopOptions {
    std::string storePath;     // empty: the XDG data directory
    std::string settingsPath;  // empty: beside the progress store
    int scene = 0;             // start in this scene (after scene 0 has set the game up)
    int frames = -1;           // quit after this many frames; -1 runs until closed
    int track = 0;             // 1..4: start on that offroad track
    std::string screenshot;    // PNG written at quit
    bool autodrive = false;
    bool bench = false;
    // The log's lines on the terminal too; without it they go to the log file only.
    bool verbose = false;
    std::string quality;  // a graphics mode's name for the whole run; empty: the player's setting
};

// What the program gives the desktop driver: its scenes and types, and the choices that depend
// on what a scene holds. The driver itself knows no game.
struct DesktopContent {
    std::function<std::vector<SceneDefinition>()> scenes;
    // Registers every reflected type; called once before the first engine starts.
    std::function<void()> registerTypes;
    // Which camera follows what in the active scene; none leaves the scene's cameras be.
    struct CameraFollow {
        SceneObject* camera = nullptr;
        SceneObject* target = nullptr;
    };
    std::function<CameraFollow(Engine&)> cameraFollow;
    // The road loop that --autodrive follows in the active scene (empty where there is none).
    std::function<std::vector<Vec3>(const Engine&)> autodriveRoute;
    // Puts the car on offroad track N for --track; false when the scene has no such track.
    std::function<bool(Engine&, int track)> showTrack;
    // --scene N skips the scenes before it: what they would have chosen is chosen here.
    std::function<void(Engine&, int scene)> skipToScene;
    // Work the first frame need not wait for, done once it is shown: what the next scene will
    // need, made ahead so that scene's load is shorter.
    std::function<void()> afterFirstFrame;
};

// A script in the window: its input instead of the player's, its trigger enters and contacts
// after Bullet's, its advert fill, and links remembered instead of opened.
struct ScriptHooks {
    ScriptedInput* input = nullptr;
    PhysicsWorld* injectedPhysics = nullptr;
    const AdFill* adFill = nullptr;
};

// The desktop game: one window, the engine's frames at 60 per second, drawn, heard and played.
// `Run` is the player's game. A script drives the same window step by step instead: `OpenWindow`,
// then `Boot`, `Frames` and `Stop` as often as it restarts the game.
class DesktopGame {
public:
    DesktopGame(DesktopOptions options, DesktopContent content);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // The player's game; the process exit code (1 when the screenshot could not be written). In the
    // browser it returns at once with the game running: the page's animation frames drive it from
    // then on.
    int Run();
    // The browser tab was hidden or shown: the game pauses and what it saved goes to the device.
    void PageHidden(bool hidden);

    // False, having said why on stderr, when no window can be opened.
    bool OpenWindow();
    // Starts the game as a new process would on `store` with the player's `settings`: statics
    // reset, a fresh engine, scene 0. With `script`, frames are exact 1/60 s steps fed by the script.
    void Boot(PrefsStore& store, PrefsStore& settings, uint64_t seed, const ScriptHooks* script = nullptr);
    // Ends the running game at once, with no quit handling.
    void Stop();
    bool Running() const;
    Engine& GetEngine();
    AdSimulation& Ads();
    // The addresses a script's game asked to open.
    const RecordingLinks& RecordedLinks() const;

    // Runs a script's frames in the window, drawing the first, the last, every tenth and those
    // that change the scene; the game's work runs in every one. False once the window was closed
    // or the game quit.
    bool Frames(int count);
    // After a script: the options' frames (or until closed), then the screenshot.
    void FinishAfterScript();
    // Whether the screenshot asked for could not be written (the reason is on stderr).
    bool ScreenshotFailed() const { return screenshotFailed_; }

    // What the player can press as drawn last frame (the page's tests tap them).
    std::vector<ShownControl> ShownControls() const;

private:
    struct Window;
    struct Session;
    struct PlayerStores;
    // The player's game in steps, so either this loop or the browser's can run it.
    bool StartPlay();
    bool PlayFrame();
    void EndPlay();
    // The player's stores committed, and in the browser copied to the device.
    void SaveNow();
    // One frame; `last` writes the screenshot. A frame not `drawn` runs the game's work but draws
    // and presents nothing.
    bool Frame(bool last, bool drawn = true);
    // The window follows the display the settings ask for.
    void FollowDisplay();
    void PrintSummary();

    DesktopOptions options_;
    DesktopContent content_;
    // The player's game writes its log beside its progress; a script's run has none. It outlives
    // the session, whose objects may log while they go.
    std::unique_ptr<LogFile> logFile_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<PlayerStores> stores_;
    int playedFrames_ = 0;
    bool typesRegistered_ = false;
    bool screenshotFailed_ = false;
};

}  // namespace kerbside
