#pragma once

#include <string>

namespace kerbside {

struct ShareMessage {
    std::string subject;
    std::string title;
    std::string text;
};

// Hands a message to the platform's way of sharing it with other apps.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const ShareMessage& message) = 0;
};

}  // namespace kerbside
