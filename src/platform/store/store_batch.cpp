#include "platform/store/store_batch.h"

#include <variant>

namespace kerbside {

void StoreBatch::Add(std::string_view key, const PrefValue& value) {
    if (size_ < entries_.size()) {
        Entry& slot = entries_[size_];
        slot.key.assign(key);
        // Same kind as last time: plain assignment, which keeps a text slot's buffer.
        slot.value = value;
    } else {
        entries_.push_back(Entry{std::string(key), value});
    }
    ++size_;
}

void StoreBatch::Merge(const StoreBatch& later) {
    // Key lookups are a plain scan: batches hold a handful of keys. A huge merge just appends,
    // which is as correct (the later entry wins on commit) and keeps the work bounded.
    constexpr size_t kMaxComparisons = 4096;
    const bool lookUp = size_ * later.size_ <= kMaxComparisons;
    for (const Entry& entry : later) {
        Entry* found = nullptr;
        if (lookUp) {
            for (size_t i = 0; i < size_ && found == nullptr; ++i) {
                if (entries_[i].key == entry.key) found = &entries_[i];
            }
        }
        if (found != nullptr) {
            found->value = entry.value;
        } else {
            Add(entry.key, entry.value);
        }
    }
    frames_ += later.frames_;
}

void StoreBatch::Clear() {
    // A rare big text should not pin its buffer in a slot for the rest of the run.
    constexpr size_t kKeptTextCapacity = 64 * 1024;
    for (size_t i = 0; i < size_; ++i) {
        const auto* text = std::get_if<std::string>(&entries_[i].value);
        if (text != nullptr && text->capacity() > kKeptTextCapacity) entries_[i].value = int32_t{0};
    }
    size_ = 0;
    frames_ = 0;
}

}  // namespace kerbside
