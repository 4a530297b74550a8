#include "scenes/surface_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace kerbside {

namespace {

constexpr float kTwoPi = 6.2831853f;

uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ (a * 0x85EBCA6Bu + 0x27D4EB2Fu) ^ (b * 0xC2B2AE35u + 0x165667B1u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// A number in [0, 1) from two whole numbers and a seed: the same everywhere.
float Hash01(int a, int b, uint32_t seed) {
    return float(Hash(uint32_t(a), uint32_t(b), seed) >> 8) * (1.0f / 16777216.0f);
}

float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

float SmoothStep(float edge0, float edge1, float x) {
    return Smooth(std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f));
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

int Wrap(int i, int n) {
    return ((i % n) + n) % n;
}

// The texel at (x, y) of a repeating grid: most lookups are inside it and skip the wrap.
size_t Index(int x, int y, int width, int height) {
    if (unsigned(x) >= unsigned(width)) x = Wrap(x, width);
    if (unsigned(y) >= unsigned(height)) y = Wrap(y, height);
    return size_t(y) * size_t(width) + size_t(x);
}

// Values over a grid of texels that wrap at its edges, so a texture made from them repeats
// without a seam.
struct Field {
    int width = 0, height = 0;
    std::vector<float> values;
    Field(int w, int h) : width(w), height(h), values(size_t(w * h), 0.0f) {}
    float At(int x, int y) const { return values[Index(x, y, width, height)]; }
};

// Value noise in [0, 1) on a lattice of cellsX by cellsY cells over the field, smoothly blended.
void AddValueNoise(Field& field, int cellsX, int cellsY, float amplitude, uint32_t seed) {
    std::vector<float> lattice(size_t(cellsX * cellsY));
    for (int j = 0; j < cellsY; ++j)
        for (int i = 0; i < cellsX; ++i) lattice[size_t(j * cellsX + i)] = Hash01(i, j, seed);
    std::vector<int> left(size_t(field.width)), right(size_t(field.width));
    std::vector<float> blendX(size_t(field.width));
    for (int x = 0; x < field.width; ++x) {
        float fx = float(x) * float(cellsX) / float(field.width);
        int i = int(fx);
        left[size_t(x)] = i % cellsX;
        right[size_t(x)] = (i + 1) % cellsX;
        blendX[size_t(x)] = Smooth(fx - float(i));
    }
    for (int y = 0; y < field.height; ++y) {
        float fy = float(y) * float(cellsY) / float(field.height);
        int j = int(fy);
        float ty = Smooth(fy - float(j));
        const float* low = &lattice[size_t((j % cellsY) * cellsX)];
        const float* high = &lattice[size_t(((j + 1) % cellsY) * cellsX)];
        float* row = &field.values[size_t(y * field.width)];
        for (int x = 0; x < field.width; ++x) {
            size_t l = size_t(left[size_t(x)]), r = size_t(right[size_t(x)]);
            float tx = blendX[size_t(x)];
            row[x] += amplitude * Mix(Mix(low[l], low[r], tx), Mix(high[l], high[r], tx), ty);
        }
    }
}

// Octaves of value noise, each twice as fine and half as strong, scaled back to [0, 1).
Field Fbm(int width, int height, int cellsX, int cellsY, int octaves, uint32_t seed) {
    Field field(width, height);
    float amplitude = 1, total = 0;
    for (int k = 0; k < octaves && cellsX <= width && cellsY <= height; ++k) {
        AddValueNoise(field, cellsX, cellsY, amplitude, seed + uint32_t(k) * 7919u);
        total += amplitude;
        amplitude *= 0.5f;
        cellsX *= 2;
        cellsY *= 2;
    }
    for (float& v : field.values) v /= total;
    return field;
}

Field Fbm(int size, int cells, int octaves, uint32_t seed) {
    return Fbm(size, size, cells, cells, octaves, seed);
}

struct Rgb {
    float r = 1, g = 1, b = 1;
};

Rgb Grey(float v) {
    return {v, v, v};
}

Rgb Scaled(Rgb c, float f) {
    return {c.r * f, c.g * f, c.b * f};
}

Rgb Mixed(Rgb a, Rgb b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)};
}

// Texels in floating point while a texture is painted; alpha in bytes (the night mask).
struct Canvas {
    int width, height;
    std::vector<Rgb> texels;
    std::vector<uint8_t> alpha;
    uint8_t paintAlpha = 255;  // what Fill leaves in the alpha: a facade's paint over glass is never lit
    Canvas(int w, int h, Rgb fill = {}) : width(w), height(h), texels(size_t(w * h), fill), alpha(size_t(w * h), 255) {}
    Rgb& At(int x, int y) { return texels[Index(x, y, width, height)]; }
    uint8_t& AlphaAt(int x, int y) { return alpha[Index(x, y, width, height)]; }
    void Darken(int x, int y, float f) { At(x, y) = Scaled(At(x, y), f); }
    // [x0, x1) by [y0, y1), wrapping.
    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                At(x, y) = c;
                AlphaAt(x, y) = paintAlpha;
            }
    }
    void Shade(int x0, int y0, int x1, int y1, float f) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Darken(x, y, f);
    }
    std::shared_ptr<const Texture> Finish(std::string name) const {
        auto texture = std::make_shared<Texture>();
        texture->name = std::move(name);
        texture->width = width;
        texture->height = height;
        texture->rgba.resize(texels.size() * 4);
        auto byte = [](float v) { return uint8_t(std::clamp(int(v * 255 + 0.5f), 0, 255)); };
        // Through plain pointers: a byte store may alias anything, and would reload the vectors.
        uint8_t* out = texture->rgba.data();
        const Rgb* in = texels.data();
        const uint8_t* mask = alpha.data();
        for (size_t i = 0, n = texels.size(); i < n; ++i) {
            out[i * 4] = byte(in[i].r);
            out[i * 4 + 1] = byte(in[i].g);
            out[i * 4 + 2] = byte(in[i].b);
            out[i * 4 + 3] = mask[i];
        }
        return texture;
    }
};

// A grey surface: base plus noise of the given strength and a per-texel grain.
Canvas GreySurface(int size, float base, const Field& noise, float noiseStrength, float grain, uint32_t seed) {
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            c.At(x, y) = Grey(base + noiseStrength * (noise.At(x, y) - 0.5f) + grain * (Hash01(x, y, seed) - 0.5f));
    return c;
}

// A thin dark line that wanders: a crack in a hard surface.
void Crack(Canvas& c, float x, float y, float angle, int steps, float depth, uint32_t seed) {
    for (int s = 0; s < steps; ++s) {
        int ix = int(std::floor(x)), iy = int(std::floor(y));
        c.Darken(ix, iy, depth);
        if (s % 3 == 0) c.Darken(ix + 1, iy, Mix(depth, 1.0f, 0.6f));
        angle += (Hash01(s, 0, seed) - 0.5f) * 0.5f;
        x += std::cos(angle);
        y += std::sin(angle);
    }
}

// A soft dark blot: oil, a damp patch.
void Stain(Canvas& c, int cx, int cy, int radius, float depth, const Field& noise) {
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x) {
            float d = std::sqrt(float(x * x + y * y)) / float(radius);
            float edge = 1 - SmoothStep(0.4f + 0.5f * noise.At(cx + x, cy + y), 1.0f, d);
            if (edge > 0) c.Darken(cx + x, cy + y, 1 - depth * edge);
        }
}

// Joints of a grid of slabs: dark lines at the cell edges, with a lit and a shaded side.
void SlabJoints(Canvas& c, int cellX, int cellY, int offsetX, float joint) {
    for (int y = 0; y < c.height; ++y) {
        int row = y / cellY, ly = y % cellY;
        int shift = (row % 2) * offsetX;
        for (int x = 0; x < c.width; ++x) {
            int lx = Wrap(x + shift, cellX);
            if (lx < 2 || ly < 2)
                c.At(x, y) = Scaled(c.At(x, y), joint);
            else if (lx == 2 || ly == 2)
                c.Darken(x, y, 0.9f);
            else if (lx == cellX - 1 || ly == cellY - 1)
                c.Darken(x, y, 1.05f);
        }
    }
}

// --- Roads ---

constexpr int kAsphaltSize = 256;

// The grain, wear, patches and cracks every asphalt shares; tracks come on top.
const Canvas& AsphaltBase() {
    static const Canvas base = [] {
        const int n = kAsphaltSize;
        Field fine = Fbm(n, 32, 3, 101u), wear = Fbm(n, 4, 3, 102u);
        Canvas c(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float grain = Hash01(x, y, 103u);
                float v = 0.80f + 0.16f * (fine.At(x, y) - 0.5f) + 0.14f * (grain - 0.5f);
                if (grain > 0.985f) v += 0.14f;  // a light chipping in the binder
                v *= 1 - 0.14f * SmoothStep(0.55f, 0.72f, wear.At(x, y));
                c.At(x, y) = Grey(v);
            }
        // Two repairs: smoother, darker rectangles with a sealed seam.
        // A repair: a darker rectangle with a sealed seam, faint so its repeats do not stand out.
        const int x0 = 150, y0 = 40, w = 56, h = 38;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                bool seam = x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1;
                c.Darken(x, y, seam ? 0.8f : 0.94f);
            }
        for (int k = 0; k < 3; ++k)
            Crack(c, Hash01(k, 5, 105u) * n, Hash01(k, 6, 105u) * n, Hash01(k, 7, 105u) * kTwoPi,
                  30 + int(Hash01(k, 8, 105u) * 60), 0.62f, 106u + uint32_t(k));
        return c;
    }();
    return base;
}

// --- Facades ---

struct FacadeStyle {
    int pitch;          // texels from one window's centre to the next
    int width, height;  // the opening
    int sill;           // from the storey's floor
    int panes;          // across the opening
    bool transom;       // a bar across its top
    int ground;         // 0 shop fronts, 1 front doors and windows, 2 a glazed lobby
    int wall;           // 0 render with string courses, 1 panel joints, 2 spandrel bands, 3 brick courses
    float lit;          // share of windows lit at night
};

// One per facade colour, in the order of WorldMaterials::facades.
constexpr FacadeStyle kStyles[kFacadeStyles] = {
    {64, 26, 36, 18, 2, true, 0, 0, 0.40f},   // terracotta: rendered, shops below
    {32, 14, 40, 14, 1, true, 1, 3, 0.35f},   // sand: narrow sash windows over front doors
    {32, 28, 34, 16, 2, false, 2, 2, 0.50f},  // slate: an office's ribbon glazing
    {64, 40, 30, 18, 3, false, 0, 1, 0.40f},  // sage: wide windows between panels
    {64, 30, 38, 14, 2, true, 0, 0, 0.45f},   // cream: tall windows, shops below
    {32, 30, 50, 7, 1, false, 2, 1, 0.55f},   // dark: a curtain wall
};

constexpr int kStorey = kFacadeBandSize / 2;  // texels per storey

const Rgb kGlassLow{0.20f, 0.27f, 0.38f}, kGlassHigh{0.40f, 0.50f, 0.62f};
const Rgb kFrame = Grey(0.97f);

const Field& FacadeGrain() {
    static const Field grain = Fbm(kFacadeBandWidth, 3 * kFacadeBandSize, 32, 48, 3, 201u);
    return grain;
}

void PaintWall(Canvas& c, const FacadeStyle& s, uint32_t seed) {
    const Field& grain = FacadeGrain();
    for (int y = 0; y < 2 * kFacadeBandSize; ++y) {
        int ly = y % kStorey;
        for (int x = 0; x < kFacadeBandWidth; ++x) {
            float v = 0.93f + 0.07f * (grain.At(x, y) - 0.5f) + 0.03f * (Hash01(x, y, seed) - 0.5f);
            switch (s.wall) {
                case 0:
                    if (ly < 3) v *= ly == 2 ? 1.04f : 0.86f;
                    break;
                case 1:
                    if (ly == 0 || x % s.pitch == 0) v *= 0.8f;
                    break;
                case 2:
                    if (ly < s.sill - 2 || ly > s.sill + s.height + 2) v *= 0.86f;
                    break;
                default:
                    if (y % 3 == 0) v *= 0.95f;
                    break;
            }
            c.At(x, y) = Grey(v);
        }
    }
}

// Glass with the sky's light at its top and a streak of reflection, its night mask set.
void PaintGlass(Canvas& c, int x0, int y0, int x1, int y1, uint8_t lit, uint32_t seed) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float t = float(y - y0) / float(std::max(1, y1 - y0 - 1));
            Rgb g = Mixed(kGlassLow, kGlassHigh, t * t);
            if (Wrap(x - y + int(seed % 17u), 23) < 3) g = Scaled(g, 1.25f);
            c.At(x, y) = g;
            c.AlphaAt(x, y) = uint8_t(float(lit) * (0.6f + 0.4f * t));  // the lamp hangs high in the room
        }
}

// How bright a window is at night: most dark, a share lit, a few dim behind curtains.
uint8_t NightLight(const FacadeStyle& s, int column, int storey, uint32_t seed) {
    float h = Hash01(column, storey, seed);
    if (h < s.lit * 0.5f) return 255;
    if (h < s.lit * 0.8f) return 190;
    if (h < s.lit) return 120;
    return 0;
}

void PaintWindow(Canvas& c, const FacadeStyle& s, int centre, int floor, uint8_t lit, uint32_t seed) {
    const int x0 = centre - s.width / 2, x1 = x0 + s.width, y0 = floor + s.sill, y1 = y0 + s.height;
    c.Shade(x0 - 1, y1, x1 + 1, y1 + 2, 0.88f);           // lintel
    c.Fill(x0 - 2, y0 - 2, x1 + 2, y0, Grey(1.0f));      // sill
    c.Shade(x0 - 2, y0 - 3, x1 + 2, y0 - 2, 0.78f);      // its shadow
    c.Fill(x0, y0, x1, y1, kFrame);
    PaintGlass(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, lit, seed);
    c.Shade(x0 + 1, y1 - 2, x1 - 1, y1 - 1, 0.55f);      // the reveal's shadow under the head
    for (int k = 1; k < s.panes; ++k) c.Fill(x0 + k * s.width / s.panes, y0, x0 + k * s.width / s.panes + 1, y1, kFrame);
    if (s.transom) c.Fill(x0, y1 - s.height / 4, x1, y1 - s.height / 4 + 1, kFrame);
    // An unlit window sometimes has its blind down part of the way.
    if (lit == 0 && Hash01(centre, floor, seed + 1u) < 0.3f)
        c.Fill(x0 + 1, y1 - 1 - s.height / 3, x1 - 1, y1 - 1, Grey(0.62f));
}

void PaintStoreyWindows(Canvas& c, const FacadeStyle& s, int floor, int storeyIndex, uint32_t seed) {
    for (int k = 0; k < kFacadeBandWidth / s.pitch; ++k)
        PaintWindow(c, s, k * s.pitch + s.pitch / 2, floor, NightLight(s, k, storeyIndex, seed), seed);
}

void PaintShopFronts(Canvas& c, uint32_t seed) {
    const int shopWidth = kFacadeBandWidth / 2;
    for (int shop = 0; shop < 2; ++shop) {
        const int x0 = shop * shopWidth + 4, x1 = x0 + shopWidth - 8;
        const bool open = Hash01(shop, 0, seed) < 0.6f;
        c.Fill(x0 - 2, 48, x1 + 2, 58, Grey(0.42f));              // the fascia for the sign
        c.Shade(x0 - 2, 47, x1 + 2, 48, 0.6f);
        c.Fill(x0, 3, x1, 47, Grey(0.30f));                       // the shopfront's dark frame
        const bool doorLeft = Hash01(shop, 1, seed) < 0.5f;
        const int doorX0 = doorLeft ? x0 + 2 : x1 - 22, doorX1 = doorX0 + 20;
        const int glassX0 = doorLeft ? doorX1 + 2 : x0 + 2, glassX1 = doorLeft ? x1 - 2 : doorX0 - 2;
        c.Fill(glassX0, 5, glassX1, 12, Grey(0.55f));             // stall riser
        PaintGlass(c, glassX0, 12, glassX1, 45, open ? 200 : 0, seed + uint32_t(shop));
        // Shelves and goods stand against the shop's light.
        for (int y = 12; y < 45 && open; ++y)
            for (int x = glassX0; x < glassX1; ++x)
                if ((y - 12) % 10 < 2 || (y < 24 && Hash01(x / 6, y / 5, seed + 5u) < 0.35f))
                    c.AlphaAt(x, y) = uint8_t(c.AlphaAt(x, y) / 3);
        for (int x = glassX0 + 30; x < glassX1 - 8; x += 30) c.Fill(x, 12, x + 2, 45, Grey(0.30f));
        PaintGlass(c, doorX0 + 2, 4, doorX1 - 2, 43, open ? 170 : 0, seed);
        c.Fill(doorX0 + 2, 4, doorX1 - 2, 10, Grey(0.35f));       // kick plate
        c.Fill(doorX1 - 6, 22, doorX1 - 4, 28, Grey(0.85f));      // handle
    }
}

void PaintFrontDoors(Canvas& c, const FacadeStyle& s, uint32_t seed) {
    for (int k = 0; k < kFacadeBandWidth / s.pitch; ++k) {
        int centre = k * s.pitch + s.pitch / 2;
        if (k % 3 == 1) {
            const int x0 = centre - 9, x1 = centre + 9;
            c.Fill(x0 - 2, 2, x1 + 2, 4, Grey(0.8f));               // step
            c.Fill(x0 - 1, 4, x1 + 1, 50, kFrame);
            c.Fill(x0, 4, x1, 42, Grey(0.38f));                      // a painted door
            c.Shade(x0 + 2, 8, x0 + 8, 22, 0.85f);
            c.Shade(x0 + 10, 8, x1 - 2, 22, 0.85f);
            c.Shade(x0 + 2, 25, x0 + 8, 40, 0.85f);
            c.Shade(x0 + 10, 25, x1 - 2, 40, 0.85f);
            PaintGlass(c, x0 + 1, 43, x1 - 1, 49, NightLight(s, k, 100, seed) ? 180 : 0, seed);  // fanlight
        } else {
            PaintWindow(c, s, centre, 0, NightLight(s, k, 101, seed), seed);
        }
    }
}

void PaintLobby(Canvas& c, uint32_t seed) {
    c.Fill(0, 3, kFacadeBandWidth, 56, Grey(0.28f));
    PaintGlass(c, 0, 5, kFacadeBandWidth, 54, 170, seed);
    for (int x = 0; x < kFacadeBandWidth; x += 32) c.Fill(x, 5, x + 2, 54, Grey(0.28f));
    c.Fill(0, 38, kFacadeBandWidth, 40, Grey(0.28f));
    const int door = kFacadeBandWidth / 2;
    c.Fill(door - 18, 4, door + 18, 40, Grey(0.22f));
    PaintGlass(c, door - 16, 5, door - 1, 38, 230, seed + 3u);
    PaintGlass(c, door + 1, 5, door + 16, 38, 230, seed + 4u);
    c.Fill(door - 24, 56, door + 24, 60, Grey(0.55f));           // a canopy over the entrance
}

// Felt and gravel, panel seams, the parapet's coping and some plant.
void PaintRoof(Canvas& c, int bandTop, uint32_t seed) {
    const Field& grain = FacadeGrain();
    const int w = kFacadeBandWidth, h = kFacadeBandSize;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float v = 0.62f + 0.18f * (grain.At(x, y + bandTop) - 0.5f) + 0.16f * (Hash01(x, y, seed) - 0.5f);
            if (x % 64 == 0 || y % 64 == 0) v = 0.74f;
            if (x < 3 || x >= w - 3 || y < 3 || y >= h - 3) v = 0.92f;
            else if (x == 3 || x == w - 4 || y == 3 || y == h - 4) v = 0.48f;
            c.At(x, y + bandTop) = Grey(v);
        }
    for (int k = 0; k < 2; ++k) {
        int x0 = 20 + int(Hash01(k, 1, seed) * float(w - 60)), y0 = 16 + int(Hash01(k, 2, seed) * float(h - 50));
        c.Shade(x0 + 2, bandTop + y0 - 3, x0 + 24, bandTop + y0 + 14, 0.6f);  // its shadow
        c.Fill(x0, bandTop + y0, x0 + 22, bandTop + y0 + 16, Grey(0.86f));
        for (int y = -5; y <= 5; ++y)
            for (int x = -5; x <= 5; ++x)
                if (x * x + y * y <= 25) c.At(x0 + 11 + x, bandTop + y0 + 8 + y) = Grey(x * x + y * y <= 2 ? 0.7f : 0.3f);
    }
    int hx = 30 + int(Hash01(3, 3, seed) * float(w - 60)), hy = 20 + int(Hash01(3, 4, seed) * float(h - 40));
    c.Fill(hx, bandTop + hy, hx + 12, bandTop + hy + 12, Grey(0.78f));  // a hatch
    c.Shade(hx + 1, bandTop + hy + 1, hx + 11, bandTop + hy + 11, 0.9f);
}

// --- Garage ---

constexpr int kGarageSize = 128;

}  // namespace

std::shared_ptr<const Texture> MakeAsphaltTexture(TrackAxis axis, float repeatMetres, const float* trackCentres,
                                                  int trackCount) {
    Canvas c = AsphaltBase();
    const int n = kAsphaltSize;
    const Field wear = Fbm(n, 8, 2, 107u);
    // How much of a wheel's wear each line across the road takes.
    std::vector<float> profile(size_t(n), 0.0f);
    for (int i = 0; i < n && axis != TrackAxis::None; ++i) {
        float across = float(i) * repeatMetres / float(n);
        for (int t = 0; t < trackCount; ++t) {
            float d = std::fabs(across - trackCentres[t]);
            d = std::min(d, repeatMetres - d);  // the tracks wrap with the texture
            profile[size_t(i)] = std::max(profile[size_t(i)], std::exp(-(d * d) / (0.32f * 0.32f)));
        }
    }
    if (axis != TrackAxis::None)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float polish = profile[size_t(axis == TrackAxis::AlongU ? y : x)] * (0.6f + 0.4f * wear.At(x, y));
                Rgb& texel = c.At(x, y);
                // Worn smooth and dark under the wheels: the grain fades as well as the shade.
                texel = Grey(Mix(texel.r, 0.74f, 0.4f * polish) * (1 - 0.22f * polish));
            }
    return c.Finish(axis == TrackAxis::None ? "Asphalt" : "AsphaltTracks");
}

std::shared_ptr<const Texture> MakeLanePaintTexture() {
    const int n = 64;
    Field fine = Fbm(n, 8, 3, 301u), worn = Fbm(n, 4, 3, 302u);
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float grain = Hash01(x, y, 303u);
            float v = 0.92f + 0.06f * (fine.At(x, y) - 0.5f);
            // Worn through to the road in places, and pitted.
            float through = SmoothStep(0.64f, 0.76f, worn.At(x, y) * 0.8f + 0.2f * grain);
            v = Mix(v, 0.32f, through);
            if (grain < 0.05f) v *= 0.55f;
            c.At(x, y) = Grey(v);
        }
    return c.Finish("LanePaint");
}

std::shared_ptr<const Texture> MakePavementTexture() {
    const int n = 256, slab = 64;  // 4 x 4 slabs of a metre
    Field fine = Fbm(n, 32, 3, 401u), blot = Fbm(n, 8, 2, 402u);
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float tone = 0.84f + 0.11f * Hash01(x / slab, y / slab, 403u);
            c.At(x, y) = Grey(tone + 0.07f * (fine.At(x, y) - 0.5f) + 0.06f * (Hash01(x, y, 404u) - 0.5f));
        }
    for (int k = 0; k < 2; ++k)
        Stain(c, int(Hash01(k, 1, 405u) * n), int(Hash01(k, 2, 405u) * n), 10 + int(Hash01(k, 3, 405u) * 14),
              0.09f, blot);
    Crack(c, 70, 140, 0.7f, 50, 0.55f, 406u);  // one slab cracked across
    SlabJoints(c, slab, slab, 0, 0.55f);
    return c.Finish("PavementSlabs");
}

std::shared_ptr<const Texture> MakeKerbTexture() {
    const int n = 64;  // one stone a metre long, seen from the top and the road
    Field fine = Fbm(n, 8, 3, 501u);
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float grain = Hash01(x, y, 502u);
            float v = 0.88f + 0.06f * (fine.At(x, y) - 0.5f);
            if (grain > 0.88f) v *= 0.72f;  // the granite's dark grains
            else if (grain < 0.06f) v = 1.0f;
            c.At(x, y) = Grey(v);
        }
    SlabJoints(c, n, n, 0, 0.45f);
    return c.Finish("KerbStone");
}

std::shared_ptr<const Texture> MakePlazaStoneTexture() {
    const int n = 256, row = 64, stone = 64;  // 1.5 m flags in a running bond
    Field fine = Fbm(n, 32, 3, 601u);
    Canvas c(n, n);
    for (int y = 0; y < n; ++y) {
        int r = y / row, shift = (r % 2) * stone / 2;
        for (int x = 0; x < n; ++x) {
            int s = Wrap(x + shift, n) / stone;
            // Some flags are laid as two halves.
            if (Hash01(s, r, 602u) < 0.3f && Wrap(x + shift, stone) >= stone / 2) s += 100;
            float tone = 0.82f + 0.13f * Hash01(s, r, 603u), warm = 0.04f * (Hash01(s, r, 604u) - 0.5f);
            float v = tone + 0.08f * (fine.At(x, y) - 0.5f) + 0.05f * (Hash01(x, y, 605u) - 0.5f);
            c.At(x, y) = {v * (1 + warm), v, v * (1 - warm)};
        }
    }
    SlabJoints(c, stone, row, stone / 2, 0.58f);
    for (int y = 0; y < n; ++y)  // the halves' joints
        for (int x = 0; x < n; ++x) {
            int r = y / row, shift = (r % 2) * stone / 2, s = Wrap(x + shift, n) / stone;
            if (Hash01(s, r, 602u) < 0.3f && Wrap(x + shift, stone) == stone / 2 && y % row >= 2) c.Darken(x, y, 0.6f);
        }
    return c.Finish("PlazaStone");
}

std::shared_ptr<const Texture> MakeForecourtTexture() {
    const int n = 256, panel = 128;  // 4 m concrete panels with sawn joints
    Field fine = Fbm(n, 16, 4, 701u), blot = Fbm(n, 8, 2, 702u);
    Canvas c = GreySurface(n, 0.88f, fine, 0.1f, 0.05f, 703u);
    for (int k = 0; k < 6; ++k)
        Stain(c, int(Hash01(k, 1, 704u) * n), int(Hash01(k, 2, 704u) * n), 6 + int(Hash01(k, 3, 704u) * 16),
              0.3f, blot);
    Crack(c, 30, 200, -0.4f, 60, 0.6f, 705u);
    SlabJoints(c, panel, panel, 0, 0.5f);
    return c.Finish("ForecourtConcrete");
}

std::shared_ptr<const Texture> MakeConcreteTexture() {
    const int n = 128;  // 3 m: cast concrete with the formwork's lines and tie holes
    Field fine = Fbm(n, 16, 4, 801u);
    Canvas c = GreySurface(n, 0.88f, fine, 0.1f, 0.04f, 802u);
    for (int x = 0; x < n; ++x) c.Darken(x, 64, 0.9f), c.Darken(x, 0, 0.9f);
    for (int y = 16; y < n; y += 32)
        for (int x = 16; x < n; x += 32) {
            c.Fill(x, y, x + 2, y + 2, Grey(0.5f));
            c.Darken(x - 1, y + 2, 1.06f);
        }
    return c.Finish("Concrete");
}

std::shared_ptr<const Texture> MakeBrickTexture() {
    const int n = 128, course = 8, brick = 32;  // a metre: 16 courses of 25 cm bricks
    Field fine = Fbm(n, 16, 3, 901u);
    const Rgb mortar{0.78f, 0.75f, 0.70f}, clay{0.62f, 0.31f, 0.23f};
    Canvas c(n, n);
    for (int y = 0; y < n; ++y) {
        int r = y / course, shift = (r % 2) * brick / 2;
        for (int x = 0; x < n; ++x) {
            int b = Wrap(x + shift, n) / brick;
            bool joint = y % course == 0 || Wrap(x + shift, brick) == 0;
            float noise = 0.08f * (fine.At(x, y) - 0.5f) + 0.06f * (Hash01(x, y, 902u) - 0.5f);
            if (joint) {
                c.At(x, y) = Scaled(mortar, 1 + noise);
                continue;
            }
            float tone = 0.82f + 0.32f * Hash01(b, r, 903u);
            Rgb colour = Scaled(clay, tone + noise);
            if (Hash01(b, r, 904u) < 0.12f) colour = Scaled(colour, 0.7f);  // a burnt one
            if (y % course == 1) colour = Scaled(colour, 0.85f);  // the joint's shadow
            c.At(x, y) = colour;
        }
    }
    return c.Finish("Brick");
}

std::shared_ptr<const Texture> MakeHedgeTexture() {
    const int n = 128;
    Field clumps = Fbm(n, 8, 2, 1001u), leaves = Fbm(n, 32, 2, 1002u);
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = 0.45f + 0.35f * clumps.At(x, y) + 0.4f * (leaves.At(x, y) - 0.5f) +
                      0.15f * (Hash01(x, y, 1003u) - 0.5f);
            float light = SmoothStep(0.7f, 0.95f, v);
            c.At(x, y) = {v * (1 + 0.12f * light), v * (1 + 0.05f * light), v * (1 - 0.15f * light)};
        }
    return c.Finish("Hedge");
}

std::shared_ptr<const Texture> MakeGrassTexture() {
    const int n = 256;
    Field clumps = Fbm(n, 8, 3, 1101u), dry = Fbm(n, 4, 2, 1102u);
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float blade = Hash01(x, y, 1103u);
            float v = 0.84f + 0.16f * (clumps.At(x, y) - 0.5f) + 0.16f * (blade - 0.5f);
            if (blade > 0.93f) v += 0.1f;
            float yellow = 0.06f * SmoothStep(0.55f, 0.75f, dry.At(x, y));
            c.At(x, y) = {v * (1 + yellow), v, v * (1 - 1.5f * yellow)};
        }
    return c.Finish("Grass");
}

std::shared_ptr<const Texture> MakeOffroadGroundTexture() {
    const int n = 256;
    Field patches = Fbm(n, 4, 4, 1201u), clumps = Fbm(n, 16, 3, 1202u);
    const Rgb grass{0.44f, 0.58f, 0.27f}, dryGrass{0.60f, 0.60f, 0.33f}, dirt{0.56f, 0.45f, 0.31f};
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float grain = Hash01(x, y, 1203u);
            float bare = SmoothStep(0.6f, 0.7f, patches.At(x, y) + 0.08f * (clumps.At(x, y) - 0.5f));
            Rgb green = Mixed(grass, dryGrass, SmoothStep(0.4f, 0.7f, clumps.At(x, y)));
            green = Scaled(green, 0.85f + 0.3f * grain);
            Rgb soil = Scaled(dirt, 0.88f + 0.16f * clumps.At(x, y) + 0.1f * (grain - 0.5f));
            if (grain > 0.98f) soil = Grey(0.58f);  // a pebble
            c.At(x, y) = Mixed(green, soil, bare);
        }
    return c.Finish("OffroadGround");
}

std::shared_ptr<const Texture> MakeRoofPlantTexture() {
    const int n = 64;  // 1.2 m of louvred metal panels
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = 0.68f + 0.3f * float(y % 6) / 5.0f + 0.04f * (Hash01(x, y, 1301u) - 0.5f);
            if (x % 32 == 0) v = 0.5f;
            else if (x % 32 == 1) v *= 1.05f;
            c.At(x, y) = Grey(v);
        }
    return c.Finish("PlantRoom");
}

std::shared_ptr<const Texture> MakeFacadeTexture(int style) {
    const FacadeStyle& s = kStyles[Wrap(style, kFacadeStyles)];
    const uint32_t seed = 2000u + uint32_t(style) * 97u;
    const int band = kFacadeBandSize;
    Canvas c(kFacadeBandWidth, 3 * band, Grey(1));
    std::fill(c.alpha.begin(), c.alpha.end(), uint8_t(0));
    c.paintAlpha = 0;
    PaintWall(c, s, seed);
    // The ground band: its ground storey, then a first floor; the upper band: two more floors.
    c.Fill(0, 0, kFacadeBandWidth, 3, Grey(0.55f));  // plinth
    switch (s.ground) {
        case 0:
            PaintShopFronts(c, seed);
            break;
        case 1:
            PaintFrontDoors(c, s, seed);
            break;
        default:
            PaintLobby(c, seed);
            break;
    }
    PaintStoreyWindows(c, s, kStorey, 1, seed);
    PaintStoreyWindows(c, s, band, 2, seed);
    PaintStoreyWindows(c, s, band + kStorey, 3, seed);
    PaintRoof(c, 2 * band, seed);
    return c.Finish("Facade" + std::to_string(style + 1));
}

std::shared_ptr<const Texture> MakeGarageFloorTexture() {
    const int n = kGarageSize, tile = 32;  // 2 m: 50 cm tiles, a faint chequer
    Field fine = Fbm(n, 16, 3, 1401u);
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int tx = x / tile, ty = y / tile;
            float tone = ((tx + ty) % 2 ? 0.84f : 0.94f) + 0.04f * Hash01(tx, ty, 1402u);
            float v = tone + 0.05f * (fine.At(x, y) - 0.5f) + 0.02f * (Hash01(x, y, 1403u) - 0.5f);
            if (x % tile == 0 || y % tile == 0) v = 0.45f;
            c.At(x, y) = Grey(v);
        }
    Stain(c, 90, 40, 12, 0.12f, fine);
    return c.Finish("GarageFloor");
}

std::shared_ptr<const Texture> MakeGarageWallTexture() {
    const int n = kGarageSize, panel = 64;  // 4 m: 2 m panels, riveted at their seams
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int lx = x % panel, ly = y % panel;
            float v = 0.9f + 0.04f * (Hash01(x, 0, 1501u) - 0.5f) + 0.02f * (Hash01(x, y, 1502u) - 0.5f);
            v += 0.04f * float(ly) / float(panel);  // lighter up the panel, as the ceiling lights it
            if (lx < 2 || ly < 2) v = 0.5f;
            else if (lx == 2 || ly == 2) v *= 1.08f;
            bool rivet = (lx == 5 || lx == panel - 4 || ly == 5 || ly == panel - 4) &&
                         ((lx == 5 || lx == panel - 4) ? ly % 10 == 5 : lx % 10 == 5);
            if (rivet) v = 0.7f;
            c.At(x, y) = Grey(v);
        }
    return c.Finish("GarageWall");
}

std::shared_ptr<const Texture> MakeTurntableTexture() {
    const int n = 256;  // the cap's disc fills the square
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (float(x) + 0.5f) / float(n) - 0.5f, dy = (float(y) + 0.5f) / float(n) - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            // Fine turned rings, cut into eight segments by seams, inside a bright ring and a dark rim.
            auto wave = [](float t) { return std::fabs(t - std::floor(t) - 0.5f) * 4 - 1; };  // -1..1
            float v = 0.84f + 0.06f * wave(r * 67.0f);
            float seam = std::min(std::min(std::fabs(dx), std::fabs(dy)),
                                  std::min(std::fabs(dx - dy), std::fabs(dx + dy)) * 0.7071f);
            if (seam < 0.004f && r > 0.08f) v = 0.5f;
            if (r > 0.44f) v = 0.42f + 0.05f * wave(r * 143.0f);
            else if (r > 0.42f) v = 0.98f;
            if (r < 0.08f) v = r < 0.03f ? 0.45f : (r > 0.07f ? 0.6f : 0.92f);  // the hub
            c.At(x, y) = Grey(v);
        }
    return c.Finish("Turntable");
}

const SurfaceTextureSet& SurfaceTextures() {
    static const SurfaceTextureSet set = [] {
        SurfaceTextureSet t;
        // Wheels run a lane's centre +-0.8 m: lanes 3 m either side of a city centreline, 2.5 and
        // 7.5 m on the highway.
        const float city[] = {2.2f, 3.8f};
        const float highway[] = {1.7f, 3.3f, 6.7f, 8.3f};
        t.asphalt = MakeAsphaltTexture(TrackAxis::None, kCityAsphaltRepeat, nullptr, 0);
        t.asphaltAlongX = MakeAsphaltTexture(TrackAxis::AlongU, kCityAsphaltRepeat, city, 2);
        t.asphaltAlongZ = MakeAsphaltTexture(TrackAxis::AlongV, kCityAsphaltRepeat, city, 2);
        t.highwayAsphalt = MakeAsphaltTexture(TrackAxis::AlongV, kHighwayAsphaltRepeat, highway, 4);
        t.lanePaint = MakeLanePaintTexture();
        t.pavement = MakePavementTexture();
        t.kerb = MakeKerbTexture();
        t.plazaStone = MakePlazaStoneTexture();
        t.forecourt = MakeForecourtTexture();
        t.concrete = MakeConcreteTexture();
        t.brick = MakeBrickTexture();
        t.hedge = MakeHedgeTexture();
        t.grass = MakeGrassTexture();
        t.offroadGround = MakeOffroadGroundTexture();
        t.roofPlant = MakeRoofPlantTexture();
        for (int i = 0; i < kFacadeStyles; ++i) t.facades[i] = MakeFacadeTexture(i);
        return t;
    }();
    return set;
}

const GarageTextureSet& GarageTextures() {
    static const GarageTextureSet set{MakeGarageFloorTexture(), MakeGarageWallTexture(), MakeTurntableTexture()};
    return set;
}

}  // namespace kerbside
