/*
 * Checks the generated surface textures as raw RGBA bytes, and the world materials that use them.
 * The shared sets from SurfaceTextures and GarageTextures are examined for size, and the facades
 * for window light and differing bands, while the Make functions are called directly to see that
 * painting repeats exactly and that tyre tracks fall where asked. The last test builds the
 * materials twice to tell what each build owns from what both share.
 */
#include "scenes/surface_textures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenes/world_materials.h"

namespace kerbside {
namespace {

// n & (n - 1) clears the lowest set bit, so for positive n only a power of two gives 0: 64 & 63 is
// 0, 96 & 95 is 64. Zero would also give 0, hence the first test.
bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// The list is written by hand: a texture added to either set is checked only once it is named
// here. Facades are the exception, taken by the loop.
std::vector<std::shared_ptr<const Texture>> EverySurface() {
    const SurfaceTextureSet& t = SurfaceTextures();
    const GarageTextureSet& g = GarageTextures();
    std::vector<std::shared_ptr<const Texture>> all = {
        t.asphalt, t.asphaltAlongX, t.asphaltAlongZ, t.highwayAsphalt, t.lanePaint, t.pavement,   t.kerb,
        t.plazaStone, t.forecourt, t.concrete, t.brick, t.hedge, t.grass, t.offroadGround, t.roofPlant,
        g.floor, g.wall, g.turntable};
    for (const auto& facade : t.facades) all.push_back(facade);
    return all;
}

// Square textures repeat as any texture does; a facade's three bands make it three squares of two
// power-of-two sides tall, which OpenGL 3.3 and WebGL2 repeat and mipmap as well.
TEST(SurfaceTextures, AreSizedForRepeatingAndFilled) {
    for (const auto& texture : EverySurface()) {
        // Stops at a null pointer, as the next line reads through it.
        ASSERT_TRUE(texture);
        SCOPED_TRACE(texture->name);
        EXPECT_EQ(texture->rgba.size(), size_t(texture->width * texture->height * 4));
        EXPECT_TRUE(PowerOfTwo(texture->width));
        // Searching back from position 0 can match only at the start, so this asks whether the
        // name begins with Facade.
        if (texture->name.rfind("Facade", 0) == 0) {
            EXPECT_EQ(texture->width, kFacadeBandWidth);
            EXPECT_EQ(texture->height, 3 * kFacadeBandSize);
        } else {
            EXPECT_EQ(texture->width, texture->height);
        }
    }
    // Compares the pointers, not the pixels.
    EXPECT_EQ(SurfaceTextures().grass, SurfaceTextures().grass) << "made once and shared";
}

TEST(SurfaceTextures, TheSameSeedsPaintTheSamePixels) {
    const float tracks[] = {1.5f, 4.5f};
    const std::vector<std::function<std::shared_ptr<const Texture>()>> makers = {
        [&] { return MakeAsphaltTexture(TrackAxis::AlongV, 6, tracks, 2); },
        MakeLanePaintTexture, MakePavementTexture, MakeKerbTexture, MakePlazaStoneTexture, MakeForecourtTexture,
        MakeConcreteTexture, MakeBrickTexture, MakeHedgeTexture, MakeGrassTexture, MakeOffroadGroundTexture,
        MakeRoofPlantTexture, MakeGarageFloorTexture, MakeGarageWallTexture, MakeTurntableTexture,
        [] { return MakeFacadeTexture(3); }};
    for (const auto& make : makers) {
        // Two separate calls, so the bytes are compared between two paintings and not within one
        // cached set.
        auto first = make(), second = make();
        SCOPED_TRACE(first->name);
        EXPECT_EQ(first->rgba, second->rgba);
    }
}

TEST(SurfaceTextures, TyreTracksLieAlongTheirAxis) {
    const float tracks[] = {3.0f};
    auto along = MakeAsphaltTexture(TrackAxis::AlongU, 6, tracks, 1);
    auto plain = MakeAsphaltTexture(TrackAxis::None, 6, nullptr, 0);
    // The track is a darker row half way up; the rows at the texture's edge are as they were.
    auto rowSum = [](const Texture& t, int y) {
        long sum = 0;
        for (int x = 0; x < t.width; ++x) sum += t.rgba[size_t((y * t.width + x) * 4)];
        return sum;
    };
    // The track at 3.0 of 6 falls at half the height.
    const int mid = along->height / 2;
    EXPECT_LT(rowSum(*along, mid), rowSum(*plain, mid) * 0.95);
    // The sums must match exactly, so both calls have to paint the same ground and the track has
    // to end before the edge.
    EXPECT_EQ(rowSum(*along, 0), rowSum(*plain, 0));
}

// What a facade texel shows: the renderer lights at night only where the alpha is.
struct FacadeCount {
    int glassLit = 0, glassDark = 0, litElsewhere = 0, litOnRoof = 0;
};

FacadeCount CountFacade(const Texture& t) {
    FacadeCount count;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const uint8_t* p = &t.rgba[size_t((y * t.width + x) * 4)];
            // Blue 90 over red 60 counts as glass, an even grey does not.
            const bool glass = p[2] > p[0] + 20;  // only the panes are bluish; walls and frames are grey
            const bool lit = p[3] > 0;
            // The third band is asked first, so a bluish texel there does not count as glass.
            if (y >= 2 * kFacadeBandSize) count.litOnRoof += lit;
            else if (glass) (lit ? count.glassLit : count.glassDark)++;
            else count.litElsewhere += lit;
        }
    return count;
}

TEST(SurfaceTextures, FacadesLightSomeWindowsAndNoWall) {
    for (int style = 0; style < kFacadeStyles; ++style) {
        SCOPED_TRACE(style);
        const FacadeCount count = CountFacade(*SurfaceTextures().facades[style]);
        // Both counts must be above zero: a facade with its glass fully lit or fully dark fails.
        EXPECT_GT(count.glassLit, 0);
        EXPECT_GT(count.glassDark, 0);
        EXPECT_EQ(count.litElsewhere, 0);
        EXPECT_EQ(count.litOnRoof, 0);
    }
}

TEST(SurfaceTextures, AFacadesBandsDiffer) {
    for (int style = 0; style < kFacadeStyles; ++style) {
        const Texture& t = *SurfaceTextures().facades[style];
        // Rows are stored one after another, so a band is one unbroken run of bytes and band k
        // starts at k * bandBytes.
        const size_t bandBytes = size_t(t.width * kFacadeBandSize * 4);
        auto band = [&](int k) {
            return std::vector<uint8_t>(t.rgba.begin() + long(bandBytes) * k, t.rgba.begin() + long(bandBytes) * (k + 1));
        };
        EXPECT_NE(band(0), band(1)) << style;
        EXPECT_NE(band(1), band(2)) << style;
        EXPECT_NE(band(0), band(2)) << style;
    }
    EXPECT_NE(SurfaceTextures().facades[0]->rgba, SurfaceTextures().facades[1]->rgba);
}

TEST(WorldMaterialsSurfaces, TheGroundsRoadsAndWallsAreTexturedAndMappedByTheWorld) {
    struct Case {
        const char* name;
        // A pointer to member, so that one table row picks the same material out of both builds.
        std::shared_ptr<Material> WorldMaterials::*field;
        Material::Mapping mapping;
    };
    using M = Material::Mapping;
    const Case cases[] = {
        {"Grass", &WorldMaterials::grass, M::World},           {"Asphalt", &WorldMaterials::asphalt, M::World},
        {"Asphalt", &WorldMaterials::roadAlongX, M::World},    {"Asphalt", &WorldMaterials::roadAlongZ, M::World},
        {"Asphalt", &WorldMaterials::highway, M::World},       {"LaneMarking", &WorldMaterials::marking, M::World},
        {"Pavement", &WorldMaterials::pavement, M::World},     {"Kerb", &WorldMaterials::kerb, M::World},
        {"PlazaStone", &WorldMaterials::plazaStone, M::World}, {"Forecourt", &WorldMaterials::forecourt, M::World},
        {"Concrete", &WorldMaterials::concrete, M::World},     {"Hedge", &WorldMaterials::hedge, M::World},
        {"Brick", &WorldMaterials::brick, M::World},           {"Roof", &WorldMaterials::roof, M::World},
        {"OffroadGround", &WorldMaterials::offroadGround, M::World},
    };
    const WorldMaterials first = MakeWorldMaterials(), second = MakeWorldMaterials();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Material& material = *(first.*c.field);
        EXPECT_EQ(material.name, c.name);
        EXPECT_TRUE(material.mainTexture);
        EXPECT_EQ(material.mapping, c.mapping);
        EXPECT_GT(material.textureScale, 0);
        // Fresh materials for each build, the same pixels under them.
        EXPECT_NE(first.*c.field, second.*c.field);
        // Pointers again: both builds must hold the very same texture object, not an equal copy.
        EXPECT_EQ(material.mainTexture, (second.*c.field)->mainTexture);
    }
    for (int i = 0; i < WorldMaterials::kFacadeCount; ++i) {
        const Material& facade = *first.facades[size_t(i)];
        SCOPED_TRACE(facade.name);
        EXPECT_EQ(facade.mainTexture, SurfaceTextures().facades[i]);
        EXPECT_EQ(facade.mapping, M::Facade);
        // Only the sum of the channels counts, so the tint is free: 0.2 each gives 0.6 and passes.
        EXPECT_GT(facade.nightEmission.r + facade.nightEmission.g + facade.nightEmission.b, 0.5f);
    }
}

}  // namespace
}  // namespace kerbside
