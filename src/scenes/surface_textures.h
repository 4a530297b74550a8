#pragma once

#include <memory>

#include "platform/engine/render_components.h"

namespace kerbside {

// The surfaces of the world and the garage, painted in code from fixed seeds. Most are grey or
// near white, so a material's colour tints them; where a texture has hues of its own (brick, the
// offroad ground) its material's colour is near white. Square ones are a power of two on a side,
// as repeated textures are; a facade is three square bands tall (see Material::Mapping::Facade).
inline constexpr int kFacadeBandSize = 128;  // texels, on both sides of a facade band
inline constexpr int kFacadeBandWidth = 2 * kFacadeBandSize;
inline constexpr float kFacadeRepeat = 12.8f;        // metres of wall across one band
inline constexpr float kFacadeStoreysPerBand = 2;    // a band shows two storeys of 3.2 m
inline constexpr int kFacadeStyles = 6;

// Which texture axis a road's tyre tracks run along.
enum class TrackAxis { None, AlongU, AlongV };

std::shared_ptr<const Texture> MakeAsphaltTexture(TrackAxis axis, float repeatMetres, const float* trackCentres,
                                                  int trackCount);
std::shared_ptr<const Texture> MakeLanePaintTexture();
std::shared_ptr<const Texture> MakePavementTexture();
std::shared_ptr<const Texture> MakeKerbTexture();
std::shared_ptr<const Texture> MakePlazaStoneTexture();
std::shared_ptr<const Texture> MakeForecourtTexture();
std::shared_ptr<const Texture> MakeConcreteTexture();
std::shared_ptr<const Texture> MakeBrickTexture();
std::shared_ptr<const Texture> MakeHedgeTexture();
std::shared_ptr<const Texture> MakeGrassTexture();
std::shared_ptr<const Texture> MakeOffroadGroundTexture();
std::shared_ptr<const Texture> MakeRoofPlantTexture();
// Style 0..kFacadeStyles-1: ground storey, upper storeys, roof; alpha marks the windows lit at night.
std::shared_ptr<const Texture> MakeFacadeTexture(int style);
std::shared_ptr<const Texture> MakeGarageFloorTexture();
std::shared_ptr<const Texture> MakeGarageWallTexture();
std::shared_ptr<const Texture> MakeTurntableTexture();

// Every surface texture, made once per process on first use; their pixels never change, so every
// build of a scene and every test shares them.
struct SurfaceTextureSet {
    std::shared_ptr<const Texture> asphalt;            // junctions: worn, no tracks
    std::shared_ptr<const Texture> asphaltAlongX;      // city roads running along x
    std::shared_ptr<const Texture> asphaltAlongZ;      // city roads running along z
    std::shared_ptr<const Texture> highwayAsphalt;     // the four-lane highway, along z
    std::shared_ptr<const Texture> lanePaint, pavement, kerb, plazaStone, forecourt, concrete, brick, hedge,
        grass, offroadGround, roofPlant;
    std::shared_ptr<const Texture> facades[kFacadeStyles];
};

const SurfaceTextureSet& SurfaceTextures();

// The menu's garage has its own few, so the first menu frame does not wait for the whole city's.
struct GarageTextureSet {
    std::shared_ptr<const Texture> floor, wall, turntable;
};

const GarageTextureSet& GarageTextures();

// Metres per repeat of the city's road textures: road centrelines lie on multiples of these, so
// the tracks painted at fixed places in a repeat fall under the wheels in every lane.
inline constexpr float kCityAsphaltRepeat = 6;
inline constexpr float kHighwayAsphaltRepeat = 10;

}  // namespace kerbside
