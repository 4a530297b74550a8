#include "platform/desktop/desktop_window.h"

#include <SDL.h>

#include "platform/desktop/window_size_fit.h"

namespace kerbside {

namespace {
#ifdef __EMSCRIPTEN__
constexpr const char* kContextName = "no WebGL 2 context";
#else
constexpr const char* kContextName = "no OpenGL 3.3 core context";
#endif

// What the display can show a window in: its usable area (without panels and docks), else its
// whole area; nothing when SDL knows neither.
std::optional<PixelSize> DisplayArea(int display) {
    SDL_Rect area{};
    if (display >= 0 &&
        (SDL_GetDisplayUsableBounds(display, &area) == 0 || SDL_GetDisplayBounds(display, &area) == 0))
        return PixelSize{area.w, area.h};
    return std::nullopt;
}
}  // namespace

DesktopWindow::DesktopWindow(const char* title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
#ifdef __EMSCRIPTEN__
    // WebGL2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas.
    const PixelSize size{width, height};
#else
    // Centred windows open on the first display.
    const PixelSize size = FitWindowSize({width, height}, DisplayArea(0));
#endif
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string(kContextName) + ": " + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(1);
}

DesktopWindow::~DesktopWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::Apply(int width, int height, bool fullscreen) {
#ifdef __EMSCRIPTEN__
    // In the browser the page sizes the canvas to the screen and asks for full screen on a tap,
    // the only moment a browser allows it.
    (void)width, (void)height, (void)fullscreen;
    return;
#endif
    if (fullscreen != fullscreen_) {
        fullscreen_ = fullscreen;
        SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (fullscreen) return;
    const PixelSize size = FitWindowSize({width, height}, DisplayArea(SDL_GetWindowDisplayIndex(window_)));
    SDL_SetWindowSize(window_, size.width, size.height);
}

void DesktopWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void DesktopWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace kerbside
