#pragma once

#include <string>

#include "platform/desktop/render/shaders.h"

namespace kerbside::shaders {

// The shadow map's pass: depth only, the instanced model matrices as the lit program reads them.
inline constexpr const char* kShadowDepthVertexBody = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// Nothing to colour: the depth is all the map keeps.
inline constexpr const char* kShadowDepthFragmentBody = R"(void main() {
}
)";

inline std::string ShadowDepthVertex() {
    return kVersion + std::string(kShadowDepthVertexBody);
}
inline std::string ShadowDepthFragment() {
    return kVersion + std::string(kShadowDepthFragmentBody);
}

}  // namespace kerbside::shaders
