#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/input_state.h"

namespace kerbside {

// Who a finger belongs to, decided where it went down.
enum class PointerOwner { Game, SceneUi, Pedals };

// One finger on the window: the left mouse button stands for one, each real touch is another.
struct Pointer {
    int64_t key = 0;                     // the SDL finger id, or PointerTracker::kMouse
    int touchId = 0;                     // small and reused, as the game sees it
    float x = 0, y = 0;                  // window points, y down
    float reportedX = 0, reportedY = 0;  // where the game last saw it
    bool down = true;
    bool began = true;   // went down since the last frame
    bool ended = false;  // came up since the last frame
    // Only the game's fingers become touches; a finger that went down on a button or a pedal is theirs.
    PointerOwner owner = PointerOwner::Game;
};

// Follows the fingers between frames and hands the game each frame's touches with their phases.
class PointerTracker {
public:
    // No SDL finger id takes this value.
    static constexpr int64_t kMouse = std::numeric_limits<int64_t>::min();

    void Press(int64_t key, float x, float y);
    void Move(int64_t key, float x, float y);
    void Release(int64_t key, float x, float y);
    // Every finger lifts, as when the window loses focus.
    void ReleaseAll();

    // This frame's touches of the fingers the UI did not take, in pixels from the bottom left of the
    // drawable (the window's points times pixelsPerPoint). A press and release within one frame shows
    // as Began now and Ended in the next frame, so the game sees both.
    std::vector<Touch> Touches(float pixelsPerPointX, float pixelsPerPointY, float drawableHeight) const;
    // After the frame: forget lifted fingers, the rest become old news.
    void EndFrame();

    const std::vector<Pointer>& Pointers() const { return pointers_; }
    std::vector<Pointer>& Pointers() { return pointers_; }
    Pointer* Find(int64_t key);

private:
    int FreeTouchId() const;
    std::vector<Pointer> pointers_;
};

}  // namespace kerbside
