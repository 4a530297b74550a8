/*
 * Rebuilds one vertex list from the engine's skid marks and particles on every Draw, uploads it
 * whole and draws it in at most two calls, triangles and then points. CollectSkids must run before
 * CollectParticles: skidVertices_ is the border between the two ranges, and Draw splits the list
 * there. Both share one vertex layout and one shader program, which the uPoints uniform switches
 * between marks and puffs.
 */
#include "platform/desktop/render/effects_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "platform/desktop/render/effects_shaders.h"
#include "platform/engine/engine.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/skid_marks.h"

namespace kerbside {

namespace {

// Rubber on the road; its alpha is the darkness of a new mark.
constexpr Color kSkid{0.04f, 0.04f, 0.045f, 0.55f};
// The share of the view's height a puff may cover: a cloud right at the lens would fill the screen,
// and the software renderer pays for every pixel.
constexpr float kMaxPuffShare = 0.1f;
// What is left of the light at night, a little blue.
constexpr Color kNight{0.2f, 0.21f, 0.26f, 1};

}  // namespace

EffectsPass::EffectsPass()
    : program_(shaders::EffectsVertex().c_str(), shaders::EffectsFragment().c_str()),
      viewProjection_(program_.Uniform("uViewProjection")),
      pixelsPerMetre_(program_.Uniform("uPixelsPerMetre")),
      maxPointSize_(program_.Uniform("uMaxPointSize")),
      light_(program_.Uniform("uLight")),
      points_(program_.Uniform("uPoints")) {
    // A failed build is only reported: Draw tests Ok() again and returns, so the rest of the
    // picture still appears without effects.
    if (!program_.Ok())
        std::fprintf(stderr, "kerbside: effects shader failed: %s\n", program_.Error().c_str());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The attribute numbers 0, 1 and 2 match the layout locations in the effects vertex shader;
    // change both together.
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, size)));
    glBindVertexArray(0);
}

EffectsPass::~EffectsPass() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void EffectsPass::CollectSkids(const Engine& engine) {
    for (const SkidMarks* marks : SkidMarks::Live()) {
        if (&marks->GetEngine() != &engine) continue;
        marks->ForEach([&](const SkidMarks::Segment& s) {
            // With a freshness of 0.5 and an end strength of 1, the alpha is 0.5 * 0.55 = 0.275.
            // Each end has its own strength, so the darkness blends along the segment.
            const float fade = marks->Freshness(s) * kSkid.a;
            const Color from{kSkid.r, kSkid.g, kSkid.b, fade * s.fromStrength};
            const Color to{kSkid.r, kSkid.g, kSkid.b, fade * s.toStrength};
            // Two triangles sharing the diagonal from fromLeft to toRight. The size stays 0, which
            // the shader takes as "no near fade", so marks stay visible close to the eye.
            vertices_.push_back({s.fromLeft, from});
            vertices_.push_back({s.fromRight, from});
            vertices_.push_back({s.toRight, to});
            vertices_.push_back({s.fromLeft, from});
            vertices_.push_back({s.toRight, to});
            vertices_.push_back({s.toLeft, to});
        });
    }
    skidVertices_ = vertices_.size();
}

void EffectsPass::CollectParticles(const Engine& engine) {
    for (const ParticleSystem* system : ParticleSystem::Live()) {
        if (&system->GetEngine() != &engine) continue;
        for (const ParticleSystem::Particle& p : system->Particles()) {
            // The opacity factor is 0 at life 0, about 0.5 at 0.05, 0.75 at 0.5 and 0 again at 1.
            const float life = Clamp01(p.Life());
            // A quick swell at birth, then a fade that quickens to nothing.
            const float opacity = p.color.a * std::min(1.0f, life * 10) * (1 - life * life);
            vertices_.push_back({p.position, {p.color.r, p.color.g, p.color.b, opacity}, p.Size()});
        }
    }
}

void EffectsPass::Draw(const Engine& engine, const Mat4& viewProjection, int viewportHeight, float fov,
                       float daylight) {
    // The live lists span all engines, so this is only a cheap way out; the test on vertices_
    // below decides for this engine.
    if (!program_.Ok() || (ParticleSystem::Live().empty() && SkidMarks::Live().empty())) return;
    vertices_.clear();
    CollectSkids(engine);
    CollectParticles(engine);
    if (vertices_.empty()) return;

    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
    const float height = float(std::max(viewportHeight, 1));
    // At 1080 pixels and a 90 degree view this is 1080 / (2 * 1) = 540, so a puff 1 m across at 10
    // m covers 54 pixels.
    glUniform1f(pixelsPerMetre_, height / (2 * std::tan(fov * 0.5f * kDegToRad)));
    // The floor of 4 takes over below 40 pixels of height and keeps the upper bound of the
    // shader's clamp above its lower bound of 1.
    glUniform1f(maxPointSize_, std::max(4.0f, height * kMaxPuffShare));
    const float d = Clamp01(daylight);
    glUniform3f(light_, Lerp(kNight.r, 1, d), Lerp(kNight.g, 1, d), Lerp(kNight.b, 1, d));

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes are off so that overlapping see-through puffs do not cut one another out.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
#ifndef __EMSCRIPTEN__
    // Desktop OpenGL ignores gl_PointSize unless this is on; OpenGL ES has no such switch and
    // always uses it.
    glEnable(GL_PROGRAM_POINT_SIZE);
#endif
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    if (skidVertices_) {
        // Laid a little above the ground already; the offset keeps the depth test from flickering.
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values pull the triangles towards the eye. The fill offset does not apply to
        // points.
        glPolygonOffset(-1, -2);
        glUniform1i(points_, 0);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(skidVertices_));
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (vertices_.size() > skidVertices_) {
        glUniform1i(points_, 1);
        glDrawArrays(GL_POINTS, GLint(skidVertices_), GLsizei(vertices_.size() - skidVertices_));
    }
    glBindVertexArray(0);
    // Fixed values, not saved ones: the caller has to arrive with culling and depth writes on and
    // blending off.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace kerbside
