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
        // A beam throws far and is brightest along its axis: a cone on the road, not a pool.
        float c = dot(-l, uLightDirection[i].xyz);
        spot = smoothstep(uLightColor[i].w, uLightColor[i].w + 0.2, c) / max(fade, 0.25);
    }
    // Half-lambert so lamps also light what faces them only partly.
    return uLightColor[i].rgb * (0.5 + 0.5 * dot(n, l)) * fade * fade * spot;
}
)";

inline constexpr const char* kLitVertexHead = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec3 aShade;
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform float uFogDensity;
uniform int uMapping;  // 0 the mesh's coordinates, 1 the world's, 2 a facade by storey
uniform float uTextureScale;
uniform float uStoreyHeight;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vLight;
out vec3 vSun;
out vec3 vShadow;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShade;
out float vBand;  // of a facade: 1 a wall, 2 a roof; 0 anything else
out float vFog;
)";

inline constexpr const char* kLitVertexMain = R"(
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    // The sky lights what faces up more than what faces down: shapes read without a shadow.
    vec3 light = uAmbient * (0.85 + 0.25 * n.y);
    // The sun's share apart, for the shadow map to take away where something stands in its way;
    // looked up a little off the surface, so a face does not shadow itself.
    vSun = uSunColor * max(dot(n, -uSunDirection), 0.0);
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
    for (int i = uPixelLightCount; i < uLightCount; ++i) light += LampLight(i, world.xyz, n);
    vLight = light;
    vWorld = world.xyz;
    vNormal = n;
    vShade = aShade;
    // Mapped from the world, a face is seen along its main axis: planar, so exact per vertex.
    vec2 uv = aUv;
    float band = 0.0;
    if (uMapping != 0) {
        vec3 a = abs(n);
        bool up = a.y >= max(a.x, a.z);
        vec2 plane = up ? world.xz : a.x >= a.z ? world.zy : world.xy;
        uv = plane / uTextureScale;
        if (uMapping == 2) {
            band = up ? 2.0 : 1.0;
            if (!up) uv.y = world.y / uStoreyHeight;
        }
    }
    vUv = uv;
    vBand = band;
    vFog = clamp(1.0 - exp(-uFogDensity * length(world.xyz - uCamera)), 0.0, 1.0);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragmentHead = R"(in vec3 vLight;
in vec3 vSun;
in vec3 vShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShade;
in float vBand;
in float vFog;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uNightEmission;
uniform float uNight;  // 0 by day .. 1 at night
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform int uBlend;  // 0 opaque; else over what is behind, by alpha
uniform vec3 uFogColor;
out vec4 fragColor;
)";

// How much of the sun reaches a pixel: 1 without a map, or outside it, fading in over the map's
// outer seventh so its edge never shows. One filtered tap (a 2x2 comparison), or five on HIGH:
// kShadowTaps is a constant of the program, so a level without the map runs none of this.
inline constexpr const char* kSunShadow = R"(uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;  // in the map's coordinates
float SunShadow() {
    if (kShadowTaps == 0 || vSun.r + vSun.g + vSun.b <= 0.0) return 1.0;
    vec2 edge = abs(vShadow.xy - 0.5) * 2.0;
    float fade = smoothstep(0.85, 1.0, max(edge.x, edge.y));
    if (fade >= 1.0 || vShadow.z >= 1.0) return 1.0;
    float lit = texture(uShadowMap, vShadow);
    if (kShadowTaps > 1) {
        float d = 0.75 * uShadowTexel;
        lit += texture(uShadowMap, vShadow + vec3(d, d, 0.0));
        lit += texture(uShadowMap, vShadow + vec3(-d, d, 0.0));
        lit += texture(uShadowMap, vShadow + vec3(d, -d, 0.0));
        lit += texture(uShadowMap, vShadow + vec3(-d, -d, 0.0));
        lit *= 0.2;
    }
    return mix(lit, 1.0, fade);
}
)";

inline constexpr const char* kLitFragmentMain = R"(
void main() {
    vec3 light = vLight + vSun * SunShadow();
    // A loop of fixed length: the software renderer runs one bounded by a uniform far slower.
    vec3 n = normalize(vNormal);
    for (int i = 0; i < kPixelLights; ++i)
        if (i < uPixelLightCount) light += LampLight(i, vWorld, n);
    vec4 base = uColor;
    float glowMask = 1.0;
    if (uHasTexture != 0) {
        vec4 t;
        if (vBand > 0.5) {
            // A facade's bands: the ground storey below one storey up, then the upper storey
            // repeated, the roof above. The gradients of the unwrapped coordinates keep the mipmap
            // level steady across a band's edge.
            vec2 g = vec2(1.0, 1.0 / 3.0);
            vec2 dx = dFdx(vUv) * g, dy = dFdy(vUv) * g;
            float v = vBand > 1.5 ? 2.0 + fract(vUv.y) : vUv.y < 1.0 ? max(vUv.y, 0.0) : 1.0 + fract(vUv.y);
            t = textureGrad(uTexture, vec2(vUv.x, v / 3.0), dx, dy);
            // Where the wall meets the ground the sky reaches less.
            if (vBand < 1.5) base.rgb *= mix(0.62, 1.0, clamp(vUv.y * 3.0, 0.0, 1.0));
        } else {
            t = texture(uTexture, vUv);
        }
        base.rgb *= t.rgb;
        glowMask = t.a;
        if (uBlend != 0) base.a *= t.a;
    }
    base.rgb *= vShade;
    // Light adds up in linear terms: the colours are taken as sRGB (squared, near enough), lit,
    // tone-mapped with a filmic curve that keeps a bright surface's colour, and returned to sRGB.
    vec3 emission = uEmission * uEmission + uNightEmission * uNightEmission * (glowMask * uNight);
    vec3 x = base.rgb * base.rgb * light + emission;
    vec3 color = sqrt(clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0));
    if (uBlend != 0)
        fragColor = vec4(color, base.a * (1.0 - vFog));
    else
        fragColor = vec4(mix(color, uFogColor, vFog), 1.0);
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
inline std::string LitFragment(int shadowTaps = 0) {
    const std::string taps = "const int kShadowTaps = " + std::to_string(shadowTaps) + ";\n";
    return kVersion + (kLitFragmentHead + LampLight()) + taps + kSunShadow + kLitFragmentMain;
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
uniform int uRound;  // 1 points drawn as discs, for flakes; 2 as soft halos
out vec4 fragColor;
void main() {
    float r = 2.0 * length(gl_PointCoord - vec2(0.5));
    if (uRound != 0 && r > 1.0) discard;
    float a = uColor.a;
    if (uRound == 2) a *= (1.0 - r) * (1.0 - r);
    fragColor = vec4(uColor.rgb, a);
}
)";

// The sky: one triangle over the screen at the far plane, drawn after everything solid so the
// depth test leaves it only the pixels nothing else covers. Each corner carries its view ray
// (forward + x right + y up, scaled by the field of view), which the rasterizer interpolates
// exactly; the horizon takes the fog's colour, so the distance fades into the sky.
inline constexpr const char* kSkyVertexBody = R"(uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vRay;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vRay = uForward + p.x * uRight + p.y * uUp;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragmentBody = R"(in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunToward;
uniform vec3 uSunColor;
uniform vec3 uCloudColor;
uniform float uCloudCover;  // 0 clear .. 1 overcast
uniform float uTime;
uniform int uClouds;
out vec4 fragColor;
float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x),
               f.y);
}
void main() {
    vec3 d = normalize(vRay);
    float up = max(d.y, 0.0);
    vec3 color = mix(uHorizon, uZenith, sqrt(up));
    float sun = max(dot(d, uSunToward), 0.0);
    color += uSunColor * (pow(sun, 900.0) * 3.0 + pow(sun, 10.0) * 0.12) * (1.0 - 0.8 * uCloudCover);
    if (uClouds != 0 && d.y > 0.0) {
        // Clouds on a plane above the eye, drifting with the wind; thinned towards the horizon.
        vec2 uv = d.xz / (d.y + 0.12) * 0.8 + vec2(uTime * 0.012, uTime * 0.005);
        float n = 0.65 * Noise(uv) + 0.35 * Noise(uv * 2.7 + 3.1);
        float cover = smoothstep(1.0 - uCloudCover - 0.15, 1.0 - uCloudCover + 0.3, n);
        color = mix(color, uCloudColor, cover * smoothstep(0.0, 0.2, d.y) * 0.9);
    }
    fragColor = vec4(color, 1.0);
}
)";

inline std::string SkyVertex() {
    return kVersion + std::string(kSkyVertexBody);
}
inline std::string SkyFragment() {
    return kVersion + std::string(kSkyFragmentBody);
}

inline std::string ParticleVertex() {
    return kVersion + std::string(kParticleVertexBody);
}
inline std::string ParticleFragment() {
    return kVersion + std::string(kParticleFragmentBody);
}

}  // namespace kerbside::shaders
