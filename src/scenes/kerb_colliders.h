#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace kerbside {

// What the wheels meet on raised ground (pavements, forecourts, a stop's pad): a solid top set in
// from the edges, and along each edge a slope as wide as a kerb stone that rises to the top, so a
// wheel rolls up instead of meeting a step. Only colliders: the pieces that are seen stay as they
// are. Positions are in `parent`'s frame, on the ground.

// A top reaches this far over the inner end of its slopes, so no wheel ray falls between the two.
inline constexpr float kKerbSlopeOverlap = 0.02f;

// A flat solid top `size.y` high over the box's footprint, standing on the ground at `centre`.
void AddRaisedTop(Engine& engine, SceneObject& parent, Vec3 centre, Vec3 size);

// A slope along the ground from `from` to `to` that rises towards `inward` (a horizontal unit
// direction square to the edge) to `height` over kKerbWidth.
void AddKerbSlope(Engine& engine, SceneObject& parent, Vec3 from, Vec3 to, Vec3 inward, float height);

// A raised rectangle a car can come up onto from any side: its top, set in by the slopes' run on
// every side, and a slope the length of each edge.
void AddRaisedSlab(Engine& engine, SceneObject& parent, Vec3 centre, Vec3 size);

// A raised square ring `width` wide round the ground inside it (a park's walk): its tops, and slopes
// up from the road outside and from the ground within.
void AddRaisedRing(Engine& engine, SceneObject& parent, Vec3 centre, float side, float width, float height);

}  // namespace kerbside
