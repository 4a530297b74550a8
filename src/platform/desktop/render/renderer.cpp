#include "platform/desktop/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/desktop/render/effects_pass.h"
#include "platform/desktop/render/mat4.h"
#include "platform/desktop/render/mesh_library.h"
#include "platform/desktop/render/mip_chain.h"
#include "platform/desktop/render/precipitation_budget.h"
#include "platform/desktop/render/render_switches.h"
#include "platform/desktop/render/scaled_target.h"
#include "platform/desktop/render/shader_program.h"
#include "platform/desktop/render/shaders.h"
#include "platform/desktop/render/shadow_map.h"
#include "platform/engine/engine.h"
#include "platform/engine/graphics_quality.h"
#include "platform/engine/random.h"
#include "platform/engine/terrain.h"

namespace kerbside {

namespace {

constexpr int kParticlesPerKind = 1800;
constexpr float kParticleBox = 40.0f;
// Rain slants a little in the wind; a drop's streak is where it was this long ago.
constexpr Vec3 kRainVelocity{1.5f, -18, 0.8f};
constexpr float kRainStreakSeconds = 0.035f;
constexpr float kSnowFall = 1.3f;
constexpr float kSnowSway = 0.6f;
// The game darkens its scenes to night by zeroing the sun and the ambient light. What the eye
// would still make out then, the renderer keeps: a faint blue floor of light and a dark sky.
constexpr Color kNightFloor{0.16f, 0.17f, 0.23f, 1};
constexpr Color kNightSky{0.02f, 0.025f, 0.05f, 1};
// The shadow map's texture unit, and the share of its square where it takes over from the blobs:
// the map fades out beyond it (see kSunShadow).
constexpr int kShadowUnit = 3;
constexpr float kBlobShare = 0.85f;
constexpr float kDayLampShare = 0.2f;
// A lamp's halo, metres across, and the darkness below which none shows.
constexpr float kGlowSize = 3.0f;
constexpr float kGlowFromNight = 0.3f;

Color Mix(Color night, Color day, float daylight) {
    return {Lerp(night.r, day.r, daylight), Lerp(night.g, day.g, daylight), Lerp(night.b, day.b, daylight),
            day.a};
}

// sRGB to linear, near enough (the shader squares colours the same way).
Color Linear(const Color& c) {
    return {c.r * c.r, c.g * c.g, c.b * c.b, c.a};
}

struct BatchKey {
    MeshShape shape;
    const Material* material;
    const Mesh* mesh;  // of a Custom shape
    bool operator<(const BatchKey& o) const {
        if (shape != o.shape) return shape < o.shape;
        if (material != o.material) return std::less<const Material*>{}(material, o.material);
        return std::less<const Mesh*>{}(mesh, o.mesh);
    }
};

struct Batch {
    std::vector<Mat4> models;
    std::shared_ptr<const Mesh> mesh;  // held while listed, so the key's address stays its own
};

bool Blended(const Material* material) {
    return material && material->blend != Material::Blend::Opaque;
}

struct LightInfo {
    Vec3 position;
    Vec3 direction;
    const Light* light;
    float reach;  // how far the eye is outside the light's range; below 0 inside it
};

Vec3 Column(const Mat4& m, int c) {
    return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}

// Six planes of the view frustum from a view-projection matrix, for sphere tests.
struct Frustum {
    float planes[6][4];
    explicit Frustum(const Mat4& vp) {
        for (int i = 0; i < 3; ++i)
            for (int sign = -1; sign <= 1; sign += 2) {
                float* p = planes[i * 2 + (sign > 0)];
                for (int c = 0; c < 4; ++c) p[c] = vp.At(3, c) + float(sign) * vp.At(i, c);
                float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                for (int c = 0; c < 4; ++c) p[c] /= len;
            }
    }
    bool Sees(Vec3 centre, float radius) const {
        for (const auto& p : planes)
            if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return false;
        return true;
    }
};

// Uniform locations, looked up once rather than by name in every frame.
struct LitUniforms {
    LitUniforms() = default;
    explicit LitUniforms(const ShaderProgram& p)
        : viewProjection(p.Uniform("uViewProjection")),
          sunDirection(p.Uniform("uSunDirection")),
          sunColor(p.Uniform("uSunColor")),
          ambient(p.Uniform("uAmbient")),
          camera(p.Uniform("uCamera")),
          fogColor(p.Uniform("uFogColor")),
          fogDensity(p.Uniform("uFogDensity")),
          texture(p.Uniform("uTexture")),
          hasTexture(p.Uniform("uHasTexture")),
          color(p.Uniform("uColor")),
          emission(p.Uniform("uEmission")),
          nightEmission(p.Uniform("uNightEmission")),
          night(p.Uniform("uNight")),
          mapping(p.Uniform("uMapping")),
          textureScale(p.Uniform("uTextureScale")),
          storeyHeight(p.Uniform("uStoreyHeight")),
          blend(p.Uniform("uBlend")),
          lightCount(p.Uniform("uLightCount")),
          pixelLightCount(p.Uniform("uPixelLightCount")),
          lightPosition(p.Uniform("uLightPosition")),
          lightColor(p.Uniform("uLightColor")),
          lightDirection(p.Uniform("uLightDirection")),
          shadowMatrix(p.Uniform("uShadowMatrix")),
          shadowNormalOffset(p.Uniform("uShadowNormalOffset")),
          shadowMap(p.Uniform("uShadowMap")),
          shadowTexel(p.Uniform("uShadowTexel")) {}
    GLint viewProjection = -1, sunDirection = -1, sunColor = -1, ambient = -1, camera = -1, fogColor = -1,
          fogDensity = -1, texture = -1, hasTexture = -1, color = -1, emission = -1, nightEmission = -1,
          night = -1, mapping = -1, textureScale = -1, storeyHeight = -1, blend = -1, lightCount = -1,
          pixelLightCount = -1, lightPosition = -1, lightColor = -1, lightDirection = -1;
    GLint shadowMatrix = -1, shadowNormalOffset = -1, shadowMap = -1, shadowTexel = -1;
};

struct ParticleUniforms {
    explicit ParticleUniforms(const ShaderProgram& p)
        : viewProjection(p.Uniform("uViewProjection")),
          pointSize(p.Uniform("uPointSize")),
          color(p.Uniform("uColor")),
          round(p.Uniform("uRound")) {}
    GLint viewProjection, pointSize, color, round;
};

struct SkyUniforms {
    explicit SkyUniforms(const ShaderProgram& p)
        : forward(p.Uniform("uForward")),
          right(p.Uniform("uRight")),
          up(p.Uniform("uUp")),
          zenith(p.Uniform("uZenith")),
          horizon(p.Uniform("uHorizon")),
          sunToward(p.Uniform("uSunToward")),
          sunColor(p.Uniform("uSunColor")),
          cloudColor(p.Uniform("uCloudColor")),
          cloudCover(p.Uniform("uCloudCover")),
          time(p.Uniform("uTime")),
          clouds(p.Uniform("uClouds")) {}
    GLint forward, right, up, zenith, horizon, sunToward, sunColor, cloudColor, cloudCover, time, clouds;
};

// The lit program once per count of shadow taps (none, one, five), each built without the others'
// code: the software renderer pays for a branch it does not take. Each is compiled when first
// chosen, or by the warm-up in the frames after the first, so the first frame pays only for the one
// it draws with. Use() and Ok() are the chosen one's.
struct LitVariants {
    static constexpr int kTaps[] = {0, 1, 5};
    std::array<std::unique_ptr<ShaderProgram>, std::size(kTaps)> programs;
    std::array<std::optional<LitUniforms>, std::size(kTaps)> uniforms;
    size_t chosen = 0;
    void Build(size_t i) {
        if (programs[i]) return;
        programs[i] =
            std::make_unique<ShaderProgram>(shaders::LitVertex().c_str(), shaders::LitFragment(kTaps[i]).c_str());
        uniforms[i].emplace(*programs[i]);
        if (!programs[i]->Ok())
            std::fprintf(stderr, "kerbside: scene shader failed: %s\n", programs[i]->Error().c_str());
    }
    // Builds the next variant not yet built; false when all are.
    bool WarmOne() {
        for (size_t i = 0; i < programs.size(); ++i)
            if (!programs[i]) {
                Build(i);
                return true;
            }
        return false;
    }
    // The variant that takes `taps`, or the plain one when it did not build; its uniforms.
    const LitUniforms& Choose(int taps) {
        chosen = 0;
        for (size_t i = 0; i < programs.size(); ++i)
            if (kTaps[i] == taps) {
                Build(i);
                if (programs[i]->Ok()) chosen = i;
            }
        Build(chosen);
        return *uniforms[chosen];
    }
    void Use() const { programs[chosen]->Use(); }
    bool Ok() const { return programs[chosen]->Ok(); }
    const std::string& Error() const { return programs[chosen]->Error(); }
};

void SetColor(GLint uniform, const Color& c) {
    glUniform3f(uniform, c.r, c.g, c.b);
}

// Where the frame is seen from.
struct View {
    Vec3 eye;
    Quat rotation;
    float fov;
    float aspect;
    // How far the image is moved up, in clip space (clip y spans 2), to centre it above a banner.
    float shiftY;
    Mat4 viewProjection;
};

// The camera: the one tagged MainCamera, else any active camera, else a default view.
View CameraView(Engine& engine, int width, int height, float shareUp) {
    Camera* camera = engine.MainCamera();
    if (!camera) camera = engine.FindObjectOfType<Camera>();
    View view{{0, 5, -10}, Quat::LookRotation(Vec3{0, -0.3f, 1}), 60, 1, 2 * shareUp, {}};
    float nearClip = 0.3f, farClip = 1000;
    if (camera) {
        view.eye = camera->Owner().Position();
        view.rotation = camera->Owner().Rotation();
        view.fov = camera->fieldOfView;
        nearClip = camera->nearClip;
        farClip = camera->farClip;
    }
    view.aspect = height > 0 ? float(width) / float(height) : 1.0f;
    Mat4 shift;
    shift.At(1, 3) = view.shiftY;
    view.viewProjection =
        shift * Mat4::Perspective(view.fov, view.aspect, nearClip, farClip) * Mat4::View(view.eye, view.rotation);
    return view;
}

// The light the scene is given this frame, from its sun and its settings.
struct SceneLight {
    float sunIntensity;
    Color sunLight;  // the sun's colour at its intensity
    float ambientIntensity;
    float daylight;
    Color sky;
    Color fog;
};

}  // namespace

struct Renderer::State {
    LitVariants lit;
    // Made when rain, snow or a halo first needs it, or by the warm-up.
    std::unique_ptr<ShaderProgram> particles;
    std::optional<ParticleUniforms> particleUniforms;
    bool ParticlesReady() {
        if (!particles) {
            particles = std::make_unique<ShaderProgram>(shaders::ParticleVertex().c_str(),
                                                        shaders::ParticleFragment().c_str());
            particleUniforms.emplace(*particles);
            if (!particles->Ok())
                std::fprintf(stderr, "kerbside: particle shader failed: %s\n", particles->Error().c_str());
        }
        return particles->Ok();
    }
    // After the first frame, one program a frame is made ahead of need, so the first rain or the
    // first night does not stall on a compile.
    void WarmUp() {
        if (!lit.WarmOne() && !particles) ParticlesReady();
    }
    uint64_t frames = 0;
    ShaderProgram sky{shaders::SkyVertex().c_str(), shaders::SkyFragment().c_str()};
    LitUniforms litUniforms;
    SkyUniforms skyUniforms{sky};
    EffectsPass effects;
    MeshLibrary meshes;
    std::map<BatchKey, Batch> batches;
    struct Ordered {
        float nearest;
        const BatchKey* key;
        Batch* batch;
    };
    std::vector<Ordered> order, blended;
    std::vector<std::pair<const Terrain*, Mat4>> terrains;
    std::vector<const Terrain*> liveTerrains;
    std::vector<LightInfo> lights;
    // GL textures by the identity of their Texture, not its address: a weak reference holds on to
    // the texture's control block, so no later texture can be taken for one still listed here, yet
    // the pixels go with the last material that uses them.
    std::map<std::weak_ptr<const Texture>, GLuint, std::owner_less<>> textures;
    uint64_t sceneLoads = 0;
    bool releasePending = false;
    GLuint particleVao = 0, particleVbo = 0;
    // The sky's triangle has no vertex data: its corners come from gl_VertexID.
    GLuint skyVao = 0;
    // Positions inside a box that wraps around the eye; made once, moved every frame.
    std::vector<Vec3> rainDrops, snowFlakes;
    std::vector<Vec3> particleVertices;
    std::vector<Color> glowColors;  // one a halo, as its vertex in particleVertices
    // The game's seeded random numbers stay the game's: particles draw from their own.
    Random particleRandom{12345};
    uint64_t triangles = 0;
    const Light* sun = nullptr;
    Vec3 sunDirection{0.3f, -1, 0.4f};
    Vec3 eye;
    QualityPreset quality = QualityPreset::For(QualityLevel::Medium);
    ScaledTarget scaled;
    float daylight = 1;
    ShadowMap shadowMap;
    ShadowView shadowView;
    bool offerCasters = false;  // this frame's walk hands the shadow map its candidates
    RenderSwitches switches = RenderSwitches::FromEnvironment();
    // How surfaces are filtered, by level: blending two mipmap levels is a large share of a
    // textured pixel on the software renderer, and shows only on HIGH's long oblique views.
    GLuint trilinear = 0, bilinear = 0;

    // The steps of a frame, in the order DrawScene takes them.
    // What a replaced scene left behind goes the frame after its load.
    void ReleaseReplacedScene(Engine& engine);
    // This frame's batches, terrains, lights and sun, and the shadow map's casters.
    void CollectScene(Engine& engine, const Frustum& frustum);
    void Collect(SceneObject& object, const Mat4& parent, const Frustum& frustum);
    SceneLight LightOf(const RenderSettings& settings) const;
    void ClearFrame(int width, int height, const Color& skyColor);
    // With the lit program in use: the view, sun, ambient, fog, sampler and shadow uniforms.
    void SetSceneUniforms(const RenderSettings& settings, const View& view, const SceneLight& light);
    void SetLightUniforms();
    // Each batch's models in draw order, and the batches split into solid and blended.
    void OrderBatches();
    void BindMaterial(const Material* material);
    void DrawBatch(const Ordered& entry);
    void DrawTerrains();
    void DrawBlended();
    GLuint TextureFor(const std::shared_ptr<const Texture>& texture);
    void ReleaseUnusedTextures();
    void DrawParticles(Engine& engine, const Mat4& viewProjection);
    // Before the scene: the sun's shadow map about the view, when the level has one and the sun
    // shines; its uniforms for the lit program, which must be in use.
    void DrawShadowMap(Vec3 forward, float sunIntensity);
    void SetShadowUniforms();
    int ShadowTaps() const { return !shadowMap.Drawn() ? 0 : quality.shadowMapSize >= 2048 ? 5 : 1; }
    // The particles' program in use, blended onto `blendDestination`, with particleVertices loaded.
    void UseParticles(const Mat4& viewProjection, GLenum blendDestination);
    // Lamps and lights seen at dusk and night get a soft halo, added over the scene.
    void DrawGlow(const Mat4& viewProjection, int height, float fov);
    // After the solid scene: the sky where nothing covers it.
    void DrawSky(Engine& engine, const Quat& rotation, float fov, float aspect, float shiftY, const Color& fogColor,
                 const Color& sunLight);
};

Renderer::Renderer() : state_(std::make_unique<State>()) {
    State& s = *state_;
    auto next = [&s] { return s.particleRandom.Value() * kParticleBox; };
    for (auto* pool : {&s.rainDrops, &s.snowFlakes}) {
        pool->resize(kParticlesPerKind);
        for (Vec3& p : *pool) p = {next(), next(), next()};
    }
    // A drop is a streak of two vertices, a flake one point.
    s.particleVertices.reserve(3 * kParticlesPerKind);
    if (!state_->sky.Ok())
        std::fprintf(stderr, "kerbside: sky shader failed: %s\n", state_->sky.Error().c_str());
    glGenVertexArrays(1, &state_->skyVao);
    for (auto [sampler, filter] : {std::pair{&state_->trilinear, GL_LINEAR_MIPMAP_LINEAR},
                                   std::pair{&state_->bilinear, GL_LINEAR_MIPMAP_NEAREST}}) {
        glGenSamplers(1, sampler);
        glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    glGenVertexArrays(1, &state_->particleVao);
    glGenBuffers(1, &state_->particleVbo);
    glBindVertexArray(state_->particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, state_->particleVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glBindVertexArray(0);
}

Renderer::~Renderer() {
    for (auto& [texture, id] : state_->textures) glDeleteTextures(1, &id);
    glDeleteBuffers(1, &state_->particleVbo);
    glDeleteVertexArrays(1, &state_->particleVao);
    glDeleteVertexArrays(1, &state_->skyVao);
    glDeleteSamplers(1, &state_->trilinear);
    glDeleteSamplers(1, &state_->bilinear);
}

uint64_t Renderer::LastTriangleCount() const {
    return state_->triangles;
}

size_t Renderer::TextureCount() const {
    return state_->textures.size();
}

void Renderer::State::Collect(SceneObject& object, const Mat4& parent, const Frustum& frustum) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    Mat4 world = parent * Mat4::Trs(object.localPosition, object.localRotation, object.localScale);
    Vec3 position = Column(world, 3);
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        if (auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
            if (!renderer->enabled || !renderer->material) continue;
            if (renderer->shape == MeshShape::Custom && !renderer->mesh) continue;
            Mat4 model = world * Mat4::Trs({}, {}, renderer->size);
            // Casters out of view still shadow what is in it: the map takes them before the cull.
            if (offerCasters) shadowMap.Offer(*renderer, model);
            Vec3 half{Column(model, 0).Length(), Column(model, 1).Length(), Column(model, 2).Length()};
            float radius = 0.5f * half.Length();
            float distance = (position - eye).Length();
            if (distance - radius > quality.drawDistance || !frustum.Sees(position, radius)) continue;
            const Mesh* mesh = renderer->shape == MeshShape::Custom ? renderer->mesh.get() : nullptr;
            Batch& batch = batches[{renderer->shape, renderer->material.get(), mesh}];
            if (mesh && !batch.mesh) batch.mesh = renderer->mesh;
            batch.models.push_back(model);
        } else if (auto* light = dynamic_cast<const Light*>(component.get())) {
            Vec3 forward = Column(world, 2).Normalized();
            if (light->kind == Light::Kind::Directional) {
                // A sun put out is still the scene's sun, so its night stays dark: the default
                // sun is for scenes that have none.
                if (!sun) {
                    sun = light;
                    sunDirection = forward;
                }
            } else if (light->enabled && light->intensity > 0 && frustum.Sees(position, light->range)) {
                // What a lamp lights lies within its range: one out of view lights nothing seen.
                lights.push_back({position, forward, light, (position - eye).Length() - light->range});
            }
        } else if (auto* terrain = dynamic_cast<const Terrain*>(component.get())) {
            terrains.emplace_back(terrain, world);
        }
    }
    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) Collect(*children[i], world, frustum);
}

GLuint Renderer::State::TextureFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < size_t(texture->width * texture->height * 4))
        return 0;
    auto it = textures.find(texture);
    if (it != textures.end()) return it->second;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->rgba.data());
    // The mipmaps are made on the CPU (see MipChainBelow).
    int level = 1;
    for (const MipLevel& mip : MipChainBelow(texture->rgba.data(), texture->width, texture->height))
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, mip.width, mip.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     mip.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    textures.emplace(texture, id);
    return id;
}

void Renderer::State::ReleaseUnusedTextures() {
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->first.expired()) {
            glDeleteTextures(1, &it->second);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Draw(Engine& engine, int width, int height) {
    State& s = *state_;
    if (s.frames++ > 0) s.WarmUp();
    if (const auto* quality = engine.Services().Get<GraphicsQuality>()) s.quality = quality->Current();
    const float scale = std::clamp(s.quality.renderScale, 0.25f, 1.0f);
    const int scaledWidth = std::max(1, int(float(width) * scale + 0.5f));
    const int scaledHeight = std::max(1, int(float(height) * scale + 0.5f));
    if ((scaledWidth == width && scaledHeight == height) || !s.scaled.Bind(scaledWidth, scaledHeight)) {
        DrawScene(engine, width, height);
        return;
    }
    DrawScene(engine, scaledWidth, scaledHeight);
    s.scaled.BlitToWindow(width, height);
}

void Renderer::DrawScene(Engine& engine, int width, int height) {
    State& s = *state_;
    s.ReleaseReplacedScene(engine);
    const RenderSettings& settings = engine.Render();
    const View view = CameraView(engine, width, height, viewShift_);
    s.eye = view.eye;
    s.CollectScene(engine, Frustum(view.viewProjection));
    const SceneLight light = s.LightOf(settings);
    s.daylight = light.daylight;

    s.DrawShadowMap(view.rotation * Vec3{0, 0, 1}, light.sunIntensity);
    s.litUniforms = s.lit.Choose(s.ShadowTaps());
    s.ClearFrame(width, height, light.sky);
    if (!s.lit.Ok()) return;
    s.lit.Use();
    s.SetSceneUniforms(settings, view, light);
    s.SetLightUniforms();

    s.OrderBatches();
    s.triangles = 0;
    glBindBuffer(GL_ARRAY_BUFFER, s.meshes.InstanceBuffer());
    for (const auto& entry : s.order) s.DrawBatch(entry);
    s.DrawTerrains();
    if (s.switches.sky) s.DrawSky(engine, view.rotation, view.fov, view.aspect, view.shiftY, light.fog, light.sunLight);
    if (!s.blended.empty() && s.switches.blended) s.DrawBlended();
    if (s.switches.effects) s.effects.Draw(engine, view.viewProjection, height, view.fov, s.daylight);
    s.DrawGlow(view.viewProjection, height, view.fov);
    s.DrawParticles(engine, view.viewProjection);
    // The interface samples its own textures by their own filters.
    glBindSampler(0, 0);
}

void Renderer::State::ReleaseReplacedScene(Engine& engine) {
    // A scene's objects go at the end of the frame that replaced it, so what was kept for them is
    // let go in the frame after: their textures, and the batches of their materials, which the
    // last frame left empty.
    if (releasePending) {
        ReleaseUnusedTextures();
        std::erase_if(batches, [](const auto& batch) { return batch.second.models.empty(); });
        meshes.ReleaseUnusedMeshes();
        releasePending = false;
    }
    if (engine.SceneLoads() != sceneLoads) {
        sceneLoads = engine.SceneLoads();
        releasePending = true;
    }
}

void Renderer::State::CollectScene(Engine& engine, const Frustum& frustum) {
    for (auto& [key, batch] : batches) batch.models.clear();
    terrains.clear();
    lights.clear();
    sun = nullptr;
    sunDirection = Vec3{0.3f, -1, 0.4f}.Normalized();
    shadowMap.ClearCandidates();
    offerCasters = quality.shadowMapSize > 0 && switches.shadowMap;
    const auto& roots = engine.Roots();
    for (size_t i = 0; i < roots.size(); ++i) Collect(*roots[i], Mat4{}, frustum);
}

SceneLight Renderer::State::LightOf(const RenderSettings& settings) const {
    SceneLight light;
    const Color sunColor = sun ? sun->color : Color{1, 0.97f, 0.9f, 1};
    light.sunIntensity = !sun ? 0.9f : sun->enabled ? std::max(sun->intensity, 0.0f) : 0.0f;
    light.sunLight = {sunColor.r * light.sunIntensity, sunColor.g * light.sunIntensity,
                      sunColor.b * light.sunIntensity, 1};
    light.ambientIntensity = std::max(settings.ambientIntensity, 0.0f);
    // Sky, fog and weather darken with the light the scene is given: a clear day is 1, an
    // overcast one (no sun) about a half, a night (no sun, no ambient) 0.
    light.daylight = std::clamp(0.55f * light.ambientIntensity + 0.6f * light.sunIntensity, 0.0f, 1.0f);
    light.sky = Mix(kNightSky, settings.skyColor, light.daylight);
    light.fog = Mix(kNightSky, settings.fog ? settings.fogColor : settings.skyColor, light.daylight);
    return light;
}

void Renderer::State::ClearFrame(int width, int height, const Color& skyColor) {
    glViewport(0, 0, width, height);
    glClearColor(skyColor.r, skyColor.g, skyColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
}

void Renderer::State::SetSceneUniforms(const RenderSettings& settings, const View& view,
                                       const SceneLight& light) {
    glUniformMatrix4fv(litUniforms.viewProjection, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(litUniforms.sunDirection, sunDirection.x, sunDirection.y, sunDirection.z);
    // The scenes give their lights as one sees them; the shader adds them up in linear terms.
    SetColor(litUniforms.sunColor, Linear(light.sunLight));
    const Color ambient = settings.ambientColor;
    const float ai = light.ambientIntensity;
    SetColor(litUniforms.ambient,
             Linear({std::max(ambient.r * ai, kNightFloor.r), std::max(ambient.g * ai, kNightFloor.g),
                     std::max(ambient.b * ai, kNightFloor.b), 1}));
    glUniform3f(litUniforms.camera, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(litUniforms.fogColor, light.fog.r, light.fog.g, light.fog.b);
    glUniform1f(litUniforms.fogDensity, settings.fog ? settings.fogDensity : 0.0015f);
    glUniform1i(litUniforms.texture, 0);
    glBindSampler(0, quality.level == QualityLevel::High ? trilinear : bilinear);
    SetShadowUniforms();
    glUniform1f(litUniforms.night, 1 - light.daylight);
}

void Renderer::State::SetLightUniforms() {
    // The lamps whose reach comes nearest the eye light the scene, so a long headlight beam keeps
    // its place among street lamps; the rest are left to their emissive look.
    std::sort(lights.begin(), lights.end(),
              [](const LightInfo& a, const LightInfo& b) { return a.reach < b.reach; });
    int count = std::min({int(lights.size()), shaders::kMaxLights, std::max(quality.pointLights, 0)});
    float positions[shaders::kMaxLights * 4] = {}, colors[shaders::kMaxLights * 4] = {},
                                          directions[shaders::kMaxLights * 4] = {};
    for (int i = 0; i < count; ++i) {
        const LightInfo& l = lights[size_t(i)];
        positions[i * 4] = l.position.x, positions[i * 4 + 1] = l.position.y,
                      positions[i * 4 + 2] = l.position.z;
        positions[i * 4 + 3] = l.light->range;
        Color c = l.light->color;
        // Against daylight a lamp's pool hardly shows; it comes into its own as the light goes.
        float k = l.light->intensity * (kDayLampShare + (1 - kDayLampShare) * (1 - daylight));
        c = Linear({c.r * k, c.g * k, c.b * k, 1});
        colors[i * 4] = c.r, colors[i * 4 + 1] = c.g, colors[i * 4 + 2] = c.b;
        colors[i * 4 + 3] = std::cos(l.light->spotAngle * 0.5f * kDegToRad);
        directions[i * 4] = l.direction.x, directions[i * 4 + 1] = l.direction.y,
                       directions[i * 4 + 2] = l.direction.z;
        directions[i * 4 + 3] = l.light->kind == Light::Kind::Spot ? 1.0f : 0.0f;
    }
    glUniform1i(litUniforms.lightCount, count);
    glUniform1i(litUniforms.pixelLightCount, std::min(count, shaders::kPixelLights));
    glUniform4fv(litUniforms.lightPosition, shaders::kMaxLights, positions);
    glUniform4fv(litUniforms.lightColor, shaders::kMaxLights, colors);
    glUniform4fv(litUniforms.lightDirection, shaders::kMaxLights, directions);
}

void Renderer::State::OrderBatches() {
    // Near things first, so the depth test spares the software rasterizer what they hide; what is
    // blended goes after the solids and the sky, far things first, so each covers what is behind.
    order.clear();
    blended.clear();
    for (auto& [key, batch] : batches) {
        auto& models = batch.models;
        // Where the map shades the ground, a blob would darken it twice.
        if (shadowMap.Drawn() && key.material->blend == Material::Blend::Shadow)
            std::erase_if(models, [&](const Mat4& m) { return shadowView.Covers(Column(m, 3), kBlobShare); });
        if (models.empty()) continue;
        // Squared distances order the same and spare a square root per comparison.
        auto distance = [&](const Mat4& m) {
            Vec3 d = Column(m, 3) - eye;
            return Vec3::Dot(d, d);
        };
        if (Blended(key.material)) {
            std::sort(models.begin(), models.end(),
                      [&](const Mat4& a, const Mat4& b) { return distance(a) > distance(b); });
            blended.push_back({distance(models.front()), &key, &batch});
            continue;
        }
        std::sort(models.begin(), models.end(),
                  [&](const Mat4& a, const Mat4& b) { return distance(a) < distance(b); });
        order.push_back({distance(models.front()), &key, &batch});
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.nearest < b.nearest; });
    std::sort(blended.begin(), blended.end(),
              [](const auto& a, const auto& b) { return a.nearest > b.nearest; });
}

void Renderer::State::BindMaterial(const Material* material) {
    Color c = material ? material->mainColor : Color{0.5f, 0.5f, 0.5f, 1};
    glUniform4f(litUniforms.color, c.r, c.g, c.b, c.a);
    Color e = material ? material->emission : Color{0, 0, 0, 1};
    glUniform3f(litUniforms.emission, e.r, e.g, e.b);
    Color night = material ? material->nightEmission : Color{0, 0, 0, 1};
    glUniform3f(litUniforms.nightEmission, night.r, night.g, night.b);
    GLuint texture = material && switches.textures ? TextureFor(material->mainTexture) : 0;
    glUniform1i(litUniforms.hasTexture, texture ? 1 : 0);
    glUniform1i(litUniforms.mapping, material ? int(material->mapping) : 0);
    // A scale of nothing would map the whole face onto one texel.
    glUniform1f(litUniforms.textureScale, material ? std::max(material->textureScale, 0.01f) : 1.0f);
    glUniform1f(litUniforms.storeyHeight, material ? std::max(material->storeyHeight, 0.1f) : 3.2f);
    glUniform1i(litUniforms.blend, Blended(material) ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Renderer::State::DrawBatch(const Ordered& entry) {
    const BatchKey& key = *entry.key;
    const std::vector<Mat4>& models = entry.batch->models;
    const GpuMesh& mesh =
        key.shape == MeshShape::Custom ? meshes.ForMesh(entry.batch->mesh) : meshes.Shape(key.shape);
    if (!mesh.indexCount) return;
    BindMaterial(key.material);
    // Planes and thin pieces are seen from both sides.
    if (key.shape == MeshShape::Plane) glDisable(GL_CULL_FACE);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, meshes.InstanceBuffer());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size() * sizeof(Mat4)), models.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(models.size()));
    triangles += uint64_t(mesh.indexCount / 3) * models.size();
    if (key.shape == MeshShape::Plane) glEnable(GL_CULL_FACE);
}

void Renderer::State::DrawTerrains() {
    liveTerrains.clear();
    glDisable(GL_CULL_FACE);
    for (auto& [terrain, model] : terrains) {
        liveTerrains.push_back(terrain);
        const GpuMesh& mesh = meshes.ForTerrain(*terrain);
        if (!mesh.indexCount) continue;
        BindMaterial(terrain->material.get());
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, meshes.InstanceBuffer());
        glBufferData(GL_ARRAY_BUFFER, sizeof(Mat4), model.m, GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, 1);
        triangles += uint64_t(mesh.indexCount / 3);
    }
    glEnable(GL_CULL_FACE);
    meshes.ForgetTerrainsExcept(liveTerrains);
    glBindVertexArray(0);
}

void Renderer::State::DrawBlended() {
    lit.Use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const auto& entry : blended) DrawBatch(entry);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void Renderer::State::DrawShadowMap(Vec3 forward, float sunIntensity) {
    shadowMap.Skip();
    const int size = quality.shadowMapSize;
    if (!offerCasters || sunIntensity < 0.1f) return;
    auto [focus, radius] = ShadowMap::FocusAhead(eye, forward, quality.shadowDistance);
    shadowView = ShadowMap::Fit(focus, radius, sunDirection, size);
    shadowMap.Render(shadowView, size, meshes, [this](const MeshRenderer& r) -> const GpuMesh* {
        if (r.shape != MeshShape::Custom) return &meshes.Shape(r.shape);
        return r.mesh ? &meshes.ForMesh(r.mesh) : nullptr;
    });
}

void Renderer::State::SetShadowUniforms() {
    const int size = std::max(quality.shadowMapSize, 1);
    glUniformMatrix4fv(litUniforms.shadowMatrix, 1, GL_FALSE, shadowView.textureMatrix.m);
    glUniform1f(litUniforms.shadowNormalOffset, 1.5f * shadowView.texel);
    glUniform1f(litUniforms.shadowTexel, 1.0f / float(size));
    glUniform1i(litUniforms.shadowMap, kShadowUnit);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap.Texture());
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::State::DrawSky(Engine& engine, const Quat& rotation, float fov, float aspect, float shiftY,
                              const Color& fogColor, const Color& sunLight) {
    if (!sky.Ok()) return;
    const RenderSettings& settings = engine.Render();
    const float tanY = std::tan(fov * 0.5f * kDegToRad);
    const Vec3 right = rotation * Vec3{1, 0, 0}, up = rotation * Vec3{0, 1, 0};
    // The screen's middle row looks where an unshifted view looks shiftY below its own middle.
    const Vec3 forward = rotation * Vec3{0, 0, 1} - up * (tanY * shiftY);
    const bool raining = PrecipitationBudget::For(engine, kParticlesPerKind).rain > 0;
    // Overcast without the sun, heavy in the rain; the clear day keeps a few clouds.
    const float cover = raining ? 0.85f : std::clamp(0.9f - 0.5f * daylight, 0.4f, 0.8f);
    const Color zenith = Mix(kNightSky, {settings.skyColor.r * 0.62f, settings.skyColor.g * 0.76f,
                                         settings.skyColor.b * 0.98f, 1}, daylight);
    const float cloudLight = raining ? 0.55f : 0.95f;
    const Color cloud = Mix({0.05f, 0.055f, 0.07f, 1}, {cloudLight, cloudLight, cloudLight * 1.02f, 1}, daylight);

    sky.Use();
    glUniform3f(skyUniforms.forward, forward.x, forward.y, forward.z);
    glUniform3f(skyUniforms.right, right.x * tanY * aspect, right.y * tanY * aspect, right.z * tanY * aspect);
    glUniform3f(skyUniforms.up, up.x * tanY, up.y * tanY, up.z * tanY);
    SetColor(skyUniforms.zenith, zenith);
    SetColor(skyUniforms.horizon, fogColor);
    glUniform3f(skyUniforms.sunToward, -sunDirection.x, -sunDirection.y, -sunDirection.z);
    SetColor(skyUniforms.sunColor, sunLight);
    SetColor(skyUniforms.cloudColor, cloud);
    glUniform1f(skyUniforms.cloudCover, cover);
    glUniform1f(skyUniforms.time, float(engine.Time().realTime));
    glUniform1i(skyUniforms.clouds, quality.level == QualityLevel::Low ? 0 : 1);
    // At the far plane, where the depth buffer was cleared to: only what nothing covers.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::State::UseParticles(const Mat4& viewProjection, GLenum blendDestination) {
    particles->Use();
    glUniformMatrix4fv(particleUniforms->viewProjection, 1, GL_FALSE, viewProjection.m);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, blendDestination);
#ifndef __EMSCRIPTEN__
    // WebGL always takes gl_PointSize and has no such switch.
    glEnable(GL_PROGRAM_POINT_SIZE);
#endif
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleVertices.size() * sizeof(Vec3)), particleVertices.data(),
                 GL_STREAM_DRAW);
}

void Renderer::State::DrawGlow(const Mat4& viewProjection, int height, float fov) {
    const float night = 1 - daylight;
    if (quality.level == QualityLevel::Low || night < kGlowFromNight || lights.empty() || !switches.glow ||
        !ParticlesReady())
        return;
    const float strength = std::min(1.0f, (night - kGlowFromNight) / (1 - kGlowFromNight));
    particleVertices.clear();
    glowColors.clear();
    for (const LightInfo& l : lights) {
        Vec3 toEye = eye - l.position;
        float distance = toEye.Length();
        if (distance < 0.5f) continue;
        // A spot shows its halo only to those it shines at.
        if (l.light->kind == Light::Kind::Spot && Vec3::Dot(l.direction, toEye) < 0) continue;
        // Drawn a little nearer than the lamp, so its own glass does not hide it.
        particleVertices.push_back(l.position + toEye * (0.4f / distance));
        glowColors.push_back(l.light->color);
    }
    if (particleVertices.empty()) return;
    // Added to what is behind: a halo only brightens.
    UseParticles(viewProjection, GL_ONE);
    glUniform1f(particleUniforms->pointSize,
                kGlowSize * float(height) / (20 * std::tan(fov * 0.5f * kDegToRad)));
    glUniform1i(particleUniforms->round, 2);
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < glowColors.size(); ++i) {
        const Color& c = glowColors[i];
        glUniform4f(particleUniforms->color, c.r, c.g, c.b, 0.9f * strength);
        glDrawArrays(GL_POINTS, GLint(i), 1);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::State::DrawParticles(Engine& engine, const Mat4& viewProjection) {
    PrecipitationBudget budget = PrecipitationBudget::For(
        engine, int(std::clamp(quality.precipitationDensity, 0.0f, 1.0f) * float(kParticlesPerKind)));
    if ((!budget.rain && !budget.snow) || !switches.weather || !ParticlesReady()) return;
    float dt = float(engine.Time().unscaledDeltaTime);
    float now = float(engine.Time().realTime);
    // The box wraps around the eye so the weather follows the camera.
    auto around = [this](Vec3 p) {
        auto wrap = [](float v, float centre) {
            return centre - kParticleBox / 2 + std::fmod(v - centre + 1000 * kParticleBox, kParticleBox);
        };
        return Vec3{wrap(p.x, eye.x), eye.y - kParticleBox / 3 + p.y, wrap(p.z, eye.z)};
    };
    auto fall = [](Vec3& p, Vec3 by) {
        p = p + by;
        if (p.y < 0) p.y += kParticleBox;
        // The wind keeps pushing the drops one way; they stay in the box, whose size is exact.
        if (p.x >= kParticleBox) p.x -= kParticleBox;
        if (p.z >= kParticleBox) p.z -= kParticleBox;
    };
    particleVertices.clear();
    for (int i = 0; i < budget.rain; ++i) {
        Vec3& p = rainDrops[size_t(i)];
        fall(p, kRainVelocity * dt);
        Vec3 at = around(p);
        particleVertices.push_back(at);
        particleVertices.push_back(at - kRainVelocity * kRainStreakSeconds);
    }
    for (int i = 0; i < budget.snow; ++i) {
        Vec3& p = snowFlakes[size_t(i)];
        fall(p, {0, -kSnowFall * dt, 0});
        // Each flake sways on its own phase; the sway is an offset, so flakes never wander off.
        float phase = float(i) * 2.39996f;
        Vec3 sway{std::sin(now * 0.9f + phase), 0, std::cos(now * 0.7f + 1.7f * phase)};
        particleVertices.push_back(around(p) + sway * kSnowSway);
    }

    UseParticles(viewProjection, GL_ONE_MINUS_SRC_ALPHA);
    // At night the weather is seen only where something lights it: dimmer, never gone.
    float shade = 0.55f + 0.45f * daylight;
    if (budget.rain) {
        glUniform4f(particleUniforms->color, 0.72f * shade, 0.76f * shade, 0.85f * shade, 0.55f);
        glUniform1i(particleUniforms->round, 0);
        glDrawArrays(GL_LINES, 0, 2 * budget.rain);
    }
    if (budget.snow) {
        glUniform4f(particleUniforms->color, shade, shade, shade, 0.9f);
        glUniform1f(particleUniforms->pointSize, 4.0f);
        glUniform1i(particleUniforms->round, 1);
        glDrawArrays(GL_POINTS, 2 * budget.rain, budget.snow);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom-up; images go top-down.
    std::vector<uint8_t> flipped(pixels.size());
    size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + std::ptrdiff_t(size_t(height - 1 - y) * row), row,
                    flipped.begin() + std::ptrdiff_t(size_t(y) * row));
    return flipped;
}

}  // namespace kerbside
