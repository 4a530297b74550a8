/*
 * Draws into an offscreen framebuffer of its own and stretches the result over the window. Bind
 * comes first: it rebuilds the buffers when the requested size differs from the stored one, then
 * leaves them bound for drawing. BlitToWindow follows, copying the colour across and handing the
 * window's framebuffer back. After one incomplete framebuffer, later calls to Bind return false at
 * once.
 */
#include "platform/desktop/render/scaled_target.h"

namespace kerbside {

ScaledTarget::~ScaledTarget() {
    Release();
}

// Needs the GL context current while handles are set, so destroy this object before the context.
// The zeroed size makes the next Bind rebuild.
void ScaledTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool ScaledTarget::Bind(int width, int height) {
    if (failed_ || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        Release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            // Drawn at full size from now on rather than tried again every frame.
            Release();
            failed_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    // The viewport is left alone here; only BlitToWindow sets one, to the window's size.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void ScaledTarget::BlitToWindow(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Nearest, not linear: on the software renderer the filtered stretch alone cost a quarter of a
    // 60 Hz frame on two cores.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // GL_FRAMEBUFFER resets both the read and the draw binding, so later pixel reads come from the
    // window too.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
}

}  // namespace kerbside
