#pragma once

#include <string>

#include "platform/engine/behaviour.h"

namespace kerbside {

// Opens the address a button of the scene gives it.
class OpenURL : public Behaviour {
    KERBSIDE_TYPE(OpenURL)
public:
    void OpenTab(const std::string& url);
};

}  // namespace kerbside
