#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/desktop/render/gl.h"
#include "platform/desktop/render/mat4.h"
#include "platform/desktop/render/shader_program.h"

namespace kerbside {

class MeshLibrary;
class MeshRenderer;
struct GpuMesh;

// The square the sun's shadow map covers, as the sun sees it.
struct ShadowView {
    Mat4 lightViewProjection;  // world to the map's clip space
    Mat4 textureMatrix;        // world to the map's texture coordinates and depth, 0..1
    Vec3 centre;               // of the covered square, on the sun's ray through the focus
    Vec3 right, up, toward;    // the map's x and y, and the way the sunlight goes
    float radius = 0;          // half the square's side, metres
    float texel = 0;           // one texel's side, metres

    // Whether `world` lies within `share` of the square's half side, seen along the sunlight.
    bool Covers(Vec3 world, float share) const;
};

// The sun's shadow map: the depth of what casts a shadow near the camera, seen from the sun, which
// the lit program compares against. Drawn every frame the sun shines and the level asks for one.
class ShadowMap {
public:
    // How far towards the sun the map looks for casters, beyond its square: tall buildings.
    static constexpr float kCasterReach = 70.0f;
    // Less than this tall (roads, pavements, markings) casts nothing worth a texel.
    static constexpr float kFlatHeight = 0.25f;

    // Where the map lies: a square `radius` metres about `focus`, seen along `sunDirection`. Its
    // centre moves in whole texels of a `size`-texel map, so the shadows hold still as the camera
    // moves rather than crawl at their edges.
    static ShadowView Fit(Vec3 focus, float radius, Vec3 sunDirection, int size);
    // The focus and radius of the square for a camera at `eye` looking along `forward`, the map
    // reaching `distance` metres ahead.
    static std::pair<Vec3, float> FocusAhead(Vec3 eye, Vec3 forward, float distance);

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The pieces that may cast, offered by the renderer's walk of the scene (out of view or not):
    // cleared at the walk's start, and the opaque, not flat ones kept with their model matrices.
    void ClearCandidates() { candidates_.clear(); }
    void Offer(const MeshRenderer& renderer, const Mat4& model);

    using MeshFor = std::function<const GpuMesh*(const MeshRenderer&)>;
    // Draws the depth of the offered pieces about the view's square into a `size`-texel map, then
    // binds back the framebuffer that was bound. Leaves the viewport to the caller.
    void Render(const ShadowView& view, int size, MeshLibrary& meshes, const MeshFor& meshFor);
    // Drawn in this frame: false once Skip says the frame has none.
    bool Drawn() const { return drawn_; }
    void Skip() { drawn_ = false; }
    // A depth texture with comparison on; a single texel until a map is drawn.
    GLuint Texture() const { return texture_; }
    uint64_t LastTriangleCount() const { return triangles_; }

private:
    void Resize(int size);
    // The offered pieces within reach of the view, by mesh, into casters_.
    void Gather(const ShadowView& view, const MeshFor& meshFor);

    ShaderProgram depth_;
    GLint lightViewProjection_ = -1;
    GLuint texture_ = 0, framebuffer_ = 0;
    int size_ = 0;
    bool drawn_ = false;
    uint64_t triangles_ = 0;
    struct Candidate {
        const MeshRenderer* renderer;
        Mat4 model;
    };
    std::vector<Candidate> candidates_;
    std::map<const GpuMesh*, std::vector<Mat4>> casters_;
};

}  // namespace kerbside
