#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kerbside {

class Engine;

// OpenGL 3.3 core drawing of the scene: mesh renderers with their materials, lights, fog, sky,
// terrain and rain or snow particles, with repeated pieces drawn instanced.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Draw(Engine& engine, int width, int height);
    // Moves the view's centre up by this share of the screen's height (down when negative), so the
    // camera centres on the part of the screen a banner leaves free.
    void SetViewShift(float share) { viewShift_ = share; }
    // RGBA rows from the top, of what was drawn last.
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    // Triangles submitted in the last frame.
    uint64_t LastTriangleCount() const;
    // Textures held on the GPU; those of a replaced scene go soon after the load.
    size_t TextureCount() const;

private:
    float viewShift_ = 0;
    // The scene into whatever framebuffer is bound, `width` by `height` pixels.
    void DrawScene(Engine& engine, int width, int height);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kerbside
