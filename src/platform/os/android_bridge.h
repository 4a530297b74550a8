#pragma once

#include <string>
#include <variant>
#include <vector>

namespace kerbside {

// The calls into Android's Java classes that the game makes. The Android build puts JNI behind
// it; tests put a recording bridge.
class AndroidBridge {
public:
    // A Java object the bridge holds for the game; 0 is none.
    using Object = int;
    // A Java string made from the text, or an object the bridge holds.
    using Arg = std::variant<std::string, Object>;

    virtual ~AndroidBridge() = default;
    virtual Object NewObject(const std::string& className) = 0;
    virtual Object StaticField(const std::string& className, const std::string& field) = 0;
    virtual void Call(Object target, const std::string& method, const std::vector<Arg>& args) = 0;
};

}  // namespace kerbside
