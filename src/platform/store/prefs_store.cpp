/*
 * Serves the player's progress from a hash map in memory and sends changes to a StoreWriter a
 * frame at a time. The constructor fills the map with what StoreOpener read and creates a writer
 * only when a database was opened, so a null writer_ marks a memory-only store. Setters change the
 * map at once and queue the entry; EndFrame copies the queued values into the writer's batch,
 * submits it and passes on waiting messages. Flush and DiscardPending also wait for the writer.
 */
#include "platform/store/prefs_store.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/store/store_lock.h"
#include "platform/store/store_opener.h"
#include "platform/store/store_writer.h"

namespace kerbside {

PrefsStore::PrefsStore(StoreOptions options) : path_(std::move(options.path)), log_(std::move(options.log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    if (path_.empty()) return;

    OpenedStore opened = StoreOpener(path_, log_, options.pathGivenByPlayer).Open();
    lock_ = std::make_unique<StoreLock>(std::move(opened.lock));
    heldElsewhere_ = opened.heldElsewhere;
    refused_ = opened.refused;
    values_.reserve(opened.values.size());
    // Loaded slots keep queuedFrame 0 while frame_ starts at 1, so the first write to a loaded key
    // is queued. If a key came twice, try_emplace would keep the first value.
    for (auto& [key, value] : opened.values) values_.try_emplace(std::move(key), Slot{std::move(value)});
    if (opened.db == nullptr) {
        openProblem_ = opened.problem;
        return;
    }
    writer_ = std::make_unique<StoreWriter>(opened.db, path_, options.writerThread);
    // These values are not yet in the database just opened, so all of them are queued and waited
    // for before the constructor returns.
    if (opened.valuesUnsaved) {
        for (auto& entry : values_) Queue(entry);
        Flush();
    }
}

// EndFrame hands over the last frame before Stop, and messages are taken after Stop because no
// later call would deliver them.
PrefsStore::~PrefsStore() {
    if (!writer_) return;
    EndFrame();
    writer_->Stop();
    DeliverMessages();
}

std::string PrefsStore::DefaultPath() {
    // Relative XDG paths are to be ignored, as the base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/kerbside/progress.db";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/kerbside/progress.db";
    return {};
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Kinds are not converted: a key last set with SetFloat to 2.0 and read with GetInt(key, 7) gives
// 7, the same as a missing key.
int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<int32_t>(&it->second.value);
    return value != nullptr ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second.value);
    return value != nullptr ? *value : defaultValue;
}

std::string PrefsStore::GetText(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* value = std::get_if<std::string>(&it->second.value)) return *value;
    }
    return std::string(defaultValue);
}

std::optional<PrefValue> PrefsStore::Get(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.value;
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
    auto& entry = Find(key);
    entry.second.value = value;
    Queue(entry);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    auto& entry = Find(key);
    entry.second.value = value;
    Queue(entry);
}

void PrefsStore::SetText(std::string_view key, std::string_view value) {
    auto& entry = Find(key);
    if (auto* text = std::get_if<std::string>(&entry.second.value)) {
        text->assign(value);  // keeps the buffer
    } else {
        entry.second.value.emplace<std::string>(value);
    }
    Queue(entry);
}

void PrefsStore::EndFrame() {
    if (!queued_.empty()) {
        if (writer_) {
            StoreBatch& batch = writer_->GameBatch();
            // Values are read here, not when they were queued: a key set to 1 and then 2 in one
            // frame sits in queued_ once and goes out as 2.
            for (const Map::value_type* entry : queued_) batch.Add(entry->first, entry->second.value);
            writer_->Submit();
        }
        queued_.clear();
        ++frame_;
    }
    if (writer_ && writer_->HasMessages()) DeliverMessages();
}

void PrefsStore::Flush() {
    EndFrame();
    if (!writer_) return;
    writer_->Wait();
    DeliverMessages();
}

void PrefsStore::DiscardPending() {
    queued_.clear();
    // values_ keeps the dropped writes, so getters still return them. Without a new frame number a
    // dropped key would still count as queued, and its next write would be left out of queued_.
    ++frame_;
    if (!writer_) return;
    writer_->Wait();
    DeliverMessages();
}

uint64_t PrefsStore::CommittedBatches() const {
    return writer_ ? writer_->CommittedBatches() : 0;
}

const std::string& PrefsStore::Path() const {
    return path_;
}

bool PrefsStore::Persistent() const {
    return writer_ != nullptr;
}

bool PrefsStore::HeldElsewhere() const {
    return heldElsewhere_;
}

bool PrefsStore::Refused() const {
    return refused_;
}

std::string PrefsStore::SaveProblem() const {
    if (path_.empty()) return {};
    if (!writer_) return openProblem_.empty() ? "the progress file cannot be used" : openProblem_;
    return writer_->Problem();
}

size_t PrefsStore::Size() const {
    return values_.size();
}

// A string is built for the key only when it is missing; the new slot then holds int 0 until the
// setter overwrites it.
PrefsStore::Map::value_type& PrefsStore::Find(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.try_emplace(std::string(key)).first;
    return *it;
}

void PrefsStore::Queue(Map::value_type& entry) {
    // A memory-only store has nobody to hand writes to.
    if (!writer_ || entry.second.queuedFrame == frame_) return;
    entry.second.queuedFrame = frame_;
    queued_.push_back(&entry);
}

void PrefsStore::DeliverMessages() {
    if (!writer_) return;
    for (const std::string& line : writer_->TakeMessages()) log_(line);
}

}  // namespace kerbside
