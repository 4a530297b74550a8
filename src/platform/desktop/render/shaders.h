#pragma once

#include <string>

namespace kerbside::shaders {

// One source for both targets: GLSL 3.30 core on the desktop, GLSL ES 3.00 in the browser (WebGL2),
// where every stage must say its precision, and the same one, or uniforms shared by both differ.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kVersion = "#version 330 core\n";
#endif

inline constexpr int kMaxLights = 8;

// The number of lamps lit per pixel; the next ones, up to kMaxLights, are lit per vertex.
inline constexpr int kPixelLights = 4;

// The sun, the ambient light and fog are worked out per vertex: the software renderer the game
// must run on pays per pixel, and the game's flat-shaded look loses nothing by it. The lamps
// nearest the view (a headlight among them) are worked out per pixel, as their pools of light are
// smaller than the road's quads and would fall between the corners.
inline constexpr const char* kLampLight = R"(
uniform int uLightCount;
uniform int uPixelLightCount;
uniform vec4 uLightPosition[kMaxLights];  // xyz, range
uniform vec4 uLightColor[kMaxLights];     // rgb times intensity, cosine of a spot's half angle
uniform vec4 uLightDirection[kMaxLights]; // xyz, 1 for a spot
vec3 LampLight(int i, vec3 p, vec3 n) {
    vec3 toLight = uLightPosition[i].xyz - p;
    float range = uLightPosition[i].w;
    float d2 = dot(toLight, toLight);
    if (d2 > range * range) return vec3(0.0);
    float d = sqrt(d2);
    vec3 l = toLight / max(d, 1e-4);
    float fade = 1.0 - d / range;
    float spot = 1.0;
    if (uLightDirection[i].w > 0.5) {
        float c = dot(-l, uLightDirection[i].xyz);
        spot = smoothstep(uLightColor[i].w, uLightColor[i].w + 0.08, c);
    }
    // Half-lambert so lamps also light what faces them only partly.
    return uLightColor[i].rgb * (0.5 + 0.5 * dot(n, l)) * fade * fade * spot;
}
)";

inline constexpr const char* kLitVertexHead = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform float uFogDensity;
out vec3 vLight;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vFog;
)";

inline constexpr const char* kLitVertexMain = R"(
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
    for (int i = uPixelLightCount; i < uLightCount; ++i) light += LampLight(i, world.xyz, n);
    vLight = light;
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv;
    vFog = clamp(1.0 - exp(-uFogDensity * length(world.xyz - uCamera)), 0.0, 1.0);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragmentHead = R"(in vec3 vLight;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vFog;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
)";

inline constexpr const char* kLitFragmentMain = R"(
void main() {
    vec3 light = vLight;
    // A loop of fixed length: the software renderer runs one bounded by a uniform far slower.
    vec3 n = normalize(vNormal);
    for (int i = 0; i < kPixelLights; ++i)
        if (i < uPixelLightCount) light += LampLight(i, vWorld, n);
    vec4 base = uColor;
    if (uHasTexture != 0) base *= texture(uTexture, vUv);
    vec3 color = base.rgb * light + uEmission;
    // A soft knee above 0.8, so a brightly lit surface keeps its colour instead of clipping white.
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + over / (1.0 + 2.5 * over);
    fragColor = vec4(mix(color, uFogColor, vFog), base.a);
}
)";

// The lit program's sources: a stage's head, the lamps, its main.
inline std::string LampLight() {
    return "const int kMaxLights = " + std::to_string(kMaxLights) +
           ";\nconst int kPixelLights = " + std::to_string(kPixelLights) + ";\n" + kLampLight;
}
inline std::string LitVertex() {
    return kVersion + (kLitVertexHead + LampLight()) + kLitVertexMain;
}
inline std::string LitFragment() {
    return kVersion + (kLitFragmentHead + LampLight()) + kLitFragmentMain;
}

inline constexpr const char* kParticleVertexBody = R"(layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform float uPointSize;  // pixels at 10 m; nearer points are larger
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = clamp(uPointSize * 10.0 / max(gl_Position.w, 0.1), 1.0, 3.0 * uPointSize);
}
)";

inline constexpr const char* kParticleFragmentBody = R"(uniform vec4 uColor;
uniform int uRound;  // points drawn as discs, for flakes
out vec4 fragColor;
void main() {
    if (uRound != 0 && length(gl_PointCoord - vec2(0.5)) > 0.5) discard;
    fragColor = uColor;
}
)";

inline std::string ParticleVertex() {
    return kVersion + std::string(kParticleVertexBody);
}
inline std::string ParticleFragment() {
    return kVersion + std::string(kParticleFragmentBody);
}

}  // namespace kerbside::shaders
