#pragma once

#include <string>

namespace kerbside {

struct DesktopOptions {
    std::string storePath;   // empty: the XDG data directory
    int scene = 0;           // start in this scene (after scene 0 has set the game up)
    int frames = -1;         // quit after this many frames; -1 runs until closed
    int track = 0;           // 1..4: start on that offroad track (scene 1)
    std::string screenshot;  // PNG written at quit
    bool autodrive = false;
    bool bench = false;
};

// The desktop game: one window, the engine's frames at 60 per second, drawn, heard and played.
class DesktopGame {
public:
    explicit DesktopGame(DesktopOptions options) : options_(std::move(options)) {}
    // The process exit code.
    int Run();

private:
    DesktopOptions options_;
};

}  // namespace kerbside
