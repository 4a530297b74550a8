#pragma once

#include <functional>
#include <string>

#include "platform/os/share_sheet.h"

namespace kerbside {

// Sharing where the system has no share sheet (the Linux desktop): the message goes on the
// clipboard and the player is told, so it can be pasted where they want to share it.
class ClipboardShareSheet final : public ShareSheet {
public:
    static constexpr const char* kCopiedNotice =
        "The share message is on the clipboard: paste it to share the game.";

    ClipboardShareSheet(std::function<void(const std::string&)> setClipboard,
                        std::function<void(const std::string&)> tellPlayer)
        : setClipboard_(std::move(setClipboard)), tellPlayer_(std::move(tellPlayer)) {}

    void Share(const ShareMessage& message) override;

private:
    std::function<void(const std::string&)> setClipboard_;
    std::function<void(const std::string&)> tellPlayer_;
};

}  // namespace kerbside
