#pragma once

#include <array>
#include <memory>

#include "platform/engine/render_components.h"

namespace kerbside {

// The body's outline in the car's frame: origin at the middle of the lower body, +x right, +y up,
// +z forward, the ground 0.62 m below the origin.
inline constexpr float kCarBodyHalfWidth = 0.885f;
inline constexpr float kCarNoseZ = 2.0f, kCarTailZ = -2.0f;
// The windscreen rises from its foot to the roof's front; the rear window falls from the roof's
// back to its foot.
inline constexpr float kCarWindscreenBaseZ = 0.80f, kCarWindscreenTopZ = 0.10f;
inline constexpr float kCarRearWindowTopZ = -0.92f, kCarRearWindowBaseZ = -1.42f;
// The wheel arches are round about the axles, this wide.
inline constexpr float kCarArchRadius = 0.41f;

// Places round the body's cross-section, counted from the roof's middle (0) down its right side
// to the floor's middle (10); the same negated on the left. Between two the skin runs straight.
namespace body_around {
inline constexpr float kRoofMiddle = 0, kRoofEdge = 2, kBelt = 3, kShoulder = 4, kSide = 5, kSill = 7;
}

// A stretch of the skin: z0..z1 along the car, a0..a1 round it on the right side (the left side's
// the same negated).
struct CarSkinSpan {
    float z0, z1, a0, a1;
};
inline constexpr CarSkinSpan kCarWindscreen{0.13f, 0.765f, -1.84f, 1.84f};
inline constexpr CarSkinSpan kCarRearWindow{-1.385f, -0.95f, -1.84f, 1.84f};
inline constexpr CarSkinSpan kCarFrontSideWindow{0.0f, 0.74f, 2.12f, 2.88f};
inline constexpr CarSkinSpan kCarBackSideWindow{-0.82f, -0.11f, 2.12f, 2.88f};
inline constexpr CarSkinSpan kCarFrontDoor{-0.04f, 0.85f, 3.0f, 6.8f};
inline constexpr CarSkinSpan kCarBackDoor{-0.86f, -0.09f, 3.0f, 6.8f};
inline constexpr CarSkinSpan kCarBonnet{0.85f, 1.9f, -3.3f, 3.3f};
inline constexpr CarSkinSpan kCarBoot{-1.94f, -1.46f, -3.3f, 3.3f};

// A panel that opens: where it turns, and its meshes, both in the car's frame.
struct CarGateMeshes {
    Vec3 hinge;
    std::shared_ptr<const Mesh> panel;   // a thin slab on the body's skin
    std::shared_ptr<const Mesh> window;  // doors only
};

// One closed skin in three meshes, so no pixel of it is drawn twice: the paint, the glass of the
// windscreen, side and rear windows, and the dark openings under the doors, bonnet and boot (what
// shows when one swings open; the panels lie just over them).
struct CarBodyMeshes {
    std::shared_ptr<const Mesh> body;
    std::shared_ptr<const Mesh> glass;  // its texture's v runs from each pane's foot (0) to its top
    std::shared_ptr<const Mesh> openings;
    // The left front, left back, right front and right back doors, the bonnet, the boot.
    std::array<CarGateMeshes, 6> gates;
};

// Made once per process; their shapes never change, so every car shares them.
const CarBodyMeshes& CarBody();

// A point on the body's skin at `z` along the car and `around` its cross-section, and the skin's
// outward normal there: for fitting lamps, mirrors and panels onto the body.
Vec3 CarBodySurface(float z, float around);
Vec3 CarBodyNormal(float z, float around);

}  // namespace kerbside
