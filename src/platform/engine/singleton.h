#pragma once

#include "platform/engine/engine.h"

namespace kerbside {

// The game's singletons: an accessor that creates the object on demand, removal of a duplicate
// at creation, and survival of the first copy across scene loads.
template <class T>
class Singleton {
public:
    // The live instance; when there is none, a new object of that name with a T (whose creation
    // claims the instance).
    static T* Instance(Ref<T>& instance, const char* objectName) {
        if (instance) return instance.Get();
        Engine* engine = Engine::Current();
        if (!engine) return nullptr;
        T& created = engine->CreateObject(objectName).template AddComponent<T>();
        if (!instance) instance = &created;
        return instance.Get();
    }

    // At creation: false when another live instance exists, in which case this copy's whole
    // object is destroyed at once. Otherwise this copy becomes the instance and is kept.
    static bool Claim(T& self, Ref<T>& instance) {
        Engine& engine = self.GetEngine();
        if (instance && instance.Get() != &self) {
            engine.DestroyImmediate(self.Owner());
            return false;
        }
        instance = &self;
        engine.KeepAcrossLoads(self.Owner());
        return true;
    }
};

}  // namespace kerbside
