#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math.h"

namespace kerbside {

class SceneObject;
class Component;
class Material;
struct Value;
using ValueList = std::vector<Value>;

// A value read from or written to a reflected field: what the scenario runner and the inspector
// see of the game.
struct Value {
    struct Missing {
        bool operator==(const Missing&) const = default;
    };
    using Storage = std::variant<Missing, bool, int64_t, double, std::string, Color, Vec3, SceneObject*,
                                 Component*, Material*, std::shared_ptr<ValueList>>;
    Storage data;

    Value() = default;
    Value(bool v) : data(v) {}
    Value(int v) : data(int64_t(v)) {}
    Value(int64_t v) : data(v) {}
    Value(float v) : data(double(v)) {}
    Value(double v) : data(v) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(Color v) : data(v) {}
    Value(Vec3 v) : data(v) {}
    Value(SceneObject* v) : data(v) {}
    Value(Component* v) : data(v) {}
    Value(Material* v) : data(v) {}
    Value(ValueList v) : data(std::make_shared<ValueList>(std::move(v))) {}

    bool IsMissing() const { return std::holds_alternative<Missing>(data); }
    bool IsNumber() const {
        return std::holds_alternative<int64_t>(data) || std::holds_alternative<double>(data);
    }
    template <class T>
    const T* As() const {
        return std::get_if<T>(&data);
    }
    double Number() const;
    SceneObject* Object() const;
    const ValueList* List() const;

    // The form the scenario runner prints: true/false, numbers, texts, RRGGBBAA, "X Y Z", missing.
    std::string ToString() const;
};

}  // namespace kerbside
