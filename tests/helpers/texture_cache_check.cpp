// Loads the driving scene ten times on the offroad track, drawing with the desktop renderer in a
// hidden window, and fails when the live OpenGL textures grow from one load to the next.
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/physics/bullet_physics.h"
#include "platform/desktop/render/gl.h"
#include "platform/desktop/render/renderer.h"
#include "platform/engine/engine.h"
#include "platform/engine/type_info.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/vehicle_registry.h"
#include "menu/main_scene_handler.h"
#include "scenes/game_scenes.h"

namespace kerbside {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kLoads = 10;
constexpr int kFramesPerLoad = 4;
// Texture names the driver has handed out; this program makes far fewer.
constexpr GLuint kNamesProbed = 4096;

size_t LiveGlTextures() {
    size_t live = 0;
    for (GLuint name = 1; name <= kNamesProbed; ++name)
        if (glIsTexture(name)) ++live;
    return live;
}

int Check(SDL_Window* window) {
    PrefsStore store({.path = {}, .log = {}});
    RegisterGameTypes();
    TypeRegistry::ResetStatics();
    VehicleRegistry vehicles;
    DesktopServices services;
    Engine engine(store, GameScenes());
    engine.Services().Set<VehicleRegistry>(&vehicles);
    services.Attach(engine);
    BulletPhysics physics(engine);
    engine.SetPhysics(&physics);
    Renderer renderer;

    auto frame = [&] {
        services.BeginFrame();
        engine.RunFrame(1.0 / 60.0, [&] { renderer.Draw(engine, kWidth, kHeight); });
        SDL_GL_SwapWindow(window);
    };
    engine.LoadFirstScene();
    frame();
    // The menu starts on the city; offroad is chosen as its mode panel would.
    MainSceneHandler::WhichLevel = false;

    std::vector<size_t> live, cached;
    for (int load = 1; load <= kLoads; ++load) {
        // Offroad: the level set-up shows the first track.
        engine.LoadScene(1);
        frame();
        if (!engine.Find("Track1")) {
            std::fprintf(stderr, "texture_cache_check: the driving scene shows no offroad track 1\n");
            return 1;
        }
        for (int i = 0; i < kFramesPerLoad; ++i) frame();
        live.push_back(LiveGlTextures());
        cached.push_back(renderer.TextureCount());
        std::printf("load %d: %zu live GL textures, %zu in the renderer's cache\n", load, live.back(),
                    cached.back());
    }
    // The ground is textured: a count of nothing would prove nothing.
    if (cached.front() == 0 || live.front() == 0) {
        std::fprintf(stderr, "texture_cache_check: the offroad track drew no texture\n");
        return 1;
    }
    for (int load = 1; load < kLoads; ++load)
        if (live[size_t(load)] > live.front() || cached[size_t(load)] > cached.front()) {
            std::fprintf(stderr, "texture_cache_check: textures grew from %zu to %zu by load %d\n",
                         live.front(), live[size_t(load)], load + 1);
            return 1;
        }
    std::printf("texture_cache_check: %zu textures after each of %d loads\n", live.front(), kLoads);
    return 0;
}

}  // namespace
}  // namespace kerbside

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "texture_cache_check: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("texture_cache_check", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         kerbside::kWidth, kerbside::kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    int result = 1;
    if (context) {
        SDL_GL_MakeCurrent(window, context);
        result = kerbside::Check(window);
        SDL_GL_DeleteContext(context);
    } else {
        std::fprintf(stderr, "texture_cache_check: no OpenGL 3.3 core context: %s\n", SDL_GetError());
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}
