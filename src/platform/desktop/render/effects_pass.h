#pragma once

#include <vector>

#include "platform/desktop/render/gl.h"
#include "platform/desktop/render/mat4.h"
#include "platform/desktop/render/shader_program.h"
#include "platform/engine/math.h"

namespace kerbside {

class Engine;

// Draws the engine's live particle systems and skid marks: after the solid scene and the sky, before
// the weather. Reads blending, depth and culling as the scene left them and leaves them so.
class EffectsPass {
public:
    EffectsPass();
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    // `daylight` 1 by day .. 0 at night dims what is drawn; `viewportHeight` and `fov` size the puffs.
    void Draw(const Engine& engine, const Mat4& viewProjection, int viewportHeight, float fov,
              float daylight);

private:
    struct Vertex {
        Vec3 position;
        Color color;
        float size = 0;
    };
    void CollectSkids(const Engine& engine);
    void CollectParticles(const Engine& engine);

    ShaderProgram program_;
    GLint viewProjection_, pixelsPerMetre_, maxPointSize_, light_, points_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    size_t skidVertices_ = 0;
};

}  // namespace kerbside
