/*
 * Turns bridge calls into text lines and hands out numbers in place of Java objects. Each number
 * leads back to a name, which later lines use for targets and arguments.
 */
#include "platform/os/recording_android_bridge.h"

namespace kerbside {

AndroidBridge::Object RecordingAndroidBridge::NewObject(const std::string& className) {
    calls_.push_back("new " + className);
    // The number counts all held objects, static fields included, and equals the handle Hold is
    // about to return.
    return Hold(className + "#" + std::to_string(names_.size() + 1));
}

AndroidBridge::Object RecordingAndroidBridge::StaticField(const std::string& className,
                                                          const std::string& field) {
    calls_.push_back("get " + className + "." + field);
    return Hold(className + "." + field);
}

void RecordingAndroidBridge::Call(Object target, const std::string& method, const std::vector<Arg>& args) {
    std::string line = NameOf(target) + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) line += ", ";
        if (const auto* text = std::get_if<std::string>(&args[i]))
            line += "\"" + *text + "\"";
        else
            line += NameOf(std::get<Object>(args[i]));
    }
    calls_.push_back(line + ")");
}

AndroidBridge::Object RecordingAndroidBridge::Hold(std::string name) {
    names_.push_back(std::move(name));
    // Taken after the push, so handles start at 1 and 0 stays free for none.
    return Object(names_.size());
}

std::string RecordingAndroidBridge::NameOf(Object object) const {
    // Rules out negatives before the cast to size_t, which would make them huge.
    if (object <= 0 || size_t(object) > names_.size()) return "null";
    return names_[size_t(object) - 1];
}

}  // namespace kerbside
