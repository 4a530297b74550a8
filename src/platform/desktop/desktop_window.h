#pragma once

#include <string>

struct SDL_Window;

namespace kerbside {

// The game's one SDL window with an OpenGL 3.3 core context (WebGL2 on the page's canvas in the
// browser).
class DesktopWindow {
public:
    // Fails (Ok() false, Error() says why) when there is no display or no OpenGL 3.3.
    DesktopWindow(const char* title, int width, int height);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool Ok() const { return context_ != nullptr; }
    const std::string& Error() const { return error_; }
    SDL_Window* Handle() const { return window_; }
    void* Context() const { return context_; }

    // The window's size (as much of it as its display can show), or the whole screen; nothing in
    // the browser.
    void Apply(int width, int height, bool fullscreen);
    // Pixels to draw into, which differ from the window size on high-density screens.
    void DrawableSize(int& width, int& height) const;
    void Swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    std::string error_;
};

}  // namespace kerbside
