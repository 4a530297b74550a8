#pragma once

#include <array>
#include <memory>

#include "platform/engine/render_components.h"

namespace kerbside {

// Every visual part of the car comes in this many variants; the shop sells them by number 1..7.
inline constexpr int kCarPartVariants = 7;
inline constexpr int kTyreTextureSize = 64;

// The seven tyre treads, 64x64 RGBA: u runs round the tyre, v across the tread. Made once per
// process; their pixels never change, so every scene and every test shares them.
const std::array<std::shared_ptr<const Texture>, kCarPartVariants>& TyreTextures();

// The sky and the street seen in the car's windows: dark at a pane's foot (v = 0), a bright line of
// horizon, sky at its top. 2x32 RGBA, made once per process.
const std::shared_ptr<const Texture>& CarGlassTexture();

// The looks of one car. Made fresh with each build: the garage paints and re-tyres them, and one
// scene's paint must not leak into the next build.
struct CarMaterials {
    std::shared_ptr<Material> paint;  // the body colour the player buys
    std::shared_ptr<Material> tyre;   // its main texture shows the fitted tyre
    std::shared_ptr<Material> glass, trim, chrome, carbon;
    std::shared_ptr<Material> headlamp, xenonLamp, amberLamp, tailLamp, fogLamp;
};

CarMaterials MakeCarMaterials();

}  // namespace kerbside
