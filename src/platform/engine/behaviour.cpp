/*
 * Keeps a behaviour's enabled flag in step with its OnEnable and OnDisable hooks, and starts its
 * sequences on the engine's scheduler.
 */
#include "platform/engine/behaviour.h"

#include "platform/engine/engine.h"

namespace kerbside {

KERBSIDE_REFLECT(Behaviour, Component) {
    t.Property("enabled", &Behaviour::IsEnabled, &Behaviour::SetEnabled);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a behaviour not yet awake or under an inactive owner gets its
    // hook later, from the engine.
    if (!awoken_ || IsDestroyed() || !Owner().ActiveInHierarchy()) return;
    if (enabled)
        DeliverEnable();
    else
        DeliverDisable();
}

void Behaviour::DeliverEnable() {
    if (enableDelivered_) return;
    // Set before the hook, so an OnEnable that disables its own behaviour still gets the matching
    // OnDisable.
    enableDelivered_ = true;
    OnEnable();
}

void Behaviour::DeliverDisable() {
    if (!enableDelivered_) return;
    enableDelivered_ = false;
    OnDisable();
}

void Behaviour::StartSequence(Sequence sequence) {
    Engine& engine = GetEngine();
    engine.Sequences().Start(*this, std::move(sequence), engine.Clock());
}

bool Behaviour::StartSequence(std::string_view routine) {
    const OperationInfo* op = Type().FindOperation(routine);
    // An operation that is not a routine is refused like an unknown name.
    if (!op || !op->isRoutine) {
        GetLog().Write("no sequence named " + std::string(routine) + " in " + Type().name);
        return false;
    }
    op->invoke(this, {});
    return true;
}

PrefsStore& Behaviour::Prefs() const {
    return GetEngine().Store();
}

Log& Behaviour::GetLog() const {
    return GetEngine().GetLog();
}

}  // namespace kerbside
