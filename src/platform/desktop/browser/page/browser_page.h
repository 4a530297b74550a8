#pragma once

#include <functional>

namespace kerbside::browser {

// Where the page keeps the player's files: a folder of the browser's virtual file system that
// the program's pre-js (kerbside_pre.js) mounts on IndexedDB and reads in before main.
inline constexpr const char* kDeviceFolder = "/kerbside";

// The browser owns the frame loop: `frame` runs once per animation frame until it answers false,
// then `end` runs once. Returns at once; the game lives on after main returns.
void HandOverLoop(std::function<bool()> frame, std::function<void()> end);

// Tells the page: the first game frame is drawn (its loading screen goes), a frame's work time.
void FirstFrameDrawn();
void FrameWorked(double milliseconds);
// Starts copying the virtual files to IndexedDB (one copy at a time; one more is queued).
void CopyToDevice();

}  // namespace kerbside::browser
