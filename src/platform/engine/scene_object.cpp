/*
 * Keeps the scene tree, in which objects store local transforms and work out world values by going
 * up through their parents. SetActive and SetParent both end in RefreshActive, which carries a
 * change of the in-hierarchy flag down the subtree and reports it to the engine. A parent's child
 * list or the engine's roots hold an object by shared pointer, while the link up to the parent is
 * a plain pointer.
 */
#include "platform/engine/scene_object.h"

#include "platform/engine/engine.h"

namespace kerbside {

SceneObject::SceneObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    activeSelf_ = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged flag ends the walk, since children depend only on it and their own flags. Under
    // an inactive parent, SetActive(true) changes activeSelf_ but triggers no engine call.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        engine_->Activated(*this);
    else
        engine_->Deactivated(*this);
    // Callbacks may change the tree; walk by index and stop if this object went away.
    for (size_t i = 0; i < children_.size() && !IsDestroyed(); ++i) children_[i]->RefreshActive();
}

void SceneObject::SetParent(SceneObject* parent) {
    // A destroyed parent is freed at the end of the frame and would take this object with it.
    if (parent == parent_ || parent == this || IsDestroyed() || (parent && parent->IsDestroyed())) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Keeps this object alive across the erase, which may drop the last other reference to it.
    auto self = std::static_pointer_cast<SceneObject>(shared_from_this());
    auto& from = parent_ ? parent_->children_ : engine_->roots_;
    std::erase(from, self);
    // Local values stay as they are, so the world position, rotation and scale may change with the
    // new parent.
    parent_ = parent;
    (parent ? parent->children_ : engine_->roots_).push_back(self);
    RefreshActive();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* at = this;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : at->children_)
            if (!child->IsDestroyed() && child->name_ == name) {
                next = child.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path leaves the search at this object and yields null. For "a/b" the first pass
    // finds child a and the second its child b; a miss sets the pointer to null and ends the loop.
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

Vec3 SceneObject::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void SceneObject::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vec3 rel = parent_->Rotation().Inverse() * (world - parent_->Position());
    Vec3 s = parent_->localScale;
    // A zero scale can't be divided out, so that local coordinate becomes 0.
    localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

Quat SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation : localRotation;
}

void SceneObject::SetRotation(Quat world) {
    localRotation = parent_ ? parent_->Rotation().Inverse() * world : world;
}

void SceneObject::LookAt(Vec3 worldTarget) {
    SetRotation(Quat::LookRotation(worldTarget - Position()));
}

void SceneObject::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then offset: with scale 2, position (5, 0, 0) and no rotation, (1, 0,
    // 0) becomes (7, 0, 0) before the parent's transform applies.
    Vec3 p = localRotation * Vec3::Scale(local, localScale) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 SceneObject::LossyScale() const {
    Vec3 scale = localScale;
    for (const SceneObject* p = parent_; p; p = p->parent_) scale = Vec3::Scale(scale, p->localScale);
    return scale;
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(component);
    // Freed with this destroyed object at the end of the frame, so the engine must not list it.
    if (IsDestroyed()) {
        component->destroyed_ = true;
        return;
    }
    engine_->ComponentAttached(*component);
}

}  // namespace kerbside
