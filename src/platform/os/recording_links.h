#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/os/system_links.h"

namespace kerbside {

// The headless driver's links: remembers every address it was asked to open, under the same
// rule as the desktop, instead of starting anything.
class RecordingLinks final : public SystemLinks {
public:
    explicit RecordingLinks(std::function<void(const std::string&)> log = {}) : log_(std::move(log)) {}

    void OpenUrl(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::function<void(const std::string&)> log_;
    std::vector<std::string> opened_;
};

}  // namespace kerbside
