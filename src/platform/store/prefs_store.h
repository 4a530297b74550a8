#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace kerbside {

// A stored value keeps its kind: 32-bit int, 32-bit float (exact bits) or text (any bytes).
using PrefValue = std::variant<int32_t, float, std::string>;

struct StoreOptions {
    // Database file; empty keeps everything in memory (unit tests).
    std::string path;
    // Diagnostic lines (a store moved aside, a failed commit). Called on the game thread only, from
    // the constructor, EndFrame, Flush, DiscardPending and the destructor; stderr when empty.
    std::function<void(const std::string&)> log;
    // Commits on a writer thread; without one (a build with no threads) they run in EndFrame.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    bool writerThread = false;
#else
    bool writerThread = true;
#endif
    // The player named the path (--store, --settings). There only a file that is plainly a damaged
    // store of ours is moved aside; anything else (a folder, a device, a text file, another
    // program's database) is refused: left as it is, and Refused() says so. Off for the game's own
    // data folder, where a file that is not a store can only be a damaged one of ours.
    bool pathGivenByPlayer = false;
};

class StoreLock;
class StoreWriter;

// The persistent key-value store of the player's progress.
//
// One copy of the game writes a store at a time: the store holds a lock on its path while it
// lives, and a store whose path another copy holds runs in memory on the values read from the
// file (HeldElsewhere()).
//
// Reads and writes touch memory only; writes are also queued, and EndFrame() hands the frame's
// writes to a writer thread that commits them in one SQLite transaction (WAL journal, checkpoints
// on that thread too). The game thread therefore never waits on the disk, except in Flush().
class PrefsStore {
public:
    explicit PrefsStore(StoreOptions options = {});
    ~PrefsStore();  // flushes
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // $XDG_DATA_HOME/kerbside/progress.db, or ~/.local/share/kerbside/progress.db; empty (memory only)
    // when neither variable is set.
    static std::string DefaultPath();

    bool HasKey(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetText(std::string_view key, std::string_view defaultValue = {}) const;
    // The value of any kind, or nothing when the key is missing.
    std::optional<PrefValue> Get(std::string_view key) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetText(std::string_view key, std::string_view value);

    // End of frame: hand this frame's writes to the writer as one transaction. Never blocks on disk.
    void EndFrame();
    // EndFrame, then wait until every handed-over write is committed (quit, scene load).
    void Flush();
    // Drop writes made since the last EndFrame and wait for the writer (an abrupt end of the game).
    void DiscardPending();

    // Number of EndFrame batches whose transaction has committed (for crash tests). A frame without
    // writes hands nothing over and is not counted; a memory-only store stays at 0.
    uint64_t CommittedBatches() const;
    const std::string& Path() const;
    // False when the store lives in memory only (no path, or the file could not be used).
    bool Persistent() const;
    // Another copy of the game holds the store: this one read its values and writes nothing.
    bool HeldElsewhere() const;
    // The path was given by the player and is not a store of the game (SaveProblem() says what it
    // is): it was left as it is, nothing was read, and the store runs empty in memory.
    bool Refused() const;
    // Why progress cannot be saved now, in plain words a player reads ("the disk is full"); empty
    // while saving works, and for a store that lives in memory on purpose (no path).
    std::string SaveProblem() const;
    size_t Size() const;

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Slot {
        PrefValue value;
        // The frame in which the key was last queued, so a key written twice is queued once.
        uint64_t queuedFrame = 0;
    };
    using Map = std::unordered_map<std::string, Slot, StringHash, std::equal_to<>>;

    Map::value_type& Find(std::string_view key);
    void Queue(Map::value_type& entry);
    void DeliverMessages();

    // Declared first so it is let go last, once the writer has closed the file.
    std::unique_ptr<StoreLock> lock_;
    Map values_;
    // Entries written since the last EndFrame (map nodes do not move, so pointers stay valid).
    std::vector<Map::value_type*> queued_;
    uint64_t frame_ = 1;
    std::unique_ptr<StoreWriter> writer_;
    std::string path_;
    std::function<void(const std::string&)> log_;
    // Set when opening left the store in memory only.
    std::string openProblem_;
    bool heldElsewhere_ = false;
    bool refused_ = false;
};

}  // namespace kerbside
