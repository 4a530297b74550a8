#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/prefs_store.h"

struct sqlite3;

namespace kerbside {

// What opening a store gives: the connection (null when only memory can be used) and the values
// it holds.
struct OpenedStore {
    sqlite3* db = nullptr;
    std::vector<std::pair<std::string, PrefValue>> values;
    // The values were read from a file that was then moved aside; they still have to be written
    // into the fresh store.
    bool valuesUnsaved = false;
};

// Opens the store file, checks it and loads its values. A file that cannot be read as a store is
// moved aside (kept, never deleted) and a fresh store starts in its place; when even that is
// impossible the store runs in memory only. Each of these ends says so in the log.
class StoreOpener {
public:
    StoreOpener(std::string path, std::function<void(const std::string&)> log);

    OpenedStore Open();

private:
    enum class Outcome {
        kOpened,
        // The file is not a store we can read: move it aside and start afresh.
        kUnreadable,
        // The file may be fine but cannot be used now (locked, disk full, from a newer game): leave
        // it alone and run in memory.
        kUnusable,
    };

    Outcome TryOpen(OpenedStore& store, std::string& reason);
    bool HasSqliteHeader() const;
    Outcome Check(sqlite3* db, bool& needsTable, std::string& reason);
    Outcome Load(sqlite3* db, OpenedStore& store, std::string& reason);
    Outcome Prepare(sqlite3* db, bool needsTable, std::string& reason);
    // Renames the file (and its -wal/-shm companions) to a free PATH.unreadable-TIME[-n] name.
    bool MoveAside(std::string& movedTo, std::string& error);

    std::string path_;
    std::function<void(const std::string&)> log_;
};

}  // namespace kerbside
