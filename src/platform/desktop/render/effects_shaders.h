#pragma once

#include <string>

#include "platform/desktop/render/shaders.h"

namespace kerbside::shaders {

// What the wheels throw up and leave: soft round puffs as point sprites, sized in metres and by
// distance, and skid marks as triangles, both alpha-blended with their colour from the vertex. The
// puff's soft edge is a few multiplies per pixel, no texture.
inline constexpr const char* kEffectsVertexBody = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;  // metres across; unused by triangles
uniform mat4 uViewProjection;
uniform float uPixelsPerMetre;  // a metre's pixels at one metre away
uniform float uMaxPointSize;
uniform vec3 uLight;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = clamp(aSize * uPixelsPerMetre / max(gl_Position.w, 0.1), 1.0, uMaxPointSize);
    // A puff at the lens would cover the screen: it fades out as it comes near, and is left out
    // (off the view, so no pixel pays for it) once it is gone.
    float nearFade = aSize > 0.0 ? clamp((gl_Position.w - 2.0) / 3.0, 0.0, 1.0) : 1.0;
    if (nearFade <= 0.0) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    vColor = vec4(aColor.rgb * uLight, aColor.a * nearFade);
}
)";

inline constexpr const char* kEffectsFragmentBody = R"(in vec4 vColor;
uniform int uPoints;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (uPoints != 0) {
        vec2 d = gl_PointCoord - vec2(0.5);
        float r2 = dot(d, d) * 4.0;
        if (r2 > 1.0) discard;
        a *= (1.0 - r2) * (1.0 - r2);
    }
    fragColor = vec4(vColor.rgb, a);
}
)";

inline std::string EffectsVertex() {
    return kVersion + std::string(kEffectsVertexBody);
}
inline std::string EffectsFragment() {
    return kVersion + std::string(kEffectsFragmentBody);
}

}  // namespace kerbside::shaders
