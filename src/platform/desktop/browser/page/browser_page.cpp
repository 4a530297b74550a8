/*
 * Connects the program's frame loop and its notices to the page's JavaScript through Emscripten.
 * Each hook on Module is looked up at call time, and a missing one is skipped.
 */
#include "platform/desktop/browser/page/browser_page.h"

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
    // Cancelling stops further callbacks but not this one, so end still runs here, once. The Loop
    // is freed last because end is stored inside it.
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

void CopyToDevice() {
    EM_ASM({
        if (Module.kerbsideSaveToDevice) Module.kerbsideSaveToDevice();
    });
}

}  // namespace kerbside::browser
