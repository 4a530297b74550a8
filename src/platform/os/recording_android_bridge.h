#pragma once

#include <string>
#include <vector>

#include "platform/os/android_bridge.h"

namespace kerbside {

// Writes each bridge call as a line instead of reaching Java: "new CLASS", "get CLASS.FIELD",
// "OBJECT.METHOD(ARG, ...)", where a new object reads CLASS#N, a static field CLASS.FIELD and a
// text is quoted.
class RecordingAndroidBridge final : public AndroidBridge {
public:
    Object NewObject(const std::string& className) override;
    Object StaticField(const std::string& className, const std::string& field) override;
    void Call(Object target, const std::string& method, const std::vector<Arg>& args) override;

    const std::vector<std::string>& Calls() const { return calls_; }

private:
    Object Hold(std::string name);
    std::string NameOf(Object object) const;

    std::vector<std::string> names_;  // object N is names_[N - 1]
    std::vector<std::string> calls_;
};

}  // namespace kerbside
