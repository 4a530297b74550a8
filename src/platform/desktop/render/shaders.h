#pragma once

namespace kerbside::shaders {

inline constexpr int kMaxLights = 8;

// Lighting and fog are worked out per vertex: the software renderer the game must run on pays
// per pixel, and the game's flat-shaded look loses nothing by it.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightDirection[8];
uniform vec3 uCamera;
uniform float uFogDensity;
out vec3 vLight;
out vec2 vUv;
out float vFog;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPosition[i].xyz - world.xyz;
        float d = length(toLight);
        float range = uLightPosition[i].w;
        if (d > range) continue;
        vec3 l = toLight / max(d, 1e-4);
        float fade = 1.0 - d / range;
        float spot = 1.0;
        if (uLightDirection[i].w > 0.5) {
            float c = dot(-l, uLightDirection[i].xyz);
            spot = smoothstep(uLightColor[i].w, uLightColor[i].w + 0.08, c);
        }
        // Half-lambert so lamps also light what faces them only partly.
        light += uLightColor[i].rgb * (0.5 + 0.5 * dot(n, l)) * fade * fade * spot;
    }
    vLight = light;
    vUv = aUv;
    vFog = clamp(1.0 - exp(-uFogDensity * length(world.xyz - uCamera)), 0.0, 1.0);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vLight;
in vec2 vUv;
in float vFog;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uHasTexture != 0) base *= texture(uTexture, vUv);
    vec3 color = base.rgb * vLight + uEmission;
    // A soft knee above 0.8, so a brightly lit surface keeps its colour instead of clipping white.
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + over / (1.0 + 2.5 * over);
    fragColor = vec4(mix(color, uFogColor, vFog), base.a);
}
)";

inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform float uPointSize;  // pixels at 10 m; nearer points are larger
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = clamp(uPointSize * 10.0 / max(gl_Position.w, 0.1), 1.0, 3.0 * uPointSize);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
uniform vec4 uColor;
uniform int uRound;  // points drawn as discs, for flakes
out vec4 fragColor;
void main() {
    if (uRound != 0 && length(gl_PointCoord - vec2(0.5)) > 0.5) discard;
    fragColor = uColor;
}
)";

}  // namespace kerbside::shaders
