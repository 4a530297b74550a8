#pragma once

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"

namespace kerbside {

// Small helpers that the world builders share to place visible pieces, solid colliders and
// trigger volumes.

// An empty object that groups others.
SceneObject& MakeGroup(Engine& engine, SceneObject* parent, std::string name, Vec3 position = {},
                       Quat rotation = {});

// A visible piece: one mesh of `size` metres centred on the object.
SceneObject& MakePiece(Engine& engine, SceneObject* parent, std::string name, MeshShape shape, Vec3 position,
                       Vec3 size, std::shared_ptr<Material> material, Quat rotation = {});

// A static collider that matches a piece's box.
Collider& AddSolid(SceneObject& object, Vec3 size, Vec3 center = {});

// A tagged trigger volume standing on `position`: the box rises `size.y` from there.
SceneObject& MakeTrigger(Engine& engine, SceneObject* parent, std::string name, std::string tag,
                         Vec3 position, Vec3 size, Quat rotation = {});

// A rotation about the vertical axis.
inline Quat Yaw(float degrees) {
    return Quat::AngleAxis(degrees, Vec3::Up());
}

}  // namespace kerbside
