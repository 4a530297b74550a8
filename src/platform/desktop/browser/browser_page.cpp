#include "platform/desktop/browser/browser_page.h"

#include <emscripten.h>

#include <utility>

namespace kerbside::browser {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> end;
};

void RunFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    loop->end();
    delete loop;
}

}  // namespace

void HandOverLoop(std::function<bool()> frame, std::function<void()> end) {
    // Frames at the display's rate (requestAnimationFrame); main returns and the runtime stays.
    emscripten_set_main_loop_arg(RunFrame, new Loop{std::move(frame), std::move(end)}, 0, false);
}

void FirstFrameDrawn() {
    EM_ASM({
        if (Module.kerbsideFirstFrame) Module.kerbsideFirstFrame();
    });
}

void FrameWorked(double milliseconds) {
    EM_ASM(
        {
            if (Module.kerbsideFrame) Module.kerbsideFrame($0);
        },
        milliseconds);
}

double FrameCost(double workMilliseconds, double intervalMilliseconds) {
    // A 60 Hz frame is 16.7 ms; a quarter more is a missed one, not a display's jitter.
    constexpr double kLate = 1.25 * 1000.0 / 60.0;
    // A tab coming back after a pause is no measure of anything.
    constexpr double kPaused = 250;
    if (intervalMilliseconds > kLate && intervalMilliseconds < kPaused) return intervalMilliseconds;
    return workMilliseconds;
}

void DeviceSave::AfterFrame(uint64_t committed, double nowSeconds) {
    committed_ = committed;
    if (committed_ == saved_ || nowSeconds - last_ < kInterval) return;
    last_ = nowSeconds;
    Now();
}

void DeviceSave::Now() {
    saved_ = committed_;
    // The pre-js runs one copy at a time and queues one more if asked meanwhile.
    EM_ASM({
        if (Module.kerbsideSaveToDevice) Module.kerbsideSaveToDevice();
    });
}

}  // namespace kerbside::browser
