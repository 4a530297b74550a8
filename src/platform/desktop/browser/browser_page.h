#pragma once

#include <cstdint>
#include <functional>

namespace kerbside::browser {

// Where the page keeps the player's files: a folder of the browser's virtual file system that
// the program's pre-js mounts on IndexedDB before main and reads back in.
inline constexpr const char* kDeviceFolder = "/kerbside";

// The browser owns the frame loop: `frame` runs once per animation frame until it answers false,
// then `end` runs once. Returns at once; the game lives on after main returns.
void HandOverLoop(std::function<bool()> frame, std::function<void()> end);

// Tells the page: the first game frame is drawn (its loading screen goes), a frame's work time.
void FirstFrameDrawn();
void FrameWorked(double milliseconds);

// What a frame cost, for the automatic quality. WebGL only queues the drawing, so the time spent
// in a frame misses what the GPU takes; a GPU that cannot keep up shows as animation frames that
// come late. Late frames count by their interval, frames on time by the work they took.
double FrameCost(double workMilliseconds, double intervalMilliseconds);

// Copies what the stores committed to IndexedDB, at most every half second while saves come,
// and at once when the page is hidden: a closed tab loses at most the last second.
class DeviceSave {
public:
    // After each frame, with the stores' committed batch count.
    void AfterFrame(uint64_t committed, double nowSeconds);
    void Now();

    static constexpr double kInterval = 0.5;

private:
    uint64_t saved_ = 0;
    uint64_t committed_ = 0;
    double last_ = -kInterval;
};

}  // namespace kerbside::browser
