/*
 * Keeps a record per finger and turns press, move and release events into per-frame touches.
 * Events update positions and flags; Touches reads the difference between the current and the
 * reported position, and EndFrame then moves the reported one up. Owners have to be settled
 * between the events and Touches, which skips fingers that are not the game's.
 */
#include "platform/desktop/ui/pointer_tracker.h"

#include <algorithm>

namespace kerbside {

Pointer* PointerTracker::Find(int64_t key) {
    // Lifted fingers stay listed until EndFrame drops them, so a key pressed again at once gets a
    // new record beside the old one.
    for (auto& p : pointers_)
        if (p.key == key && p.down) return &p;
    return nullptr;
}

int PointerTracker::FreeTouchId() const {
    // Lifted fingers still listed keep their id: with 0 and 2 in use, the next finger gets 1.
    for (int id = 0;; ++id)
        if (std::none_of(pointers_.begin(), pointers_.end(),
                         [id](const Pointer& p) { return p.touchId == id; }))
            return id;
}

void PointerTracker::Press(int64_t key, float x, float y) {
    if (Pointer* p = Find(key)) {
        // A lost release: carry on with the same finger.
        p->x = x;
        p->y = y;
        return;
    }
    Pointer p;
    p.key = key;
    p.touchId = FreeTouchId();
    p.x = p.reportedX = x;
    p.y = p.reportedY = y;
    pointers_.push_back(p);
}

void PointerTracker::Move(int64_t key, float x, float y) {
    if (Pointer* p = Find(key)) {
        p->x = x;
        p->y = y;
    }
}

void PointerTracker::Release(int64_t key, float x, float y) {
    if (Pointer* p = Find(key)) {
        p->x = x;
        p->y = y;
        p->down = false;
        p->ended = true;
    }
}

void PointerTracker::ReleaseAll() {
    for (auto& p : pointers_) {
        if (!p.down) continue;
        p.down = false;
        p.ended = true;
    }
}

std::vector<Touch> PointerTracker::Touches(float pixelsPerPointX, float pixelsPerPointY,
                                           float drawableHeight) const {
    std::vector<Touch> touches;
    for (const auto& p : pointers_) {
        if (p.owner != PointerOwner::Game) continue;
        Touch t;
        t.id = p.touchId;
        if (p.began) {
            // Where it went down, even if it has moved or lifted since.
            t.x = p.reportedX * pixelsPerPointX;
            t.y = drawableHeight - p.reportedY * pixelsPerPointY;
            t.phase = Touch::Phase::Began;
            touches.push_back(t);
            continue;
        }
        t.x = p.x * pixelsPerPointX;
        t.y = drawableHeight - p.y * pixelsPerPointY;
        t.deltaX = (p.x - p.reportedX) * pixelsPerPointX;
        // Window y runs down and touch y runs up: moving from 100 to 90 at 2 pixels per point
        // gives +20.
        t.deltaY = -(p.y - p.reportedY) * pixelsPerPointY;
        if (p.ended)
            t.phase = Touch::Phase::Ended;
        else if (t.deltaX != 0 || t.deltaY != 0)
            t.phase = Touch::Phase::Moved;
        else
            t.phase = Touch::Phase::Stationary;
        touches.push_back(t);
    }
    return touches;
}

void PointerTracker::EndFrame() {
    // A tap within one frame still has began set here, so it outlives this pass and is dropped by
    // the next.
    std::erase_if(pointers_, [](const Pointer& p) { return p.ended && !p.began; });
    for (auto& p : pointers_) {
        if (p.began) {
            // It went down where it was first reported; motion since then shows next frame.
            p.began = false;
            continue;
        }
        p.reportedX = p.x;
        p.reportedY = p.y;
    }
}

}  // namespace kerbside
