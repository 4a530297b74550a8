#pragma once

#include "platform/desktop/render/gl.h"

namespace kerbside {

// An offscreen colour and depth buffer the scene is drawn into at a fraction of the window's
// size, then stretched onto the window: on a software renderer the pixels shaded are the cost.
class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Makes it `width` by `height` (kept while the size holds) and draws into it; false, with the
    // window's framebuffer still bound, when the driver cannot make one.
    bool Bind(int width, int height);
    // Stretches what was drawn onto the window's framebuffer and binds that again.
    void BlitToWindow(int windowWidth, int windowHeight) const;

private:
    void Release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

}  // namespace kerbside
