/*
 * Checks and runs button clicks stored as data. Resolve looks up the operation by name on the
 * target's type and tests the argument; Problem and Invoke both go through it, so a scene check
 * and a real press agree on what is broken.
 */
#include "platform/engine/button_binding.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

namespace {

// Int needs a stored int64_t, while Float takes any number. A kind without a case here needs just
// some argument.
bool ArgumentFits(ArgKind kind, const Value& argument) {
    switch (kind) {
        case ArgKind::None:
            return argument.IsMissing();
        case ArgKind::Bool:
            return argument.As<bool>() != nullptr;
        case ArgKind::Int:
            return argument.As<int64_t>() != nullptr;
        case ArgKind::Float:
            return argument.IsNumber();
        case ArgKind::Text:
            return argument.As<std::string>() != nullptr;
        default:
            return !argument.IsMissing();
    }
}

}  // namespace

// Tests target, then operation, then argument, and `problem` tells the first that fails. It is
// left untouched on success, which is why Problem can return it as empty.
const OperationInfo* ButtonBinding::Resolve(std::string& problem) const {
    if (!target) {
        problem = "bound to no behaviour" + (operation.empty() ? "" : " (for " + operation + ")");
        return nullptr;
    }
    const TypeInfo& type = target->Type();
    const OperationInfo* op = type.FindOperation(operation);
    if (!op) {
        problem = "bound to " + type.name + "." + operation + ", which " + type.name + " does not have";
        return nullptr;
    }
    if (!ArgumentFits(op->arg, argument)) {
        problem = "bound to " + Describe() + ", which " +
                  (op->arg == ArgKind::None ? "takes no argument" : "takes another argument");
        return nullptr;
    }
    return op;
}

std::string ButtonBinding::Problem() const {
    std::string problem;
    Resolve(problem);
    return problem;
}

bool ButtonBinding::Invoke(std::string& why) const {
    const OperationInfo* op = Resolve(why);
    if (!op) return false;
    // A missing result means the operation refused the argument, so a binding that resolves can
    // still fail here.
    if (op->invoke(op->isStatic ? nullptr : target.Get(), argument).IsMissing()) {
        why = "bound to " + Describe() + ", which refused the argument";
        return false;
    }
    return true;
}

bool ButtonBinding::Answers(std::string_view command) const {
    // A text argument decides alone: Open("shop") answers to "shop" but not to "Open".
    if (auto text = argument.As<std::string>()) return *text == command;
    return operation == command;
}

std::string ButtonBinding::Describe() const {
    std::string out = (target ? target->Type().name : std::string("(nothing)")) + "." + operation;
    if (auto text = argument.As<std::string>()) return out + "(\"" + *text + "\")";
    if (!argument.IsMissing()) return out + "(" + argument.ToString() + ")";
    return out;
}

// Counts bindings, not buttons: one button with two bad bindings adds 2. Buttons on inactive
// objects are checked too, since ForEachObject visits them.
int ReportBrokenBindings(Engine& engine) {
    int broken = 0;
    engine.ForEachObject([&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            auto* button = dynamic_cast<Button*>(component.get());
            if (!button || button->IsDestroyed()) continue;
            for (const ButtonBinding& binding : button->bindings) {
                std::string problem = binding.Problem();
                if (problem.empty()) continue;
                engine.GetLog().Write("Button \"" + object.Name() + "\" is " + problem);
                ++broken;
            }
        }
    });
    return broken;
}

}  // namespace kerbside
