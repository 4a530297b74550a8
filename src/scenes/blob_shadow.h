#pragma once

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/render_components.h"

namespace kerbside {

// How far a blob lies above the ground it darkens: enough that the depth test never lets the
// ground show through it at a distance.
inline constexpr float kBlobShadowLift = 0.04f;

// The player car's patch: a little wider and longer than its body, and higher than the others, as
// its springs settle it below its ride height and the ground rises and falls under it.
inline constexpr Vec3 kCarShadowSize{3.1f, 0, 5.8f};
inline constexpr float kCarShadowRise = 0.14f;

// A soft dark patch under a thing, its cheap shadow: a flat plane with a radial falloff, where the
// renderer has no shadow map (or outside it). Made once per process, shared by every blob, so the
// renderer draws them all in one batch.
const std::shared_ptr<const Texture>& BlobShadowTexture();
const std::shared_ptr<Material>& BlobShadowMaterial();

// Adds a "Shadow" child under `owner`, lying flat `size.x` by `size.z` metres in the owner's frame,
// centred under it, at the world height `groundY` plus the lift. It moves with its owner; the
// owner's animated limbs are its siblings, so it stays flat while they swing.
SceneObject& AddBlobShadow(Engine& engine, SceneObject& owner, Vec3 size, float groundY);

}  // namespace kerbside
