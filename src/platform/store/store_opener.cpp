#include "platform/store/store_opener.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/store/sql_statement.h"
#include "platform/store/store_schema.h"

namespace kerbside {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr std::string_view kSqliteHeader("SQLite format 3\0", 16);

// Locks, exhaustion and a folder we may not write to: the file itself may well be fine, so it is
// left where it is. Anything else means its bytes are not a store we can read.
bool LeavesFileAlone(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_FULL:
        case SQLITE_READONLY:
            return true;
        default:
            return false;
    }
}

bool PathTaken(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

StoreOpener::StoreOpener(std::string path, std::function<void(const std::string&)> log)
    : path_(std::move(path)), log_(std::move(log)) {}

OpenedStore StoreOpener::Open() {
    const std::string prefix = "progress store " + path_ + ": ";
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        log_(prefix + "cannot create its folder (" + ec.message() +
             "); progress of this run stays in memory and is not saved");
        return {};
    }

    OpenedStore store;
    std::string reason;
    Outcome outcome = TryOpen(store, reason);
    if (outcome == Outcome::kOpened) return store;
    if (outcome == Outcome::kUnusable) {
        log_(prefix + "cannot be used (" + reason +
             "); the file is left as it is and progress of this run stays in memory and is not saved");
        return store;
    }

    std::string movedTo;
    std::string error;
    if (!MoveAside(movedTo, error)) {
        log_(prefix + "cannot be read as a store (" + reason + ") and could not be moved aside (" + error +
             "); progress of this run stays in memory and is not saved");
        return store;
    }
    log_(prefix + "cannot be read as a store (" + reason + "); moved it to " + movedTo +
         " (kept as it was) and started a fresh store");

    OpenedStore fresh;
    outcome = TryOpen(fresh, reason);
    if (outcome != Outcome::kOpened) {
        log_(prefix + "a fresh store could not be created (" + reason +
             "); progress of this run stays in memory and is not saved");
        return store;
    }
    if (!store.values.empty()) {
        // Values read from a file we could not write to go on into the fresh one.
        fresh.values = std::move(store.values);
        fresh.valuesUnsaved = true;
    }
    return fresh;
}

StoreOpener::Outcome StoreOpener::TryOpen(OpenedStore& store, std::string& reason) {
    std::error_code ec;
    const fs::file_status status = fs::status(path_, ec);
    if (ec && status.type() != fs::file_type::not_found) {
        reason = ec.message();
        return Outcome::kUnusable;
    }
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        reason = "it is not a regular file";
        return Outcome::kUnreadable;
    }

    // A missing or empty file is a new store. Anything else is read through a read-only
    // connection first: a read-write one may rewrite or delete the -wal/-shm files when it closes,
    // and nothing is to change before we know the file is ours.
    bool needsTable = true;
    if (existed && (fs::file_size(path_, ec) > 0 || PathTaken(path_ + "-wal"))) {
        if (!HasSqliteHeader()) {
            reason = "it is not an SQLite database";
            return Outcome::kUnreadable;
        }
        sqlite3* reader = nullptr;
        const int rc = sqlite3_open_v2(path_.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
        Outcome outcome = Outcome::kOpened;
        if (rc != SQLITE_OK) {
            reason = SqlError(reader, rc);
            outcome = LeavesFileAlone(rc) ? Outcome::kUnusable : Outcome::kUnreadable;
        } else {
            sqlite3_extended_result_codes(reader, 1);
            // Another copy of the game may hold a lock for a moment.
            sqlite3_busy_timeout(reader, 2000);
            outcome = Check(reader, needsTable, reason);
            if (outcome == Outcome::kOpened && !needsTable) outcome = Load(reader, store, reason);
        }
        sqlite3_close_v2(reader);
        if (outcome != Outcome::kOpened) return outcome;
    }

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Outcome outcome = Outcome::kOpened;
    if (rc != SQLITE_OK) {
        reason = SqlError(db, rc);
        // Without a file there is nothing to move aside: the folder itself is the trouble.
        outcome = existed ? Outcome::kUnreadable : Outcome::kUnusable;
    } else if (sqlite3_db_readonly(db, "main") == 1) {
        reason = "it can be read but not written";
        outcome = Outcome::kUnreadable;
    } else {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        outcome = Prepare(db, needsTable, reason);
    }
    if (outcome != Outcome::kOpened) {
        sqlite3_close_v2(db);
        return outcome;
    }
    store.db = db;
    return Outcome::kOpened;
}

bool StoreOpener::HasSqliteHeader() const {
    std::ifstream in(path_, std::ios::binary);
    // Unreadable bytes are SQLite's to report.
    if (!in) return true;
    char header[16] = {};
    in.read(header, sizeof header);
    return in.gcount() == sizeof header && std::string_view(header, sizeof header) == kSqliteHeader;
}

StoreOpener::Outcome StoreOpener::Check(sqlite3* db, bool& needsTable, std::string& reason) {
    const auto failed = [&](int rc) {
        reason = SqlError(db, rc);
        return LeavesFileAlone(rc) ? Outcome::kUnusable : Outcome::kUnreadable;
    };

    needsTable = false;
    SqlStatement quickCheck(db, "PRAGMA quick_check");
    if (!quickCheck.Valid()) return failed(quickCheck.Error());
    int rc = quickCheck.Step();
    if (rc != SQLITE_ROW) return failed(rc);
    if (std::string first(quickCheck.ColumnBytes(0)); first != "ok") {
        std::replace(first.begin(), first.end(), '\n', ' ');
        reason = "its integrity check failed: " + first;
        return Outcome::kUnreadable;
    }
    quickCheck.Reset();

    SqlStatement version(db, "PRAGMA user_version");
    if (!version.Valid()) return failed(version.Error());
    if ((rc = version.Step()) != SQLITE_ROW) return failed(rc);
    if (const int64_t found = version.ColumnInt(0); found > kStoreSchemaVersion) {
        reason = "it was written by a newer version of the game (format " + std::to_string(found) + ")";
        return Outcome::kUnusable;
    }

    SqlStatement columns(db, "PRAGMA table_info(prefs)");
    if (!columns.Valid()) return failed(columns.Error());
    static constexpr std::string_view kNames[] = {"key", "kind", "value"};
    int count = 0;
    bool shapeOk = true;
    while ((rc = columns.Step()) == SQLITE_ROW) {
        // Columns: cid, name, type, notnull, dflt_value, pk.
        const bool isKey = count == 0;
        shapeOk = shapeOk && count < 3 && columns.ColumnBytes(1) == kNames[count] &&
                  (columns.ColumnInt(5) != 0) == isKey;
        ++count;
    }
    if (rc != SQLITE_DONE) return failed(rc);
    if (count > 0) {
        if (!shapeOk || count != 3) {
            reason = "its prefs table has an unexpected shape";
            return Outcome::kUnreadable;
        }
        return Outcome::kOpened;
    }

    SqlStatement objects(db, "SELECT count(*) FROM sqlite_schema");
    if (!objects.Valid()) return failed(objects.Error());
    if ((rc = objects.Step()) != SQLITE_ROW) return failed(rc);
    if (objects.ColumnInt(0) != 0) {
        reason = "it is a database without a prefs table";
        return Outcome::kUnreadable;
    }
    needsTable = true;
    return Outcome::kOpened;
}

StoreOpener::Outcome StoreOpener::Load(sqlite3* db, OpenedStore& store, std::string& reason) {
    SqlStatement rows(db, "SELECT key, kind, value FROM prefs");
    int rc = rows.Valid() ? SQLITE_OK : rows.Error();
    int skipped = 0;
    while (rc == SQLITE_OK && (rc = rows.Step()) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string key(rows.ColumnBytes(0));
        const int64_t kind = rows.ColumnInt(1);
        const int type = rows.ColumnType(2);
        const int64_t number = rows.ColumnInt(2);
        if (kind == static_cast<int64_t>(StoredKind::kInt) && type == SQLITE_INTEGER &&
            number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
            store.values.emplace_back(std::move(key), static_cast<int32_t>(number));
        } else if (kind == static_cast<int64_t>(StoredKind::kFloat) && type == SQLITE_INTEGER &&
                   number >= 0 && number <= std::numeric_limits<uint32_t>::max()) {
            store.values.emplace_back(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(number)));
        } else if (kind == static_cast<int64_t>(StoredKind::kText) &&
                   (type == SQLITE_BLOB || type == SQLITE_TEXT)) {
            store.values.emplace_back(std::move(key), std::string(rows.ColumnBytes(2)));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        reason = SqlError(db, rc);
        store.values.clear();
        return LeavesFileAlone(rc) ? Outcome::kUnusable : Outcome::kUnreadable;
    }
    if (skipped > 0) {
        log_("progress store " + path_ + ": skipped " + std::to_string(skipped) +
             " entries it could not understand (they stay in the file until written again)");
    }
    return Outcome::kOpened;
}

StoreOpener::Outcome StoreOpener::Prepare(sqlite3* db, bool needsTable, std::string& reason) {
    const auto failed = [&](int rc) {
        reason = SqlError(db, rc);
        if (sqlite3_get_autocommit(db) == 0) SqlExec(db, "ROLLBACK");
        return Outcome::kUnusable;
    };

    SqlStatement journal(db, "PRAGMA journal_mode = WAL");
    if (!journal.Valid()) return failed(journal.Error());
    if (const int rc = journal.Step(); rc != SQLITE_ROW) return failed(rc);
    if (const std::string mode(journal.ColumnBytes(0)); mode != "wal") {
        // Some file systems cannot share memory between processes; the rollback journal still works.
        log_("progress store " + path_ + ": WAL journal unavailable, using journal mode " + mode);
    }
    journal.Reset();

    // NORMAL is safe with WAL against a killed process; only a power cut can lose the last commits.
    // Checkpoints are run by the writer thread, never by a commit.
    for (const char* pragma : {"PRAGMA synchronous = NORMAL", "PRAGMA wal_autocheckpoint = 0",
                               "PRAGMA journal_size_limit = 4194304"}) {
        if (const int rc = SqlExec(db, pragma); rc != SQLITE_OK) return failed(rc);
    }

    if (needsTable) {
        static_assert(kStoreSchemaVersion == 1, "update the user_version below");
        // application_id spells "Kerb", so tools can tell the file is ours.
        for (const char* sql :
             {"BEGIN IMMEDIATE",
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "value BLOB) WITHOUT ROWID",
              "PRAGMA user_version = 1", "PRAGMA application_id = 1264939618", "COMMIT"}) {
            if (const int rc = SqlExec(db, sql); rc != SQLITE_OK) return failed(rc);
        }
    }
    return Outcome::kOpened;
}

bool StoreOpener::MoveAside(std::string& movedTo, std::string& error) {
    const std::string base = path_ + ".unreadable-" + TimeStamp();
    const auto taken = [](const std::string& name) {
        if (PathTaken(name)) return true;
        for (const char* suffix : kCompanionSuffixes) {
            if (PathTaken(name + suffix)) return true;
        }
        return false;
    };
    movedTo = base;
    for (int n = 1; taken(movedTo); ++n) {
        if (n > 10000) {
            error = "no free name next to it";
            return false;
        }
        movedTo = base + "-" + std::to_string(n);
    }

    std::error_code ec;
    fs::rename(path_, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A stale WAL left at the old name would be replayed into the fresh store, so it goes too.
    for (const char* suffix : kCompanionSuffixes) {
        if (!PathTaken(path_ + suffix)) continue;
        fs::rename(path_ + suffix, movedTo + suffix, ec);
        if (ec) {
            error = "moved the file to " + movedTo + " but not its " + suffix + " file: " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace kerbside
