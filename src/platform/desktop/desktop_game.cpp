#include "platform/desktop/desktop_game.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/desktop/audio/audio_mixer.h"
#include "platform/desktop/autodrive.h"
#include "platform/desktop/chase_camera.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/frame_stats.h"
#include "platform/desktop/offroad_start.h"
#include "platform/desktop/physics/bullet_physics.h"
#include "platform/desktop/render/renderer.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/ui/desktop_ui.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_routes.h"

namespace kerbside {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int DesktopGame::Run() {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(
            stderr,
            "kerbside: no display to open a window on.\n"
            "kerbside: on a machine without a screen, run it under a virtual one: xvfb-run make play\n");
        return 1;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "kerbside: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    int exitCode = 0;
    {
        DesktopWindow window("Kerbside", kWindowWidth, kWindowHeight);
        if (!window.Ok()) {
            std::fprintf(stderr, "kerbside: cannot open the game window: %s\n", window.Error().c_str());
            std::fprintf(stderr, "kerbside: without a screen, try: xvfb-run make play\n");
            SDL_Quit();
            return 1;
        }

        StoreOptions storeOptions;
        storeOptions.path = options_.storePath.empty() ? PrefsStore::DefaultPath() : options_.storePath;
        storeOptions.log = [](const std::string& line) {
            std::fprintf(stderr, "kerbside: %s\n", line.c_str());
        };
        PrefsStore store(storeOptions);

        RegisterGameTypes();
        TypeRegistry::ResetStatics();
        // Services outlive the engine: its objects may still call them while they are destroyed.
        VehicleRegistry vehicles;
        DesktopServices services;
        Engine engine(store, GameScenes());
        engine.GetLog().SetEcho(true);
        engine.GetRandom().Seed(uint64_t(Clock::now().time_since_epoch().count()));
        engine.Services().Set<VehicleRegistry>(&vehicles);
        services.Attach(engine);
        BulletPhysics physics(engine);
        engine.SetPhysics(&physics);

        Renderer renderer;
        DesktopUi ui(window.Handle(), window.Context());
        ui.autodrive = options_.autodrive;
        double overlayDelta = 0;
        ui.overlay = [&](float width, float height) {
            services.DrawOverlay(width, height, float(overlayDelta));
        };
        AudioMixer audio;
        ChaseCamera chase;
        FrameStats stats;
        std::unique_ptr<Autodrive> autodrive;
        int autodriveScene = -1;

        engine.LoadFirstScene();
        if (options_.scene != 0) engine.LoadScene(options_.scene);

        bool trackShown = options_.track == 0;
        Vec3 lastCarPosition;
        bool carSeen = false;
        double travelled = 0;
        int frame = 0;
        auto previous = Clock::now();
        bool running = true;
        while (running) {
            auto frameStart = Clock::now();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) running = false;
                if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
                    window.ToggleFullscreen();
                if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F2 && !event.key.repeat)
                    services.TogglePanel();
                ui.ProcessEvent(event);
            }
            if (!trackShown && engine.ActiveSceneIndex() == 1) {
                trackShown = true;
                if (!ShowOffroadTrack(engine, options_.track))
                    std::fprintf(stderr, "kerbside: the driving scene has no offroad track %d\n",
                                 options_.track);
                carSeen = false;
            }
            services.BeginFrame();
            ui.FeedInput(engine);

            CarController* car = FindPlayerCar(engine);
            if (options_.autodrive && car) {
                // Each scene has its own route; the garage car has none.
                if (!autodrive || autodriveScene != engine.ActiveSceneIndex()) {
                    autodrive = std::make_unique<Autodrive>(AutodriveRoute(engine));
                    autodriveScene = engine.ActiveSceneIndex();
                }
                autodrive->Drive(car->Owner(), *car);
            }

            auto now = Clock::now();
            double realDelta = std::min(Seconds(now - previous), 0.25);
            previous = now;
            overlayDelta = realDelta;
            if (options_.frames >= 0 || options_.bench)
                realDelta = 1.0 / 60.0;  // runs that measure repeat exactly

            bool last = options_.frames >= 0 && frame + 1 >= options_.frames;
            int width = 0, height = 0;
            window.DrawableSize(width, height);
            engine.screenWidth = width;
            engine.screenHeight = height;
            engine.RunFrame(realDelta, [&] {
                if (engine.ActiveSceneIndex() == 1) chase.Update(engine, float(realDelta));
                renderer.Draw(engine, width, height);
                ui.Draw(engine, width, height);
                if (last && !options_.screenshot.empty()) {
                    if (WritePng(options_.screenshot, renderer.ReadPixels(width, height), width, height))
                        std::printf("kerbside: screenshot written to %s\n", options_.screenshot.c_str());
                    else
                        std::fprintf(stderr, "kerbside: could not write the screenshot %s\n",
                                     options_.screenshot.c_str());
                }
            });
            window.Swap();
            ui.EndFrame(engine);
            audio.Update(engine);

            if (CarController* moved = FindPlayerCar(engine)) {
                Vec3 p = moved->Owner().Position();
                if (carSeen) travelled += (p - lastCarPosition).Length();
                lastCarPosition = p;
                carSeen = true;
            }

            stats.Add(Seconds(Clock::now() - frameStart) * 1000.0);
            ++frame;
            if (last || engine.App().quitRequested) running = false;

            // The engine's target frame rate caps the loop where vsync does not.
            int target = engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60;
            double spare = 1.0 / target - Seconds(Clock::now() - frameStart);
            if (spare > 0.001 && !options_.bench) SDL_Delay(Uint32(spare * 1000));
        }
        std::printf("kerbside: the player car travelled %.1f m and stands at %.1f %.1f %.1f\n", travelled,
                    double(lastCarPosition.x), double(lastCarPosition.y), double(lastCarPosition.z));
        if (options_.bench)
            std::printf("kerbside: %s, %llu triangles in the last frame\n", stats.Summary().c_str(),
                        static_cast<unsigned long long>(renderer.LastTriangleCount()));
        // A clean quit: everything stored is on disk before the window goes.
        store.Flush();
    }
    SDL_Quit();
    return exitCode;
}

}  // namespace kerbside
