#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/prefs_store.h"

namespace kerbside {

// Writes on their way to the database, in the order they were made (a later entry for the same key
// wins). Cleared batches keep their slots, so refilling one every frame reuses the same strings and
// allocates nothing once the slots are big enough.
class StoreBatch {
public:
    struct Entry {
        std::string key;
        PrefValue value;
    };

    void Add(std::string_view key, const PrefValue& value);
    // Takes in a later batch: its values replace entries of the same key, so a writer that falls
    // behind a stream of frames keeps one entry per key. Adds the frame counts.
    void Merge(const StoreBatch& later);
    void Clear();

    bool Empty() const { return size_ == 0; }
    size_t Size() const { return size_; }
    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + size_; }

    // How many EndFrame batches went into this one.
    uint64_t Frames() const { return frames_; }
    void AddFrames(uint64_t frames) { frames_ += frames; }

private:
    std::vector<Entry> entries_;
    size_t size_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace kerbside
