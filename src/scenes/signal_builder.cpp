#include "scenes/signal_builder.h"

#include <string>

#include "scenes/city_layout.h"
#include "scenes/lamp_glow.h"
#include "scenes/scene_pieces.h"
#include "world/c_signal_controller.h"

namespace kerbside {

namespace {

constexpr float kPoleHeight = 3.2f;
constexpr float kLampSpacing = 0.4f;
constexpr Vec3 kLampSize{0.28f, 0.28f, 0.06f};

struct Corner {
    float x, z, yaw;  // where the head stands from the junction centre and which way it looks
};

// Near right-hand corner of each approach, in group order; traffic keeps right.
constexpr Corner kCorners[4] = {
    {kSignalCorner, -kSignalCorner, 180},   // Z-: arrives heading +z
    {-kSignalCorner, kSignalCorner, 0},     // Z+: arrives heading -z
    {kSignalCorner, kSignalCorner, 90},     // X+: arrives heading -x
    {-kSignalCorner, -kSignalCorner, -90},  // X-: arrives heading +x
};

std::shared_ptr<Material> MakeLamp(const std::string& name, Color lit, bool on) {
    auto lamp = MakeMaterial(name, on ? lit : kSignalDark);
    if (on) lamp->emission = {lit.r * 0.9f, lit.g * 0.9f, lit.b * 0.9f, 1};
    return lamp;
}

// The junction's controller switches each head's own lamps; the glow follows what it shows.
void WireSignals(SignalJunction& junction) {
    auto& c = junction.root->AddComponent<CSignalController>();
    const auto& [zNeg, zPlus, xPlus, xNeg] = junction.heads;
    c.ZNegRm = zNeg.red.get(), c.ZNegYm = zNeg.yellow.get(), c.ZNegGm = zNeg.green.get();
    c.ZPlusRm = zPlus.red.get(), c.ZPlusYm = zPlus.yellow.get(), c.ZPlusGm = zPlus.green.get();
    c.XPlusRm = xPlus.red.get(), c.XPlusYm = xPlus.yellow.get(), c.XPlusGm = xPlus.green.get();
    c.XNegRm = xNeg.red.get(), c.XNegYm = xNeg.yellow.get(), c.XNegGm = xNeg.green.get();
    auto& glow = junction.root->AddComponent<LampGlow>();
    glow.dark = kSignalDark;
    for (const SignalHead& head : junction.heads)
        for (const auto& lamp : {head.red, head.yellow, head.green}) glow.lamps.emplace_back(lamp.get());
}

}  // namespace

SignalJunction BuildSignalJunction(Engine& engine, SceneObject* parent, int number, Vec3 centre,
                                   const WorldMaterials& materials) {
    SignalJunction junction;
    std::string name = "Junction" + std::to_string(number);
    junction.root = &MakeGroup(engine, parent, name, centre);
    for (int g = 0; g < 4; ++g) {
        const Corner& corner = kCorners[g];
        const std::string group = SignalJunction::kGroupNames[g];
        SignalHead& head = junction.heads[size_t(g)];
        SceneObject& pole =
            MakeGroup(engine, junction.root, "Signal" + group, {corner.x, 0, corner.z}, Yaw(corner.yaw));
        pole.SetTag("CityThing");
        AddSolid(pole, {0.3f, kPoleHeight, 0.3f}, {0, kPoleHeight / 2, 0});
        head.head = &pole;
        MakePiece(engine, &pole, "Pole", MeshShape::Box, {0, kPoleHeight / 2, 0}, {0.18f, kPoleHeight, 0.18f},
                  materials.signalPole);
        float housingY = kPoleHeight + 0.35f;
        MakePiece(engine, &pole, "Housing", MeshShape::Box, {0, housingY, 0}, {0.45f, 1.25f, 0.3f},
                  materials.signalHousing);
        // All red, as the junction's controller starts.
        head.red = MakeLamp(name + group + "Red", kSignalRed, true);
        head.yellow = MakeLamp(name + group + "Yellow", kSignalYellow, false);
        head.green = MakeLamp(name + group + "Green", kSignalGreen, false);
        // The lamps sit on the housing's face, towards the traffic they serve.
        MakePiece(engine, &pole, "RedLamp", MeshShape::Box, {0, housingY + kLampSpacing, 0.16f}, kLampSize,
                  head.red);
        MakePiece(engine, &pole, "YellowLamp", MeshShape::Box, {0, housingY, 0.16f}, kLampSize, head.yellow);
        MakePiece(engine, &pole, "GreenLamp", MeshShape::Box, {0, housingY - kLampSpacing, 0.16f}, kLampSize,
                  head.green);
    }
    WireSignals(junction);
    return junction;
}

}  // namespace kerbside
