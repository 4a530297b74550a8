#include "scenes/world_materials.h"

#include "scenes/surface_textures.h"

namespace kerbside {

namespace {

// Warm light behind the lit windows at night.
constexpr Color kWindowLight{0.9f, 0.66f, 0.36f, 1};

std::shared_ptr<Material> MakeSurface(std::string name, Color color, std::shared_ptr<const Texture> texture,
                                      float metresPerRepeat) {
    auto material = MakeMaterial(std::move(name), color);
    material->mainTexture = std::move(texture);
    material->mapping = Material::Mapping::World;
    material->textureScale = metresPerRepeat;
    return material;
}

}  // namespace

std::shared_ptr<Material> MakeMaterial(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), color);
}

// The emission is the base colour scaled by glow, channel by channel, with the fourth component
// fixed at 1. A channel of 0.5 with a glow of 0.6 emits 0.3. The colour is taken by value, so it
// can still be read after the plain material has been made from it.
std::shared_ptr<Material> MakeGlowMaterial(std::string name, Color color, float glow) {
    auto material = MakeMaterial(std::move(name), color);
    material->emission = {color.r * glow, color.g * glow, color.b * glow, 1};
    return material;
}

WorldMaterials MakeWorldMaterials() {
    WorldMaterials m;
    const SurfaceTextureSet& t = SurfaceTextures();
    // The textures are mostly a little under white: the colours are lifted to keep the old shades.
    m.grass = MakeSurface("Grass", Color::FromBytes(98, 156, 70), t.grass, 6);
    const Color asphalt = Color::FromBytes(66, 68, 72);
    m.asphalt = MakeSurface("Asphalt", asphalt, t.asphalt, kCityAsphaltRepeat);
    m.roadAlongX = MakeSurface("Asphalt", asphalt, t.asphaltAlongX, kCityAsphaltRepeat);
    m.roadAlongZ = MakeSurface("Asphalt", asphalt, t.asphaltAlongZ, kCityAsphaltRepeat);
    m.highway = MakeSurface("Asphalt", asphalt, t.highwayAsphalt, kHighwayAsphaltRepeat);
    m.marking = MakeSurface("LaneMarking", Color::FromBytes(240, 240, 232), t.lanePaint, 1.5f);
    m.pavement = MakeSurface("Pavement", Color::FromBytes(186, 182, 174), t.pavement, 4);
    m.kerb = MakeSurface("Kerb", Color::FromBytes(200, 198, 192), t.kerb, 1);
    m.plazaStone = MakeSurface("PlazaStone", Color::FromBytes(210, 196, 172), t.plazaStone, 6);
    m.forecourt = MakeSurface("Forecourt", Color::FromBytes(150, 152, 156), t.forecourt, 8);
    m.concrete = MakeSurface("Concrete", Color::FromBytes(168, 168, 164), t.concrete, 3);
    m.hedge = MakeSurface("Hedge", Color::FromBytes(64, 132, 66), t.hedge, 2);
    m.water = MakeMaterial("Water", Color::FromBytes(48, 102, 158));
    m.water->emission = {0.02f, 0.06f, 0.12f, 1};
    const Color facades[WorldMaterials::kFacadeCount] = {
        Color::FromBytes(190, 120, 96),  Color::FromBytes(214, 200, 170), Color::FromBytes(120, 132, 150),
        Color::FromBytes(168, 176, 168), Color::FromBytes(230, 222, 206), Color::FromBytes(96, 104, 116)};
    for (int i = 0; i < WorldMaterials::kFacadeCount; ++i) {
        auto& facade = m.facades[size_t(i)];
        facade = MakeMaterial("Facade" + std::to_string(i + 1), facades[i]);
        facade->mainTexture = t.facades[i];
        facade->mapping = Material::Mapping::Facade;
        facade->textureScale = kFacadeRepeat;
        facade->storeyHeight = 3.2f * kFacadeStoreysPerBand;
        facade->nightEmission = kWindowLight;
    }
    m.roof = MakeSurface("Roof", Color::FromBytes(120, 120, 118), t.roofPlant, 1.2f);
    m.glass = MakeMaterial("ShopGlass", Color::FromBytes(70, 100, 124));
    m.shopSign = MakeGlowMaterial("ShopSign", Color::FromBytes(240, 200, 40), 0.6f);
    m.lampPost = MakeMaterial("LampPost", Color::FromBytes(60, 64, 70));
    m.lampGlow = MakeGlowMaterial("LampGlow", Color::FromBytes(255, 236, 190), 0.9f);
    m.trunk = MakeMaterial("Trunk", Color::FromBytes(96, 70, 48));
    m.leaves = MakeMaterial("Leaves", Color::FromBytes(58, 122, 52));
    m.benchWood = MakeMaterial("BenchWood", Color::FromBytes(150, 104, 62));
    m.metal = MakeMaterial("Metal", Color::FromBytes(110, 114, 120));
    m.bin = MakeMaterial("Bin", Color::FromBytes(40, 90, 60));
    m.hydrant = MakeMaterial("Hydrant", Color::FromBytes(200, 36, 30));
    m.signFace = MakeMaterial("SignFace", Color::FromBytes(30, 80, 170));
    m.cone = MakeGlowMaterial("Cone", Color::FromBytes(250, 110, 20), 0.25f);
    m.barrel = MakeMaterial("Barrel", Color::FromBytes(36, 84, 160));
    m.fireBarrel = MakeMaterial("FireBarrel", Color::FromBytes(74, 46, 34));
    m.flame = MakeGlowMaterial("Flame", Color::FromBytes(255, 128, 24), 1.0f);
    m.signalPole = MakeMaterial("SignalPole", Color::FromBytes(50, 52, 54));
    m.signalHousing = MakeMaterial("SignalHousing", Color::FromBytes(24, 24, 26));
    m.canopy = MakeMaterial("Canopy", Color::FromBytes(236, 236, 232));
    m.pump = MakeMaterial("Pump", Color::FromBytes(206, 40, 36));
    m.giftPackGlow = MakeGlowMaterial("GiftPackGlow", Color::FromBytes(255, 70, 160));
    m.diamondGlow = MakeGlowMaterial("DiamondGlow", Color::FromBytes(60, 220, 255));
    m.passengerGlow = MakeGlowMaterial("PassengerGlow", Color::FromBytes(255, 214, 40));
    m.missionGlow = MakeGlowMaterial("MissionGlow", Color::FromBytes(120, 255, 120));
    m.missionBoard = MakeMaterial("MissionBoard", Color::FromBytes(40, 44, 70));
    m.brick = MakeSurface("Brick", Color::FromBytes(245, 240, 236), t.brick, 1);  // the clay is in the texture
    m.rail = MakeMaterial("Rail", Color::FromBytes(90, 86, 82));
    m.train = MakeMaterial("Train", Color::FromBytes(40, 110, 70));
    m.skin = MakeMaterial("Skin", Color::FromBytes(222, 180, 150));
    m.clothes = MakeMaterial("Clothes", Color::FromBytes(70, 80, 150));
    m.giftRibbon = MakeGlowMaterial("GiftRibbon", Color::FromBytes(255, 214, 60), 0.6f);
    m.passengerShirt = MakeMaterial("PassengerShirt", Color::FromBytes(236, 96, 40));
    m.trousers = MakeMaterial("Trousers", Color::FromBytes(46, 52, 70));
    m.offroadGround = MakeSurface("OffroadGround", Color::FromBytes(240, 240, 236), t.offroadGround, 16);
    m.trackMarker = MakeGlowMaterial("TrackMarker", Color::FromBytes(255, 140, 0), 0.4f);
    m.rampWood = MakeMaterial("RampWood", Color::FromBytes(140, 100, 60));
    m.checkpointGlow = MakeGlowMaterial("CheckpointGlow", Color::FromBytes(40, 160, 255));
    m.destinationGlow = MakeGlowMaterial("DestinationGlow", Color::FromBytes(60, 255, 90));
    return m;
}

}  // namespace kerbside
