#pragma once

#include <string>
#include <string_view>

#include "platform/engine/engine_object.h"
#include "platform/engine/value.h"

namespace kerbside {

class Component;
class Engine;
struct OperationInfo;

// A button's click as data: a behaviour, the name of one of its operations and the fixed
// argument it passes (none when the operation takes none). Resolved through reflection at each
// press, so a scene's panels are tables and a script can press what a player sees.
struct ButtonBinding {
    Ref<Component> target;
    std::string operation;
    Value argument;

    // What keeps the binding from working (no target, no such operation, an argument that does
    // not fit), or empty when it is sound.
    std::string Problem() const;
    // Runs the operation; false (with the problem in `why`) when it cannot.
    bool Invoke(std::string& why) const;
    // Whether a script's `button:COMMAND` names it: the fixed text, or the operation of a binding
    // that passes no text.
    bool Answers(std::string_view command) const;
    // "Class.Operation" or "Class.Operation("text")", as the inspector shows it.
    std::string Describe() const;

private:
    // The operation a press runs, or null with the reason in `problem`.
    const OperationInfo* Resolve(std::string& problem) const;
};

// Logs every button binding of the loaded scenes that cannot work; the engine calls it once a
// scene is built, so a panel wired to nothing is reported at once, never silently dead.
int ReportBrokenBindings(Engine& engine);

}  // namespace kerbside
