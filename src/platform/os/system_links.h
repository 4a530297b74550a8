#pragma once

#include <string>

namespace kerbside {

// Opens an address with the system's default handler (browser, store app, mail program).
class SystemLinks {
public:
    virtual ~SystemLinks() = default;
    virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace kerbside
