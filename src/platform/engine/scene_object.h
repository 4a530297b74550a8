#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine_object.h"
#include "platform/engine/math.h"

namespace kerbside {

class Engine;

// An object of a scene: name, tag, own and in-hierarchy active flags, parent and children,
// a local transform and its components. Created and destroyed through the Engine.
class SceneObject : public EngineObject {
public:
    SceneObject(Engine& engine, std::string name);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    void SetParent(SceneObject* parent);
    // This object is `root` or below it.
    bool IsWithin(const SceneObject& root) const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (o == &root) return true;
        return false;
    }
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    SceneObject* FindChild(std::string_view path) const;

    // Transform: local values relative to the parent; world values through the parents.
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    void LookAt(Vec3 worldTarget);
    // Turns about a world axis through a world point, as an orbit camera does.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    Vec3 TransformPoint(Vec3 local) const;
    // The product of the scales up the parent chain, signs kept (rotation between them is not
    // taken into account).
    Vec3 LossyScale() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(component);
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyed()) return t;
        return nullptr;
    }
    // This object's or the first found depth-first below it.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (child->IsDestroyed() || (!includeInactive && !child->ActiveInHierarchy())) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    Engine& GetEngine() const { return *engine_; }

private:
    friend class Engine;
    void Attach(std::shared_ptr<Component> component);
    void RefreshActive();

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keptAcrossLoads_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace kerbside
