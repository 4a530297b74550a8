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

void StoreBatch::Append(const StoreBatch& other) {
    for (const Entry& entry : other) Add(entry.key, entry.value);
    frames_ += other.frames_;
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
