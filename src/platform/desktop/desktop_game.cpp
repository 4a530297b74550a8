#include "platform/desktop/desktop_game.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "platform/desktop/audio/audio_mixer.h"
#include "platform/desktop/autodrive.h"
#include "platform/desktop/browser/device_save.h"
#include "platform/desktop/browser/frame_cost.h"
#ifdef __EMSCRIPTEN__
#include "platform/desktop/browser/page/browser_page.h"
#endif
#include "platform/desktop/chase_camera.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/frame_stats.h"
#include "platform/desktop/log_file.h"
#include "platform/desktop/physics/bullet_physics.h"
#include "platform/desktop/process_clock.h"
#include "platform/desktop/render/renderer.h"
#include "platform/desktop/scene_change_times.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/ui/desktop_ui.h"
#include "platform/engine/game_settings.h"
#include "platform/engine/scripted_input.h"
#include "platform/engine/type_info.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_registry.h"

namespace kerbside {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
constexpr double kFixedStep = 1.0 / 60.0;
// A script runs faster than anyone could watch, and drawing is most of a frame's cost on a
// software renderer: of a script's run of frames the first, the last and every tenth are drawn,
// and those that change the scene.
constexpr int kScriptDrawEvery = 10;
#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A path the player gave that is no store of the game ends the run, naming what was given.
bool SaysRefused(const PrefsStore& store, const std::string& given) {
    if (!store.Refused()) return false;
    std::fprintf(stderr, "kerbside: %s: %s; it is left as it is, and the game does not start\n", given.c_str(),
                 store.SaveProblem().c_str());
    return true;
}

// Bullet first, then what a script injects, as one physics step.
class SteppedTogether final : public PhysicsWorld {
public:
    SteppedTogether(PhysicsWorld& world, PhysicsWorld& injected) : world_(world), injected_(injected) {}
    void Step(double gameDelta, PhysicsEventSink& sink) override {
        world_.Step(gameDelta, sink);
        injected_.Step(gameDelta, sink);
    }
    std::optional<float> FirstStaticHit(Vec3 from, Vec3 to) const override {
        return world_.FirstStaticHit(from, to);
    }

private:
    PhysicsWorld& world_;
    PhysicsWorld& injected_;
};

}  // namespace

// What lives as long as the window: SDL, the GL context, the UI and the sound.
struct DesktopGame::Window {
    DesktopWindow window{"Kerbside", kWindowWidth, kWindowHeight};
    std::unique_ptr<DesktopUi> ui;
    AudioMixer audio;
    FrameStats stats;
    SceneChangeTimes sceneChanges;
    // Start to the first presented frame of the first game in the window, once it was presented.
    bool firstFramePresented = false;
    std::optional<double> firstFrameSinceStart;
    double firstFrameSinceStatics = 0;
    std::string firstFrameScene;
    double overlayDelta = 0;
    Application::Display shownDisplay;  // what the window was last asked to be
    Clock::time_point previous = Clock::now();
    bool closed = false;
#ifdef __EMSCRIPTEN__
    browser::DeviceSave deviceSave{browser::CopyToDevice};
#endif
};

// The stores of the player's own game (a script brings its own). A refused progress store ends
// the run, so the settings beside it are not opened then.
struct DesktopGame::PlayerStores {
    explicit PlayerStores(const StoreOptions& progress, const StoreOptions& settingsOptions)
        : store(progress), settings(store.Refused() ? StoreOptions{} : settingsOptions) {}
    PrefsStore store;
    PrefsStore settings;
};

// One run of the game, from boot to its end: what a new process would make afresh.
struct DesktopGame::Session {
    Session(PrefsStore& store, PrefsStore& settingsStore, std::vector<SceneDefinition> scenes,
            const ScriptHooks* hooks)
        : script(hooks ? *hooks : ScriptHooks{}),
          settings(settingsStore),
          services(hooks ? hooks->adFill : nullptr),
          engine(store, std::move(scenes)),
          physics(engine) {}

    // A copy of the caller's hooks, empty for a normal run. Frame treats the run as scripted while
    // its input is set, and FinishAfterScript clears that to hand the game to the player.
    ScriptHooks script;
    // Services outlive the engine: its objects may still call them while they are destroyed.
    GameSettings settings;
    VehicleRegistry vehicles;
    DesktopServices services;
    Engine engine;
    BulletPhysics physics;
    // Set only when a script injects physics. It refers to the Bullet world above, so it is
    // declared after it and destroyed before it.
    std::unique_ptr<SteppedTogether> together;
    // A fresh renderer per run, so nothing cached for one engine's objects outlives it.
    Renderer renderer;
    ChaseCamera chase;
    std::unique_ptr<Autodrive> autodrive;
    // The scene the autodrive's route was made for; a different active scene makes Frame build a
    // new one.
    int autodriveScene = -1;
    // False only while a requested track still waits for its scene to become active; Run clears it
    // when the options name one.
    bool trackShown = true;
    Ref<SceneObject> lastCar;
    Vec3 lastCarPosition;
    // Whether lastCarPosition is a valid start for measuring distance. It is cleared on a change
    // of car or track, so that a jump does not count as driving.
    bool carSeen = false;
    double travelled = 0;
    int frame = 0;
};

DesktopGame::DesktopGame(DesktopOptions options, DesktopContent content)
    : options_(std::move(options)), content_(std::move(content)) {}

// The session goes first because its renderer draws through the window's GL context, and SDL shuts
// down only once the window is gone. A window exists only after SDL_Init succeeded, so SDL_Quit is
// not called for an SDL that never started.
DesktopGame::~DesktopGame() {
    session_.reset();
    if (window_) {
        window_.reset();
        SDL_Quit();
    }
}

bool DesktopGame::OpenWindow() {
    if (window_) return true;
    if (!kBrowser && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(
            stderr,
            "kerbside: no display to open a window on.\n"
            "kerbside: on a machine without a screen, run it under a virtual one: xvfb-run make play\n");
        return false;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "kerbside: SDL could not start: %s\n", SDL_GetError());
        return false;
    }
    window_ = std::make_unique<Window>();
    if (!window_->window.Ok()) {
        std::fprintf(stderr, "kerbside: cannot open the game window: %s\n", window_->window.Error().c_str());
        std::fprintf(stderr, "kerbside: without a screen, try: xvfb-run make play\n");
        window_.reset();
        SDL_Quit();
        return false;
    }
    window_->ui = std::make_unique<DesktopUi>(window_->window.Handle(), window_->window.Context());
    window_->ui->autodrive = options_.autodrive;
    return true;
}

void DesktopGame::Boot(PrefsStore& store, PrefsStore& settings, uint64_t seed, const ScriptHooks* script) {
    if (!window_) throw std::logic_error("DesktopGame::Boot needs an open window");
    session_.reset();
    if (!typesRegistered_ && content_.registerTypes) content_.registerTypes();
    typesRegistered_ = true;
    TypeRegistry::ResetStatics();

    session_ = std::make_unique<Session>(store, settings, content_.scenes(), script);
    Session& s = *session_;
    // The log goes to the log file, and to the terminal only when asked (the page's console keeps
    // it, but for a script in the page, which prints what kerbside-sim prints).
    const bool echo = kBrowser ? script == nullptr : options_.verbose;
    s.engine.GetLog().SetSink([this, echo](std::string_view line) {
        if (logFile_) logFile_->Write(line);
        if (echo) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    });
    s.engine.GetRandom().Seed(seed);
    s.engine.Services().Set<VehicleRegistry>(&s.vehicles);
    s.engine.Services().Set<GameSettings>(&s.settings);
    s.settings.ApplyTo(s.engine);
    s.services.Attach(s.engine);
    if (s.script.injectedPhysics) {
        s.together = std::make_unique<SteppedTogether>(s.physics, *s.script.injectedPhysics);
        s.engine.SetPhysics(s.together.get());
    } else {
        s.engine.SetPhysics(&s.physics);
    }
    window_->ui->overlay = [this](float width, float height) {
        if (session_) session_->services.DrawOverlay(width, height, float(window_->overlayDelta));
    };
    if (!options_.quality.empty()) {
        if (auto* quality = s.engine.Services().Get<GraphicsQuality>())
            quality->SetModeName(options_.quality);
    }
    FollowDisplay();
    s.engine.LoadFirstScene();
    window_->sceneChanges.Boot(s.engine.SceneLoads(), s.engine.ActiveSceneIndex());
    window_->previous = Clock::now();
}

// Ends the run but keeps the window open for another Boot.
void DesktopGame::Stop() {
    session_.reset();
}

bool DesktopGame::Running() const {
    return session_ != nullptr;
}

// The reference holds only until the next Boot or Stop, since both destroy the session.
Engine& DesktopGame::GetEngine() {
    if (!session_) throw std::logic_error("no game is running in the window");
    return session_->engine;
}

AdSimulation& DesktopGame::Ads() {
    if (!session_) throw std::logic_error("no game is running in the window");
    return session_->services.Ads();
}

const RecordingLinks& DesktopGame::RecordedLinks() const {
    if (!session_) throw std::logic_error("no game is running in the window");
    return session_->services.Recorded();
}

bool DesktopGame::Frame(bool last, bool drawn) {
    Window& w = *window_;
    Session& s = *session_;
    Engine& engine = s.engine;
    DesktopUi& ui = *w.ui;
    const bool scripted = s.script.input != nullptr;
    auto frameStart = Clock::now();
    w.sceneChanges.FrameStarted(engine.SceneLoadPending());

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) w.closed = true;
        // A script decides focus itself, so a run checks the same with or without a desktop.
        if (event.type == SDL_WINDOWEVENT && !scripted) {
            const auto what = event.window.event;
            if (what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED)
                engine.SetApplicationFocus(false);
            else if (what == SDL_WINDOWEVENT_FOCUS_GAINED)
                engine.SetApplicationFocus(true);
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            s.settings.SetFullscreen(!s.settings.Fullscreen());
            s.settings.ApplyTo(engine);
        }
        // A size the player drags the window to is kept for the next run; a page's canvas follows
        // the browser instead.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESIZED && !scripted &&
            !kBrowser && !(SDL_GetWindowFlags(w.window.Handle()) & SDL_WINDOW_FULLSCREEN)) {
            s.settings.SetWindowSize(event.window.data1, event.window.data2);
            engine.App().display.width = w.shownDisplay.width = s.settings.WindowWidth();
            engine.App().display.height = w.shownDisplay.height = s.settings.WindowHeight();
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F2 && !event.key.repeat)
            s.services.TogglePanel();
        // While a script runs, the player's keys and clicks would change what it checks.
        if (!scripted) ui.ProcessEvent(event);
    }
    if (w.closed) return false;

    if (!s.trackShown && content_.showTrack && engine.ActiveSceneIndex() == options_.scene) {
        s.trackShown = true;
        if (!content_.showTrack(engine, options_.track))
            std::fprintf(stderr, "kerbside: the driving scene has no offroad track %d\n", options_.track);
        s.carSeen = false;
    }
    s.services.BeginFrame();
    if (scripted)
        s.script.input->Feed(engine.Input(), float(engine.screenHeight));
    else
        ui.FeedInput(engine);

    CarController* car = options_.autodrive && content_.autodriveRoute ? FindPlayerCar(engine) : nullptr;
    if (car) {
        // Each scene has its own route; the garage car has none.
        if (!s.autodrive || s.autodriveScene != engine.ActiveSceneIndex()) {
            s.autodrive = std::make_unique<Autodrive>(content_.autodriveRoute(engine));
            s.autodriveScene = engine.ActiveSceneIndex();
        }
        s.autodrive->Drive(car->Owner(), *car);
    }

    auto now = Clock::now();
    const double sincePrevious = Seconds(now - w.previous);
    double realDelta = std::min(sincePrevious, 0.25);
    w.previous = now;
    w.overlayDelta = realDelta;
    // Runs that measure or check repeat exactly.
    if (scripted || options_.frames >= 0 || options_.bench) realDelta = kFixedStep;

    FollowDisplay();
    int width = 0, height = 0;
    w.window.DrawableSize(width, height);
    engine.screenWidth = width;
    engine.screenHeight = height;
    if (!scripted) {
        const DesktopUi::LookInput look = ui.Look(float(realDelta));
        s.chase.Look(look.degrees, look.held, float(realDelta));
        if (look.toggleView) s.chase.ToggleView();
    }
    engine.RunFrame(realDelta, [&] {
        auto follow = content_.cameraFollow ? content_.cameraFollow(engine) : DesktopContent::CameraFollow{};
        if (follow.camera && follow.target)
            s.chase.Follow(*follow.camera, *follow.target, float(realDelta), &s.physics);
        if (!drawn) return;
        // A banner's strip is kept clear: the UI is laid out beside it and the view centres above it.
        const DesktopServices::BannerStrips strips = s.services.Strips();
        s.renderer.SetViewShift((strips.bottom - strips.top) / 2);
        ui.KeepClear(strips.top, strips.bottom);
        s.renderer.Draw(engine, width, height);
        ui.Draw(engine, width, height);
        if (last && !options_.screenshot.empty()) {
            std::string error;
            if (WritePng(options_.screenshot, s.renderer.ReadPixels(width, height), width, height, error)) {
                std::printf("kerbside: screenshot written to %s\n", options_.screenshot.c_str());
            } else {
                std::fprintf(stderr, "kerbside: could not write the screenshot %s: %s\n",
                             options_.screenshot.c_str(), error.c_str());
                screenshotFailed_ = true;
            }
        }
    });
    if (drawn) w.window.Swap();
    // The settings' writes of the frame commit as the progress does.
    s.settings.Store().EndFrame();
#ifdef __EMSCRIPTEN__
    if (stores_)
        w.deviceSave.AfterFrame(engine.Store().CommittedBatches() + s.settings.Store().CommittedBatches(),
                                Seconds(now.time_since_epoch()));
#endif
    if (drawn && !w.firstFramePresented) {
#ifdef __EMSCRIPTEN__
        browser::FirstFrameDrawn();
#endif
        w.firstFramePresented = true;
        w.firstFrameSinceStart = ProcessClock::SinceProcessStart();
        w.firstFrameSinceStatics = ProcessClock::SinceStaticSetUp();
        w.firstFrameScene = engine.ActiveSceneName();
        if (content_.afterFirstFrame) content_.afterFirstFrame();
    }
    w.sceneChanges.FrameEnded(Seconds(Clock::now() - frameStart) * 1000.0, engine.SceneLoadPending(),
                              engine.SceneLoads(), engine.ActiveSceneIndex());
    if (scripted)
        ScriptedInput::EndFrame(engine.Input());
    else
        ui.EndFrame(engine);
    w.audio.Update(engine);

    if (CarController* moved = FindPlayerCar(engine)) {
        Vec3 p = moved->Owner().Position();
        // Another scene's car starts where that scene puts it: no distance travelled.
        if (s.lastCar.Get() != &moved->Owner()) s.carSeen = false;
        s.lastCar = &moved->Owner();
        if (s.carSeen) s.travelled += (p - s.lastCarPosition).Length();
        s.lastCarPosition = p;
        s.carSeen = true;
    }
    const double frameMilliseconds = Seconds(Clock::now() - frameStart) * 1000.0;
    w.stats.Add(frameMilliseconds);
#ifdef __EMSCRIPTEN__
    browser::FrameWorked(frameMilliseconds);
#endif
    // A script or a measured run must play the same scene however fast this machine draws it, so
    // only free play lets the frame times choose the quality, or a run told to measure the choice.
    const bool measured = (scripted || options_.frames >= 0 || options_.bench) && options_.quality != "auto";
    if (auto* quality = engine.Services().Get<GraphicsQuality>(); quality && !measured) {
#ifdef __EMSCRIPTEN__
        quality->FrameTime(browser::FrameCost(frameMilliseconds, sincePrevious * 1000.0));
#else
        quality->FrameTime(frameMilliseconds);
#endif
    }
    ++s.frame;
    // A script's game quits when the script ends, as in the headless driver.
    if (engine.App().quitRequested && !scripted) return false;

    // The engine's target frame rate caps the loop where vsync does not; a script runs flat out.
    int target = engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60;
    double spare = 1.0 / target - Seconds(Clock::now() - frameStart);
    if (spare > 0.001 && !options_.bench && !scripted && !kBrowser) SDL_Delay(Uint32(spare * 1000));
    return true;
}

// Asks the window for a change only when the engine's wanted display differs from the last one
// asked for, so calling it on each frame costs one comparison.
void DesktopGame::FollowDisplay() {
    const Application::Display& wanted = session_->engine.App().display;
    if (wanted == window_->shownDisplay) return;
    window_->shownDisplay = wanted;
    window_->window.Apply(wanted.width, wanted.height, wanted.fullscreen);
}

bool DesktopGame::Frames(int count) {
    if (!session_) throw std::logic_error("no game is running in the window");
    for (int i = 0; i < count; ++i) {
        // A frame that may change the scene is drawn as well: the renderer lets the replaced
        // scene's batches and meshes go by seeing the frame of the change.
        const bool drawn = i == 0 || i + 1 == count || (i + 1) % kScriptDrawEvery == 0 ||
                           session_->engine.SceneLoadPending();
        if (!Frame(false, drawn)) return false;
    }
    return true;
}

void DesktopGame::PrintSummary() {
    if (!session_) return;
    Session& s = *session_;
    // A player's game ends quietly; measured and driven runs say how far the car went.
    const bool measured = options_.verbose || options_.bench || options_.autodrive || options_.frames >= 0;
    if (!measured) return;
    std::printf("kerbside: the player car travelled %.1f m and stands at %.1f %.1f %.1f\n", s.travelled,
                double(s.lastCarPosition.x), double(s.lastCarPosition.y), double(s.lastCarPosition.z));
    if (!options_.bench) return;
    const Window& w = *window_;
    std::printf("kerbside: %s, %llu triangles in the last frame\n", w.stats.Summary().c_str(),
                static_cast<unsigned long long>(s.renderer.LastTriangleCount()));
    if (const auto* quality = s.engine.Services().Get<GraphicsQuality>())
        std::printf("kerbside: graphics %s, drawn at %s in the last frame\n",
                    std::string(GraphicsQuality::ModeName(quality->GetMode())).c_str(),
                    std::string(QualityPreset::Name(quality->Current().level)).c_str());
    if (w.firstFramePresented) {
        if (w.firstFrameSinceStart)
            std::printf(
                "kerbside: start to the first presented frame (%s) %.1f ms from the process's start, "
                "%.1f ms from main's statics\n",
                w.firstFrameScene.c_str(), *w.firstFrameSinceStart, w.firstFrameSinceStatics);
        else
            std::printf("kerbside: start to the first presented frame (%s) %.1f ms from main's statics\n",
                        w.firstFrameScene.c_str(), w.firstFrameSinceStatics);
    }
    for (const std::string& line : w.sceneChanges.Lines()) std::printf("kerbside: %s\n", line.c_str());
}

// A negative frame count plays on until the window closes or the game quits; zero goes straight to
// the summary.
void DesktopGame::FinishAfterScript() {
    if (!session_ || window_->closed) return;
    // What the script left running goes on as a player's game would, from the next frame on.
    session_->script.input = nullptr;
    int frames = options_.frames;
    // With 3 frames, the one at index 2 is passed as the last and takes the screenshot. An endless
    // run has no last frame and so takes none.
    for (int frame = 0; frames < 0 || frame < frames; ++frame)
        if (!Frame(frames >= 0 && frame + 1 >= frames)) break;
    if (frames == 0 && !options_.screenshot.empty())
        std::fprintf(stderr, "kerbside: --screenshot needs at least one frame after the script\n");
    PrintSummary();
}

int DesktopGame::Run() {
    if (!StartPlay()) return 1;
#ifdef __EMSCRIPTEN__
    browser::HandOverLoop([this] { return PlayFrame(); }, [this] { EndPlay(); });
#else
    while (PlayFrame()) {
    }
    EndPlay();
#endif
    return screenshotFailed_ ? 1 : 0;
}

bool DesktopGame::StartPlay() {
    // The stores open before the window, so a path that cannot be used ends the run at once.
    StoreOptions storeOptions;
    storeOptions.path = options_.storePath.empty() ? PrefsStore::DefaultPath() : options_.storePath;
    // The store's own warnings are rare and about the player's progress: on the terminal as well,
    // and in the log file once it is open.
    storeOptions.log = [this](const std::string& line) {
        if (logFile_) logFile_->Write("progress: " + line);
        std::fprintf(stderr, "kerbside: %s\n", line.c_str());
    };
    // The browser's paths are the page's own folder.
    storeOptions.pathGivenByPlayer = !kBrowser && !options_.storePath.empty();
    StoreOptions settingsOptions = storeOptions;
    settingsOptions.path =
        options_.settingsPath.empty() ? GameSettings::PathBeside(storeOptions.path) : options_.settingsPath;
    // Beside a --store the settings file is in the player's folder too.
    settingsOptions.pathGivenByPlayer = !kBrowser && (!options_.settingsPath.empty() || !options_.storePath.empty());
    stores_ = std::make_unique<PlayerStores>(storeOptions, settingsOptions);
    if (SaysRefused(stores_->store, "--store " + storeOptions.path) ||
        SaysRefused(stores_->settings, options_.settingsPath.empty()
                                           ? "the settings file " + settingsOptions.path + " (beside --store)"
                                           : "--settings " + settingsOptions.path)) {
        stores_.reset();
        return false;
    }
    // Beside the progress, in the folder the store has made; the page keeps no log file.
    if (!kBrowser) logFile_ = std::make_unique<LogFile>(LogFile::PathBeside(storeOptions.path));
    if (!OpenWindow()) return false;

    Boot(stores_->store, stores_->settings, uint64_t(Clock::now().time_since_epoch().count()));
    Engine& engine = session_->engine;
    if (options_.scene != 0) {
        if (content_.skipToScene) content_.skipToScene(engine, options_.scene);
        engine.LoadScene(options_.scene);
    }
    session_->trackShown = options_.track == 0;
    playedFrames_ = 0;
    return true;
}

bool DesktopGame::PlayFrame() {
    if (options_.frames >= 0 && playedFrames_ >= options_.frames) return false;
    ++playedFrames_;
    return Frame(options_.frames >= 0 && playedFrames_ >= options_.frames);
}

void DesktopGame::EndPlay() {
    PrintSummary();
    // A clean quit: everything stored is on disk before the window goes.
    session_.reset();
    SaveNow();
}

void DesktopGame::SaveNow() {
    stores_->store.Flush();
    stores_->settings.Flush();
#ifdef __EMSCRIPTEN__
    window_->deviceSave.Now();
#endif
}

void DesktopGame::PageHidden(bool hidden) {
    if (!session_) return;
    session_->engine.SetApplicationFocus(!hidden);
    if (hidden && stores_) SaveNow();
}

std::vector<ShownControl> DesktopGame::ShownControls() const {
    if (!window_) return {};
    if (session_ && !session_->services.AdvertControls().empty()) return session_->services.AdvertControls();
    return window_->ui->ShownControls();
}

}  // namespace kerbside
