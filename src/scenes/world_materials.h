#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/engine/render_components.h"

namespace kerbside {

// One material per look of the driving scene, shared by every piece with that look: the renderer
// draws pieces that share a shape and a material in one batch. Made fresh with each build, so a
// change in one run of the scene never shows in the next; their textures (SurfaceTextures) are
// made once and shared.
struct WorldMaterials {
    static constexpr int kFacadeCount = 6;

    std::shared_ptr<Material> grass, asphalt, marking, pavement, plazaStone, forecourt, concrete, hedge,
        water;
    // Asphalt too, with the tyre tracks of lanes running along x, along z, and of the highway.
    std::shared_ptr<Material> roadAlongX, roadAlongZ, highway;
    std::shared_ptr<Material> kerb;  // the stones along a pavement's edge
    std::array<std::shared_ptr<Material>, kFacadeCount> facades;
    std::shared_ptr<Material> roof, glass, shopSign;
    std::shared_ptr<Material> lampPost, lampGlow, trunk, leaves;
    std::shared_ptr<Material> benchWood, metal, bin, hydrant, signFace, cone, barrel;
    std::shared_ptr<Material> fireBarrel, flame;
    std::shared_ptr<Material> signalPole, signalHousing;
    std::shared_ptr<Material> canopy, pump;
    std::shared_ptr<Material> giftPackGlow, diamondGlow, passengerGlow, missionGlow, missionBoard;
    std::shared_ptr<Material> brick, rail, train;
    std::shared_ptr<Material> skin, clothes;
    std::shared_ptr<Material> giftRibbon, passengerShirt, trousers;
    std::shared_ptr<Material> offroadGround, trackMarker, rampWood, checkpointGlow, destinationGlow;
};

WorldMaterials MakeWorldMaterials();

// A material with a colour of its own.
std::shared_ptr<Material> MakeMaterial(std::string name, Color color);
// A material that glows in its own colour, unlit or at night.
std::shared_ptr<Material> MakeGlowMaterial(std::string name, Color color, float glow = 0.8f);

}  // namespace kerbside
