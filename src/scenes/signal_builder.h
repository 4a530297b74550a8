#pragma once

#include <array>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/render_components.h"
#include "scenes/world_materials.h"

namespace kerbside {

// Lamp colours of the traffic signals.
inline constexpr Color kSignalRed{1, 0, 0, 1};
inline constexpr Color kSignalYellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color kSignalGreen{0, 1, 0, 1};
inline constexpr Color kSignalDark{0.5f, 0.5f, 0.5f, 1};

// One approach's signal head. Every lamp has a material of its own, so a signal controller can
// light each one without touching any other lamp.
struct SignalHead {
    SceneObject* head = nullptr;
    std::shared_ptr<Material> red, yellow, green;
};

// The four heads of a junction in the controller's group order: Z-, Z+, X+, X-. Each stands at
// the near right-hand corner of its approach: the Z- head faces traffic that arrives from -z.
struct SignalJunction {
    static constexpr const char* kGroupNames[4] = {"ZNeg", "ZPlus", "XPlus", "XNeg"};
    SceneObject* root = nullptr;
    std::array<SignalHead, 4> heads;
};

// "Junction<number>" with children "Signal<group>", each holding "RedLamp", "YellowLamp" and
// "GreenLamp". Every approach starts red.
SignalJunction BuildSignalJunction(Engine& engine, SceneObject* parent, int number, Vec3 centre,
                                   const WorldMaterials& materials);

}  // namespace kerbside
