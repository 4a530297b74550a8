#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// Named boolean parameters that drive an object's animation (a door opening, a pressed look).
class Animator : public Component {
    KERBSIDE_TYPE(Animator)
public:
    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;
    bool HasBool(std::string_view name) const { return bools_.find(std::string(name)) != bools_.end(); }
    const std::map<std::string, bool, std::less<>>& Bools() const { return bools_; }

private:
    std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace kerbside
