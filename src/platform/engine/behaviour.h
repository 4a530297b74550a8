#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"
#include "platform/engine/sequence.h"

namespace kerbside {

class PrefsStore;
class Log;

struct Contact {
    SceneObject* other = nullptr;
    Vec3 relativeVelocity;
};

// Game logic attached to a scene object. The engine calls the hooks in its frame order:
// Awake when created (object active), Start before the first frame, Update each frame,
// LateUpdate after all per-frame work, OnTriggerEnter / OnContact from the physics step,
// OnApplicationFocus between frames when the window gains or loses focus, OnDestroy when destroyed.
class Behaviour : public Component {
    KERBSIDE_TYPE(Behaviour)
public:
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Runs the first step at once; the run ends with this behaviour's object.
    void StartSequence(Sequence sequence);
    // Starts a reflected routine by its name; false when the class has none of that name.
    bool StartSequence(std::string_view routine);

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(SceneObject& /*other*/) {}
    virtual void OnContact(const Contact& /*contact*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnDestroy() {}

    // Shorthands for what game code reaches most.
    PrefsStore& Prefs() const;
    Log& GetLog() const;

private:
    friend class Engine;
    friend class SequenceScheduler;
    // OnEnable and OnDisable come in pairs: a behaviour that goes away inside its own Awake (a
    // duplicate singleton) is never told it was disabled.
    void DeliverEnable();
    void DeliverDisable();

    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    uint32_t liveRuns_ = 0;
    size_t listIndex_ = 0;
};

}  // namespace kerbside
