/*
 * Renders depth along the sunlight into a square texture, which a shader can compare against to
 * find what blocks the sun. Fit turns a focus and radius into the light's box and matrices, and
 * FocusAhead derives such a focus from an eye and a view direction. Offer collects possible
 * casters; Render culls them against the view, groups them by mesh and draws each group instanced.
 * Offers must precede Render, and the renderers they point to must outlive it.
 */
#include "platform/desktop/render/shadow_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/desktop/render/mesh_library.h"
#include "platform/desktop/render/shadow_shaders.h"
#include "platform/engine/render_components.h"

namespace kerbside {

namespace {

Vec3 Column(const Mat4& m, int c) {
    return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}

// Texture storage for a square depth map, `size` texels a side.
void AllocateDepth(int size) {
    // Acts on whichever texture is bound, and discards that texture's old contents.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
}

}  // namespace

// Tests the square across the light and ignores depth along it: with radius 20 and share 0.5, a
// point 10 to the side is covered and one at 11 is not.
bool ShadowView::Covers(Vec3 world, float share) const {
    Vec3 d = world - centre;
    float reach = share * radius;
    return std::abs(Vec3::Dot(d, right)) <= reach && std::abs(Vec3::Dot(d, up)) <= reach;
}

ShadowView ShadowMap::Fit(Vec3 focus, float radius, Vec3 sunDirection, int size) {
    ShadowView v;
    Vec3 toward = sunDirection.Length() > 1e-4f ? sunDirection.Normalized() : Vec3{0, -1, 0};
    // A sun straight overhead leaves "up" no side to lean to: any fixed one will do.
    Quat rotation = Quat::LookRotation(toward, std::abs(toward.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::Up());
    v.right = rotation * Vec3{1, 0, 0};
    v.up = rotation * Vec3{0, 1, 0};
    v.toward = toward;
    v.radius = radius;
    v.texel = 2 * radius / float(std::max(size, 1));
    // Across the sunlight the square steps by whole texels; along it, depth may slide freely.
    auto snap = [&](float along) { return std::round(along / v.texel) * v.texel; };
    // Snapping stops shadow edges crawling as the focus moves, provided radius, size and sun
    // direction hold. With radius 20 and 1024 texels, a texel is about 0.039, so 1.0 along an axis
    // (25.6 texels) snaps to 26 texels, about 1.016.
    v.centre = v.right * snap(Vec3::Dot(v.right, focus)) + v.up * snap(Vec3::Dot(v.up, focus)) +
               toward * Vec3::Dot(toward, focus);
    // The eye stands back past the square by kCasterReach, so casters outside it towards the sun
    // still land in the map. Depth runs from -1 at the eye to 1 at one radius beyond the centre.
    const float back = radius + kCasterReach, depth = back + radius;
    Mat4 ortho;
    ortho.m[0] = 1 / radius;
    ortho.m[5] = 1 / radius;
    ortho.m[10] = -2 / depth;
    ortho.m[14] = -1;
    v.lightViewProjection = ortho * Mat4::View(v.centre - toward * back, rotation);
    Mat4 bias;
    // Maps clip space's -1..1 to the 0..1 of texture coordinates and stored depth.
    bias.m[0] = bias.m[5] = bias.m[10] = 0.5f;
    bias.m[12] = bias.m[13] = bias.m[14] = 0.5f;
    v.textureMatrix = bias * v.lightViewProjection;
    return v;
}

std::pair<Vec3, float> ShadowMap::FocusAhead(Vec3 eye, Vec3 forward, float distance) {
    // The camera's near ground, the car on it, and what lies a little to either side.
    Vec3 f = forward.Length() > 1e-4f ? forward.Normalized() : Vec3{0, 0, 1};
    // A distance of 40 gives a centre 20 ahead and radius 22, reaching from 2 behind the eye to 42
    // ahead.
    return {eye + f * (0.5f * distance), 0.5f * distance + 2};
}

ShadowMap::ShadowMap()
    : depth_(shaders::ShadowDepthVertex().c_str(), shaders::ShadowDepthFragment().c_str()) {
    if (!depth_.Ok()) std::fprintf(stderr, "kerbside: shadow shader failed: %s\n", depth_.Error().c_str());
    lightViewProjection_ = depth_.Uniform("uLightViewProjection");
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Never sampled while no map is drawn (the lit program looks only when told to), yet bound,
    // as WebGL wants a depth texture behind every shadow sampler.
    AllocateDepth(1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling yields a comparison, not a depth: lit where the reference is no farther than the
    // stored value, blended over neighbouring texels by the linear filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
}

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::Resize(int size) {
    if (size == size_) return;
    // Recorded before the framebuffer is checked, so a size that failed is not retried until
    // another is asked for.
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, texture_);
    AllocateDepth(size);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        std::fprintf(stderr, "kerbside: the shadow map's framebuffer is incomplete; blobs only\n");
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
}

void ShadowMap::Offer(const MeshRenderer& renderer, const Mat4& model) {
    if (renderer.material->blend != Material::Blend::Opaque || renderer.shape == MeshShape::Plane) return;
    Vec3 x = Column(model, 0), y = Column(model, 1), z = Column(model, 2);
    // The sum is the world height of a unit box under this matrix; an unrotated 4 by 0.02 by 4
    // slab gives 0.02.
    if (std::abs(x.y) + std::abs(y.y) + std::abs(z.y) < kFlatHeight) return;
    candidates_.push_back({&renderer, model});
}

void ShadowMap::Gather(const ShadowView& view, const MeshFor& meshFor) {
    for (const Candidate& c : candidates_) {
        Vec3 x = Column(c.model, 0), y = Column(c.model, 1), z = Column(c.model, 2);
        // Half the diagonal of the transformed unit box, as a bounding radius: scales 2, 1, 2 give
        // 1.5.
        float r = 0.5f * std::sqrt(Vec3::Dot(x, x) + Vec3::Dot(y, y) + Vec3::Dot(z, z));
        Vec3 d = Column(c.model, 3) - view.centre;
        float across = view.radius + r, along = Vec3::Dot(d, view.toward);
        if (std::abs(Vec3::Dot(d, view.right)) > across || std::abs(Vec3::Dot(d, view.up)) > across ||
            along < -(view.radius + kCasterReach + r) || along > view.radius + r)
            continue;
        const GpuMesh* mesh = meshFor(*c.renderer);
        if (mesh && mesh->indexCount) casters_[mesh].push_back(c.model);
    }
}

void ShadowMap::Render(const ShadowView& view, int size, MeshLibrary& meshes, const MeshFor& meshFor) {
    drawn_ = false;
    if (!depth_.Ok() || size <= 0) return;
    Resize(size);
    if (!framebuffer_) return;
    // Meshes of a replaced scene leave empty lists behind; the live ones keep theirs.
    std::erase_if(casters_, [](const auto& batch) { return batch.second.empty(); });
    // Clearing after the erase keeps each list's capacity for a mesh used last time, while one
    // unused since then is dropped without its pointer being followed.
    for (auto& [mesh, models] : casters_) models.clear();
    Gather(view, meshFor);

    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    // Depth clears obey this mask, so it must be on first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces, pushed back by their slope, so a lit face does not shadow itself.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    glUniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, view.lightViewProjection.m);
    triangles_ = 0;
    for (const auto& [mesh, models] : casters_) {
        if (models.empty()) continue;
        glBindVertexArray(mesh->vao);
        // No attribute pointer is set here, so the mesh's vertex array must already read its
        // instance matrices from this shared buffer, refilled for each batch.
        glBindBuffer(GL_ARRAY_BUFFER, meshes.InstanceBuffer());
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size() * sizeof(Mat4)), models.data(),
                     GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(models.size()));
        triangles_ += uint64_t(mesh->indexCount / 3) * models.size();
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    // The viewport stays at the map's size until the caller sets another.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    drawn_ = true;
}

}  // namespace kerbside
