// bare_window: the floor under the game's start-up. It opens an SDL window with the game's OpenGL
// context attributes, clears one frame, swaps it and prints the time from the process's start to
// that presented frame, measured as the game's --bench measures its own.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>

#include "platform/desktop/process_clock.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    // As the game's window asks for them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("bare_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_window: no OpenGL 3.3 core window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);

    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.55f, 0.72f, 0.92f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);

    auto sinceStart = kerbside::ProcessClock::SinceProcessStart();
    double sinceStatics = kerbside::ProcessClock::SinceStaticSetUp();
    if (sinceStart)
        std::printf(
            "bare_window: start to the first presented frame %.1f ms from the process's start, "
            "%.1f ms from main's statics\n",
            *sinceStart, sinceStatics);
    else
        std::printf("bare_window: start to the first presented frame %.1f ms from main's statics\n",
                    sinceStatics);

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
