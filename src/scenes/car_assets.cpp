/*
 * Paints the car's textures texel by texel and builds the materials that use them. For each texel
 * MakeTread asks a pattern function for a depth and turns it into a grey; CarGlassTexture blends a
 * short list of colour stops up its height. Both results are kept in function statics, filled on
 * the first call. MakeCarMaterials makes new materials on each call, but they point at those
 * shared textures.
 */
#include "scenes/car_assets.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <string>

#include "scenes/world_materials.h"

namespace kerbside {

namespace {

// How deep the rubber is at a texel: 0 groove, 1 tread, 2 raised edge, 3 white sidewall band.
using TreadPattern = int (*)(int u, int v);

// Each groove is two texels wide, straddling a multiple of 16: rows 15 and 16, 31 and 32, 47 and
// 48.
int Ribs(int, int v) {
    return (v % 16 == 15 || v % 16 == 0) ? 0 : 1;
}

int Blocks(int u, int v) {
    if (v == 21 || v == 42) return 0;
    int band = v / 21;
    // Cross grooves come every 8 texels, and the shift of 4 puts the middle band's halfway between
    // its neighbours': u = 0, 8, 16 in band 0, u = 4, 12, 20 in band 1.
    return (u + band * 4) % 8 == 0 ? 0 : 1;
}

int Chevron(int u, int v) {
    // The distance from row 32 shifts the groove alike on both sides, so the two halves meet in a
    // V: a groove starts at u = 0 on row 32 and at u = 2 on rows 12 and 52.
    return (u + std::abs(v - 32) / 2) % 12 < 2 ? 0 : 1;
}

int Diagonal(int u, int v) {
    if (v == 31 || v == 32) return 0;
    return (u + v / 2) % 10 < 2 ? 0 : 2;
}

int Lugs(int u, int v) {
    bool shoulder = v < 20 || v > 43;
    // Half a period, so the lugs of one shoulder face the gaps of the other. The further 8 below
    // sets the centre's narrower grooves between the shoulder's: for v under 32, u = 0 to 4 at the
    // shoulder and 8 to 10 in the centre.
    int offset = v < 32 ? 0 : 8;
    if (shoulder) return (u + offset) % 16 < 5 ? 0 : 2;
    return (u + offset + 8) % 16 < 3 ? 0 : 1;
}

int Zigzag(int u, int v) {
    int phase = u % 16, wave = phase < 8 ? phase : 16 - phase;  // a triangle wave across the tread
    // The groove is three texels thick and its middle swings from row 28 at u = 0 to row 36 at u =
    // 8 and back.
    if (std::abs(v - (28 + wave)) < 2) return 0;
    return (v == 8 || v == 55) ? 0 : 1;
}

int Whitewall(int u, int v) {
    if ((v >= 3 && v <= 8) || (v >= 55 && v <= 60)) return 3;
    return Ribs(u, v);
}

// The pattern's result indexes kShades, so it must stay within 0 to 3.
std::shared_ptr<const Texture> MakeTread(int number, TreadPattern pattern) {
    auto texture = std::make_shared<Texture>();
    texture->name = "Tyre" + std::to_string(number);
    texture->width = texture->height = kTyreTextureSize;
    texture->rgba.resize(size_t(kTyreTextureSize * kTyreTextureSize * 4));
    static constexpr uint8_t kShades[4][3] = {{14, 14, 15}, {36, 36, 38}, {54, 54, 58}, {228, 228, 224}};
    for (int v = 0; v < kTyreTextureSize; ++v)
        for (int u = 0; u < kTyreTextureSize; ++u) {
            int depth = pattern(u, v);
            // The shoulders wear darker than the crown.
            if (depth != 3 && (v < 2 || v > kTyreTextureSize - 3)) depth = 0;
            uint8_t* px = &texture->rgba[size_t((v * kTyreTextureSize + u) * 4)];
            for (int c = 0; c < 3; ++c) px[c] = kShades[depth][c];
            px[3] = 255;
        }
    return texture;
}

}  // namespace

const std::array<std::shared_ptr<const Texture>, kCarPartVariants>& TyreTextures() {
    static const std::array<std::shared_ptr<const Texture>, kCarPartVariants> textures = [] {
        // The order here is the tyre's number less one. The array must be full: an entry left out
        // would be a null function pointer, which MakeTread calls.
        const TreadPattern patterns[kCarPartVariants] = {Ribs, Blocks, Chevron,  Diagonal,
                                                         Lugs, Zigzag, Whitewall};
        std::array<std::shared_ptr<const Texture>, kCarPartVariants> made;
        for (int i = 0; i < kCarPartVariants; ++i) made[size_t(i)] = MakeTread(i + 1, patterns[i]);
        return made;
    }();
    return textures;
}

const std::shared_ptr<const Texture>& CarGlassTexture() {
    static const std::shared_ptr<const Texture> texture = [] {
        auto made = std::make_shared<Texture>();
        made->name = "CarGlass";
        made->width = 2;
        made->height = 32;
        made->rgba.resize(size_t(made->width * made->height * 4));
        struct Stop {
            float v;
            Color color;
        };
        const Stop stops[] = {{0.0f, Color::FromBytes(14, 17, 22)},    {0.5f, Color::FromBytes(38, 46, 56)},
                              {0.56f, Color::FromBytes(120, 132, 146)}, {0.62f, Color::FromBytes(92, 114, 140)},
                              {1.0f, Color::FromBytes(150, 176, 204)}};
        for (int y = 0; y < made->height; ++y) {
            float v = (float(y) + 0.5f) / float(made->height);
            // Finds the pair of stops round v; k ends at the last but one at most, so k + 1 stays
            // in range. Row 17 has v = 17.5 / 32 = 0.547, between 0.5 and 0.56, so k = 1 and t is
            // about 0.78.
            size_t k = 0;
            while (k + 2 < std::size(stops) && stops[k + 1].v < v) ++k;
            float t = (v - stops[k].v) / (stops[k + 1].v - stops[k].v);
            const Color &a = stops[k].color, &b = stops[k + 1].color;
            const float rgb[3] = {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)};
            for (int x = 0; x < made->width; ++x) {
                uint8_t* px = &made->rgba[size_t((y * made->width + x) * 4)];
                for (int c = 0; c < 3; ++c) px[c] = uint8_t(std::lround(Clamp01(rgb[c]) * 255));
                px[3] = 255;
            }
        }
        return std::shared_ptr<const Texture>(made);
    }();
    return texture;
}

CarMaterials MakeCarMaterials() {
    CarMaterials m;
    m.paint = MakeMaterial("CarPaint", Color::FromBytes(200, 24, 20));
    m.tyre = MakeMaterial("Tyre", {1, 1, 1, 1});
    // Starts on tyre number 1. Fitting another means pointing at another texture, never writing to
    // this shared one.
    m.tyre->mainTexture = TyreTextures()[0];
    m.glass = MakeMaterial("CarGlass", {1, 1, 1, 1});
    m.glass->mainTexture = CarGlassTexture();
    // The gradient needs the panes' own coordinates, whose v runs from foot to top.
    m.glass->mapping = Material::Mapping::Mesh;
    m.trim = MakeMaterial("CarTrim", Color::FromBytes(26, 26, 28));
    m.chrome = MakeMaterial("Chrome", Color::FromBytes(200, 204, 210));
    m.carbon = MakeMaterial("Carbon", Color::FromBytes(44, 46, 50));
    m.headlamp = MakeGlowMaterial("Headlamp", Color::FromBytes(255, 250, 230), 0.7f);
    m.xenonLamp = MakeGlowMaterial("XenonLamp", Color::FromBytes(190, 215, 255), 0.8f);
    m.amberLamp = MakeGlowMaterial("AmberLamp", Color::FromBytes(255, 170, 40), 0.7f);
    m.tailLamp = MakeGlowMaterial("TailLamp", Color::FromBytes(220, 20, 20), 0.6f);
    m.fogLamp = MakeGlowMaterial("FogLamp", Color::FromBytes(255, 230, 80), 0.7f);
    return m;
}

}  // namespace kerbside
