#pragma once

#include <memory>

namespace kerbside {

// Base of scene objects and components: owned by shared_ptr inside the engine, so that Ref can
// tell a destroyed target from a live one.
class EngineObject : public std::enable_shared_from_this<EngineObject> {
public:
    virtual ~EngineObject() = default;
    bool IsDestroyed() const { return destroyed_; }

protected:
    EngineObject() = default;
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

private:
    friend class Engine;
    friend class SceneObject;
    bool destroyed_ = false;
};

// A weak reference to a scene object or component: empty once its target is destroyed, the way a
// scene reference to a destroyed object reads as nothing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    T* Get() const {
        if (!ptr_ || life_.expired() || static_cast<const EngineObject*>(ptr_)->IsDestroyed()) return nullptr;
        return ptr_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    void Reset(T* target) {
        ptr_ = target;
        life_ = target ? static_cast<EngineObject*>(target)->weak_from_this() : std::weak_ptr<EngineObject>{};
    }
    T* ptr_ = nullptr;
    std::weak_ptr<EngineObject> life_;
};

}  // namespace kerbside
