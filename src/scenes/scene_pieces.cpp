/*
 * Creates scene objects in layers: MakeGroup places an empty object, and MakePiece and MakeTrigger
 * start from it and add a mesh or a collider. A piece stays without a collider until AddSolid is
 * called on it.
 */
#include "scenes/scene_pieces.h"

namespace kerbside {

SceneObject& MakeGroup(Engine& engine, SceneObject* parent, std::string name, Vec3 position, Quat rotation) {
    SceneObject& group = engine.CreateObject(std::move(name), parent);
    group.localPosition = position;
    group.localRotation = rotation;
    return group;
}

SceneObject& MakePiece(Engine& engine, SceneObject* parent, std::string name, MeshShape shape, Vec3 position,
                       Vec3 size, std::shared_ptr<Material> material, Quat rotation) {
    SceneObject& piece = MakeGroup(engine, parent, std::move(name), position, rotation);
    auto& mesh = piece.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.material = std::move(material);
    return piece;
}

// The size is not read from the mesh, so callers must pass the piece's own size again to match it.
Collider& AddSolid(SceneObject& object, Vec3 size, Vec3 center) {
    auto& collider = object.AddComponent<Collider>();
    collider.size = size;
    collider.center = center;
    return collider;
}

SceneObject& MakeTrigger(Engine& engine, SceneObject* parent, std::string name, std::string tag,
                         Vec3 position, Vec3 size, Quat rotation) {
    SceneObject& trigger = MakeGroup(engine, parent, std::move(name), position, rotation);
    trigger.SetTag(std::move(tag));
    // A collider is centred on its object, so it is lifted by half its height: a size.y of 3 gives
    // a centre at 1.5 and a box from 0 to 3.
    Collider& volume = AddSolid(trigger, size, {0, size.y / 2, 0});
    volume.isTrigger = true;
    return trigger;
}

}  // namespace kerbside
