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

// A panel that opens: where it turns, and its meshes, both in the car's frame.
struct CarGateMeshes {
    Vec3 hinge;
    std::shared_ptr<const Mesh> panel;   // a thin slab on the body's skin
    std::shared_ptr<const Mesh> window;  // doors only
    // Doors only: the dark opening a door leaves, on the body just under the closed panel.
    std::shared_ptr<const Mesh> opening;
};

struct CarBodyMeshes {
    std::shared_ptr<const Mesh> body;   // closed; the paint
    std::shared_ptr<const Mesh> glass;  // windscreen, side windows, rear window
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
