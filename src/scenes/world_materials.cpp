/*
 * Builds the set of shared materials for the driving scene: MakeWorldMaterials fills one
 * WorldMaterials value through two helpers and returns it. MakeMaterial allocates a plain coloured
 * material, and MakeGlowMaterial builds on it by adding an emission taken from the same colour.
 * Water gets its emission by hand, and the facades come from a small colour table. No state is
 * kept between calls, so two calls give two separate sets, and pieces share a material only when
 * they are built from the same set.
 */
#include "scenes/world_materials.h"

namespace kerbside {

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
    m.grass = MakeMaterial("Grass", Color::FromBytes(86, 140, 62));
    m.asphalt = MakeMaterial("Asphalt", Color::FromBytes(52, 54, 58));
    m.marking = MakeMaterial("LaneMarking", Color::FromBytes(235, 235, 228));
    m.pavement = MakeMaterial("Pavement", Color::FromBytes(168, 164, 156));
    m.plazaStone = MakeMaterial("PlazaStone", Color::FromBytes(196, 182, 158));
    m.forecourt = MakeMaterial("Forecourt", Color::FromBytes(132, 134, 138));
    m.concrete = MakeMaterial("Concrete", Color::FromBytes(150, 150, 146));
    m.hedge = MakeMaterial("Hedge", Color::FromBytes(44, 96, 48));
    m.water = MakeMaterial("Water", Color::FromBytes(48, 102, 158));
    // Set by hand because the tint is not a multiple of the base colour: its channels stand at
    // 1:3:6, while the base is nearer 1:2:3, so no single glow factor would give it.
    m.water->emission = {0.02f, 0.06f, 0.12f, 1};
    // The array is sized by kFacadeCount. Raising the count without adding colours still compiles
    // and leaves the extra entries value-initialised, so change the two together.
    const Color facades[WorldMaterials::kFacadeCount] = {
        Color::FromBytes(190, 120, 96),  Color::FromBytes(214, 200, 170), Color::FromBytes(120, 132, 150),
        Color::FromBytes(168, 176, 168), Color::FromBytes(230, 222, 206), Color::FromBytes(96, 104, 116)};
    // Names count from 1 while the array counts from 0: index 0 is "Facade1" and index 5 is
    // "Facade6".
    for (int i = 0; i < WorldMaterials::kFacadeCount; ++i)
        m.facades[size_t(i)] = MakeMaterial("Facade" + std::to_string(i + 1), facades[i]);
    m.roof = MakeMaterial("Roof", Color::FromBytes(74, 72, 70));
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
    // A glow of 1 makes the emission equal to the base colour.
    m.flame = MakeGlowMaterial("Flame", Color::FromBytes(255, 128, 24), 1.0f);
    m.signalPole = MakeMaterial("SignalPole", Color::FromBytes(50, 52, 54));
    m.signalHousing = MakeMaterial("SignalHousing", Color::FromBytes(24, 24, 26));
    m.canopy = MakeMaterial("Canopy", Color::FromBytes(236, 236, 232));
    m.pump = MakeMaterial("Pump", Color::FromBytes(206, 40, 36));
    // Glow materials made without a factor, like this one, take the default of 0.8 from the
    // header.
    m.giftPackGlow = MakeGlowMaterial("GiftPackGlow", Color::FromBytes(255, 70, 160));
    m.diamondGlow = MakeGlowMaterial("DiamondGlow", Color::FromBytes(60, 220, 255));
    m.passengerGlow = MakeGlowMaterial("PassengerGlow", Color::FromBytes(255, 214, 40));
    m.missionGlow = MakeGlowMaterial("MissionGlow", Color::FromBytes(120, 255, 120));
    m.missionBoard = MakeMaterial("MissionBoard", Color::FromBytes(40, 44, 70));
    m.brick = MakeMaterial("Brick", Color::FromBytes(150, 72, 56));
    m.rail = MakeMaterial("Rail", Color::FromBytes(90, 86, 82));
    m.train = MakeMaterial("Train", Color::FromBytes(40, 110, 70));
    m.skin = MakeMaterial("Skin", Color::FromBytes(222, 180, 150));
    m.clothes = MakeMaterial("Clothes", Color::FromBytes(70, 80, 150));
    m.giftRibbon = MakeGlowMaterial("GiftRibbon", Color::FromBytes(255, 214, 60), 0.6f);
    m.passengerShirt = MakeMaterial("PassengerShirt", Color::FromBytes(236, 96, 40));
    m.trousers = MakeMaterial("Trousers", Color::FromBytes(46, 52, 70));
    m.offroadGround = MakeMaterial("OffroadGround", Color::FromBytes(122, 132, 74));
    m.trackMarker = MakeGlowMaterial("TrackMarker", Color::FromBytes(255, 140, 0), 0.4f);
    m.rampWood = MakeMaterial("RampWood", Color::FromBytes(140, 100, 60));
    m.checkpointGlow = MakeGlowMaterial("CheckpointGlow", Color::FromBytes(40, 160, 255));
    m.destinationGlow = MakeGlowMaterial("DestinationGlow", Color::FromBytes(60, 255, 90));
    return m;
}

}  // namespace kerbside
