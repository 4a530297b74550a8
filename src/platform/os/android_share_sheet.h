#pragma once

#include <string>

#include "platform/os/android_bridge.h"
#include "platform/os/share_sheet.h"

namespace kerbside {

// Android's share action: a plain-text send intent started on the game's activity, without a
// chooser around it, so Android offers its own choice of receiving apps.
class AndroidShareSheet final : public ShareSheet {
public:
    // `playerClass` is the engine's Android player class, whose static currentActivity runs the game.
    AndroidShareSheet(AndroidBridge& bridge, std::string playerClass)
        : bridge_(bridge), playerClass_(std::move(playerClass)) {}

    void Share(const ShareMessage& message) override;

private:
    AndroidBridge& bridge_;
    std::string playerClass_;
};

}  // namespace kerbside
