#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/prefs_store.h"
#include "platform/store/store_lock.h"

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
    // Why the store runs in memory only, in plain words (db is null); empty when it opened.
    std::string problem;
    // Kept for the store's life, so that no other copy of the game writes the file meanwhile.
    StoreLock lock;
    // Another copy of the game holds the store: its values were read, nothing is written.
    bool heldElsewhere = false;
    // The player's path is not a store of ours: left as it is, nothing read (problem says why).
    bool refused = false;
};

// Opens the store file, checks it and loads its values. A file that cannot be read as a store is
// moved aside (kept, never deleted) and a fresh store starts in its place; a -wal file that SQLite
// cannot use with a good store is moved aside alone. When nothing can be written there (a folder
// we may not write to), the values of the file are read and the store runs on them in memory only.
// At a path the player gave, only a damaged store is moved aside: anything else is refused, and a
// store that can be read but not written runs in memory. Nothing is written before the store's
// lock is taken; when another copy of the game holds it, the store runs in memory on the values
// read. Each of these ends says so in the log.
class StoreOpener {
public:
    StoreOpener(std::string path, std::function<void(const std::string&)> log, bool pathGivenByPlayer);

    OpenedStore Open();

private:
    enum class Outcome {
        kOpened,
        // The file is not a store we can read (a folder, not a database, another program's
        // database, no permission to read it): move it aside and start afresh.
        kUnreadable,
        // A database whose pages are damaged: move it aside and start afresh.
        kDamaged,
        // The file can be read but not written: move it aside and carry its values into a fresh store.
        kNotWritable,
        // The file may be fine but cannot be used now (locked, disk full, from a newer game, a
        // folder we may not write to): leave it alone and run in memory.
        kUnusable,
        // SQLite cannot create or open the -wal/-shm files a reader needs beside the file; read
        // the file as it stands instead.
        kNoCompanions,
        // Another copy of the game holds the store's lock: leave it alone and run in memory.
        kHeldElsewhere,
    };

    static Outcome Classify(int rc);
    OpenedStore OpenFile();
    Outcome TryOpen(OpenedStore& store, std::string& reason);
    // Reads through a read-only connection; asItStands reads without locks and without -wal/-shm
    // files of its own, for a folder in which SQLite cannot create them.
    Outcome Read(OpenedStore& store, bool& needsTable, std::string& reason, bool asItStands);
    bool HasSqliteHeader() const;
    // Why the -wal file beside the store cannot be used with it: SQLite would skip it and write
    // over it, or lay another database's pages over the store. Empty when there is none or it fits.
    std::string WalProblem() const;
    Outcome Check(sqlite3* db, bool& needsTable, std::string& reason);
    Outcome Load(sqlite3* db, OpenedStore& store, std::string& reason);
    Outcome Prepare(sqlite3* db, bool needsTable, std::string& reason);
    // Takes the store's lock before the first write; false when another copy of the game holds it.
    bool MayWrite();
    // Keeps a player's words for a failed SQLite call, for the problem of a store left in memory.
    void NoteFailure(sqlite3* db, int rc);
    // Renames a file (and, for the store itself, its -wal/-shm companions) to a free
    // FILE.unreadable-TIME[-n] name.
    bool MoveAside(const std::string& file, bool withCompanions, std::string& movedTo, std::string& error);
    // The line for a run whose progress cannot be saved at the path.
    void LogMemoryOnly(const std::string& what, OpenedStore& store);
    OpenedStore HeldElsewhere(OpenedStore& store);
    OpenedStore Refuse(const std::string& reason);

    std::string path_;
    std::function<void(const std::string&)> log_;
    const bool pathGivenByPlayer_;
    StoreLock lock_;
    bool lockTried_ = false;
    bool heldElsewhere_ = false;
    // Why the file is not a store of ours, in a player's words, for a refusal.
    std::string notOurs_;
    // What the last failed SQLite call means for the player, when it says something.
    std::string failureWords_;
};

}  // namespace kerbside
