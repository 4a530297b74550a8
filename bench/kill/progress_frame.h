#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/prefs_store.h"

namespace kerbside {

// The progress the kill trials' writer saves, frame by frame, as the driving scene would: a frame
// counter, the fuel and the odometer every frame, the coins every few frames and the sound setting
// once. Whatever frame a store holds, every other key must be as that frame left it; a mix of two
// frames means a transaction was torn.
class ProgressFrame {
public:
    static constexpr const char* kCounterKey = "Frame";

    struct Key {
        std::string name;
        // Nothing when no frame up to this one has written the key.
        std::optional<PrefValue> value;
    };

    // Frame n (from 1) writes its keys; the caller ends the frame.
    static void Write(PrefsStore& store, int32_t frame);
    // Every key as the store must hold it once frames 1 to n have committed; n = 0 is a fresh store.
    static std::vector<Key> After(int32_t frame);
};

}  // namespace kerbside
