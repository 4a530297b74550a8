#pragma once

#include "platform/engine/engine_object.h"
#include "platform/engine/type_info.h"

namespace kerbside {

class SceneObject;
class Engine;

// Anything attached to a scene object: data that drivers read and write, or a Behaviour.
class Component : public EngineObject {
public:
    virtual const TypeInfo& Type() const = 0;
    static const TypeInfo& StaticType();

    SceneObject& Owner() const { return *owner_; }
    Engine& GetEngine() const;

protected:
    // The owner became active or inactive in the hierarchy.
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
};

}  // namespace kerbside
