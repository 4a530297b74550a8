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
constexpr uint32_t kWalMagic = 0x377f0682;  // the low bit says the byte order of its checksums

bool PathTaken(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Up to size bytes from the start of a file; empty when it cannot be read.
std::string ReadPrefix(const std::string& path, size_t size) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

uint32_t BigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

uint32_t LittleEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A file: URI that reads the file without locks and without -wal/-shm files of its own.
std::string AsItStandsUri(const std::string& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    const std::string full = ec ? path : absolute.string();
    std::string uri = full.starts_with('/') ? "file://" : "file:";
    for (const char c : full) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += {'%', kHex[byte >> 4], kHex[byte & 0xf]};
        }
    }
    return uri + "?immutable=1";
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

StoreOpener::StoreOpener(std::string path, std::function<void(const std::string&)> log, bool pathGivenByPlayer)
    : path_(std::move(path)), log_(std::move(log)), pathGivenByPlayer_(pathGivenByPlayer) {}

OpenedStore StoreOpener::Open() {
    OpenedStore store = OpenFile();
    if (!store.refused) store.lock = std::move(lock_);
    return store;
}

OpenedStore StoreOpener::OpenFile() {
    const std::string prefix = "progress store " + path_ + ": ";
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        OpenedStore none;
        LogMemoryOnly("cannot create its folder (" + ec.message() + ")", none);
        return none;
    }

    OpenedStore store;
    std::string reason;
    Outcome outcome = TryOpen(store, reason);
    if (outcome == Outcome::kOpened) return store;
    if (outcome == Outcome::kHeldElsewhere) return HeldElsewhere(store);
    if (outcome == Outcome::kUnusable) {
        LogMemoryOnly(
            "cannot be used (" + reason + ")" + (PathTaken(path_) ? "; the file is left as it is" : ""),
            store);
        return store;
    }
    if (pathGivenByPlayer_ && outcome == Outcome::kUnreadable) return Refuse(reason);
    if (pathGivenByPlayer_ && outcome == Outcome::kNotWritable) {
        // The player's own file: made read-only on purpose, perhaps.
        failureWords_ = "the progress file is read-only";
        LogMemoryOnly("can be read but not written (" + reason + "); the file is left as it is", store);
        return store;
    }

    const std::string what =
        (outcome == Outcome::kNotWritable ? "can be read but not written (" : "cannot be read as a store (") +
        reason + ")";
    if (!MayWrite()) return HeldElsewhere(store);
    std::string movedTo;
    std::string error;
    if (!MoveAside(path_, true, movedTo, error)) {
        LogMemoryOnly(what + " and could not be moved aside (" + error + ")", store);
        return store;
    }
    log_(prefix + what + "; moved it to " + movedTo + " (kept as it was) and started a fresh store" +
         (store.values.empty() ? "" : " with its values"));

    OpenedStore fresh;
    outcome = TryOpen(fresh, reason);
    if (outcome != Outcome::kOpened) {
        LogMemoryOnly("a fresh store could not be created (" + reason + ")", store);
        return store;
    }
    if (!store.values.empty()) {
        // Values read from a file we could not write to go on into the fresh one.
        fresh.values = std::move(store.values);
        fresh.valuesUnsaved = true;
    }
    return fresh;
}

StoreOpener::Outcome StoreOpener::Classify(int rc) {
    switch (rc) {
        // A reader of a WAL store needs -wal and -shm files beside it, which a folder we may not
        // write to refuses; the file itself may well be fine.
        case SQLITE_READONLY_DIRECTORY:
        case SQLITE_READONLY_CANTINIT:
        case SQLITE_READONLY_CANTLOCK:
        case SQLITE_READONLY_RECOVERY:
            return Outcome::kNoCompanions;
        default:
            break;
    }
    switch (rc) {
        // The -shm file cannot be made or grown: a full disk, most often.
        case SQLITE_IOERR_SHMOPEN:
        case SQLITE_IOERR_SHMSIZE:
        case SQLITE_IOERR_SHMMAP:
            return Outcome::kNoCompanions;
        default:
            break;
    }
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
            return Outcome::kNoCompanions;
        // Its bytes are a database, but a damaged one.
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Outcome::kDamaged;
        // Locks, exhaustion and a file we may not write to: the file is left where it is.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_FULL:
        case SQLITE_READONLY:
            return Outcome::kUnusable;
        // Anything else means its bytes are not a store we can read.
        default:
            return Outcome::kUnreadable;
    }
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
        const bool folder = fs::is_directory(status);
        reason = folder ? "it is a folder" : "it is not a regular file";
        notOurs_ = folder ? "it is a folder, not a progress file" : "it is not a file (a device or a pipe)";
        return Outcome::kUnreadable;
    }

    // A missing or empty file is a new store. Anything else is read through a read-only
    // connection first: a read-write one may rewrite or delete the -wal/-shm files when it closes,
    // and nothing is to change before we know the file is ours.
    bool needsTable = true;
    if (const uintmax_t size = existed ? fs::file_size(path_, ec) : 0;
        existed && (size > 0 || PathTaken(path_ + "-wal"))) {
        if (!HasSqliteHeader()) {
            reason = "it is not an SQLite database";
            notOurs_ = "it is not a progress file";
            // An empty file beside a -wal is a store whose making was cut short.
            return size == 0 ? Outcome::kDamaged : Outcome::kUnreadable;
        }
        if (const std::string problem = WalProblem(); !problem.empty()) {
            if (pathGivenByPlayer_) {
                // Only the -wal of a store of ours is moved aside: see the file as it stands first.
                std::string asItStands;
                if (Read(store, needsTable, asItStands, true) == Outcome::kUnreadable) {
                    reason = asItStands;
                    return Outcome::kUnreadable;
                }
            }
            if (!MayWrite()) {
                // Its -wal is the other copy's to judge; read the file as it stands.
                std::string ignored;
                Read(store, needsTable, ignored, true);
                return Outcome::kHeldElsewhere;
            }
            std::string movedTo;
            std::string error;
            if (!MoveAside(path_ + "-wal", false, movedTo, error)) {
                // A writing connection would overwrite it: read the file as it stands, leave both be.
                reason =
                    "its -wal file cannot be used, " + problem + ", and could not be moved aside: " + error;
                std::string ignored;
                Read(store, needsTable, ignored, true);
                return Outcome::kUnusable;
            }
            log_("progress store " + path_ + ": its -wal file cannot be used (" + problem +
                 "); moved it to " + movedTo + " (kept as it was) and opened the store without it");
        }
        Outcome outcome = Read(store, needsTable, reason, false);
        if (outcome == Outcome::kNoCompanions) {
            std::string asItStands;
            outcome = Read(store, needsTable, asItStands, true);
            if (outcome == Outcome::kOpened) {
                reason = "its folder or its -wal/-shm files cannot be written: " + reason;
                return Outcome::kUnusable;
            }
            // Not even the file itself opens (no read permission, say).
            if (outcome == Outcome::kNoCompanions) {
                outcome = Outcome::kUnreadable;
                notOurs_ = "it cannot be read";
            } else {
                reason = asItStands;
            }
        }
        if (outcome != Outcome::kOpened) return outcome;
    }

    if (!MayWrite()) return Outcome::kHeldElsewhere;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Outcome outcome = Outcome::kOpened;
    if (rc != SQLITE_OK) {
        reason = SqlError(db, rc);
        NoteFailure(db, rc);
        // Without a file there is nothing to move aside: the folder itself is the trouble.
        outcome = existed ? Outcome::kNotWritable : Outcome::kUnusable;
    } else if (sqlite3_db_readonly(db, "main") == 1) {
        reason = "SQLite opens it read-only";
        outcome = Outcome::kNotWritable;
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

StoreOpener::Outcome StoreOpener::Read(OpenedStore& store, bool& needsTable, std::string& reason,
                                       bool asItStands) {
    store.values.clear();
    const std::string name = asItStands ? AsItStandsUri(path_) : path_;
    sqlite3* reader = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &reader,
                                   SQLITE_OPEN_READONLY | (asItStands ? SQLITE_OPEN_URI : 0), nullptr);
    Outcome outcome = Outcome::kOpened;
    if (rc != SQLITE_OK) {
        reason = SqlError(reader, rc);
        NoteFailure(reader, rc);
        outcome = Classify(rc);
    } else {
        sqlite3_extended_result_codes(reader, 1);
        // Another copy of the game may hold a lock for a moment.
        sqlite3_busy_timeout(reader, 2000);
        outcome = Check(reader, needsTable, reason);
        if (outcome == Outcome::kOpened && !needsTable) outcome = Load(reader, store, reason);
    }
    sqlite3_close_v2(reader);
    return outcome;
}

bool StoreOpener::HasSqliteHeader() const {
    // Unreadable bytes are SQLite's to report.
    if (!std::ifstream(path_, std::ios::binary)) return true;
    return ReadPrefix(path_, kSqliteHeader.size()) == kSqliteHeader;
}

std::string StoreOpener::WalProblem() const {
    const std::string wal = path_ + "-wal";
    std::error_code ec;
    const fs::file_status status = fs::status(wal, ec);
    if (!fs::exists(status)) return {};
    if (!fs::is_regular_file(status)) return "it is not a regular file";
    if (fs::file_size(wal, ec) == 0 || ec) return {};
    if (!std::ifstream(wal, std::ios::binary)) return "it cannot be read";

    // The WAL header SQLite checks before it uses any frame: magic, page size and a checksum of the
    // first 24 bytes (two running sums of 32-bit words, in the byte order the magic names).
    const std::string header = ReadPrefix(wal, 32);
    if (header.size() < 32) return "it is too short for a WAL file";
    const uint32_t magic = BigEndian32(header, 0);
    if ((magic & ~1u) != kWalMagic) return "it is not a WAL file";
    const uint32_t pageSize = BigEndian32(header, 8);
    uint32_t first = 0;
    uint32_t second = 0;
    for (size_t at = 0; at < 24; at += 8) {
        const bool big = (magic & 1u) != 0;
        first += (big ? BigEndian32(header, at) : LittleEndian32(header, at)) + second;
        second += (big ? BigEndian32(header, at + 4) : LittleEndian32(header, at + 4)) + first;
    }
    if (pageSize < 512 || pageSize > 65536 || !std::has_single_bit(pageSize) ||
        first != BigEndian32(header, 24) || second != BigEndian32(header, 28)) {
        return "its header is damaged";
    }

    // A store never changes its page size, so a WAL of another size belongs to another database;
    // SQLite would lay its pages over the store's.
    const std::string store = ReadPrefix(path_, 18);
    if (store.size() < 18) return {};
    uint32_t storePageSize =
        static_cast<unsigned char>(store[16]) << 8 | static_cast<unsigned char>(store[17]);
    if (storePageSize == 1) storePageSize = 65536;
    if (storePageSize != pageSize) {
        return "it belongs to a database of " + std::to_string(pageSize) + "-byte pages, the store has " +
               std::to_string(storePageSize) + "-byte pages";
    }
    return {};
}

StoreOpener::Outcome StoreOpener::Check(sqlite3* db, bool& needsTable, std::string& reason) {
    const auto failed = [&](int rc) {
        reason = SqlError(db, rc);
        NoteFailure(db, rc);
        const Outcome outcome = Classify(rc);
        if (outcome == Outcome::kUnreadable) notOurs_ = "it cannot be read as a progress file";
        return outcome;
    };

    needsTable = false;
    SqlStatement quickCheck(db, "PRAGMA quick_check");
    if (!quickCheck.Valid()) return failed(quickCheck.Error());
    int rc = quickCheck.Step();
    if (rc != SQLITE_ROW) return failed(rc);
    if (std::string first(quickCheck.ColumnBytes(0)); first != "ok") {
        std::replace(first.begin(), first.end(), '\n', ' ');
        reason = "its integrity check failed: " + first;
        return Outcome::kDamaged;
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
            notOurs_ = "it is another program's database";
            return Outcome::kUnreadable;
        }
        return Outcome::kOpened;
    }

    SqlStatement objects(db, "SELECT count(*) FROM sqlite_schema");
    if (!objects.Valid()) return failed(objects.Error());
    if ((rc = objects.Step()) != SQLITE_ROW) return failed(rc);
    if (objects.ColumnInt(0) != 0) {
        reason = "it is a database without a prefs table";
        notOurs_ = "it is another program's database";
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
        NoteFailure(db, rc);
        store.values.clear();
        return Classify(rc);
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
        NoteFailure(db, rc);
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
    for (const char* pragma : {"PRAGMA synchronous = NORMAL", "PRAGMA wal_autocheckpoint = 0"}) {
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
        // The new table's pages go into the file now, so that a checkpoint on a nearly full disk
        // later only overwrites pages the file has, and needs no room the disk may lack. A store
        // that cannot be checkpointed yet still works.
        SqlExec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    }
    return Outcome::kOpened;
}

bool StoreOpener::MoveAside(const std::string& file, bool withCompanions, std::string& movedTo,
                            std::string& error) {
    const std::string base = file + ".unreadable-" + TimeStamp();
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
    fs::rename(file, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (!withCompanions) return true;
    // A stale WAL left at the old name would be replayed into the fresh store, so it goes too.
    for (const char* suffix : kCompanionSuffixes) {
        if (!PathTaken(file + suffix)) continue;
        fs::rename(file + suffix, movedTo + suffix, ec);
        if (ec) {
            error = "moved the file to " + movedTo + " but not its " + suffix + " file: " + ec.message();
            return false;
        }
    }
    return true;
}

bool StoreOpener::MayWrite() {
    if (!lockTried_) {
        lockTried_ = true;
        std::string error;
        const StoreLock::Result result = lock_.Take(path_, error);
        heldElsewhere_ = result == StoreLock::Result::kHeldElsewhere;
        if (result == StoreLock::Result::kUnavailable) {
            log_("progress store " + path_ + ": " + error + "; another copy of the game could write it too");
        }
    }
    return !heldElsewhere_;
}

void StoreOpener::NoteFailure(sqlite3* db, int rc) {
    if (std::string words = SaveProblemWords(rc, sqlite3_system_errno(db)); !words.empty())
        failureWords_ = std::move(words);
}

OpenedStore StoreOpener::HeldElsewhere(OpenedStore& store) {
    store.heldElsewhere = true;
    failureWords_ = "another copy of the game is using it";
    LogMemoryOnly("is in use by another copy of the game; the file is left to it", store);
    return std::move(store);
}

OpenedStore StoreOpener::Refuse(const std::string& reason) {
    OpenedStore refused;
    refused.refused = true;
    refused.problem = notOurs_.empty() ? "it is not a progress file of the game" : notOurs_;
    log_("progress store " + path_ + ": " + reason +
         ", not a store of the game; it is left as it is and nothing is read from it or saved there");
    return refused;
}

void StoreOpener::LogMemoryOnly(const std::string& what, OpenedStore& store) {
    store.problem = failureWords_.empty() ? "the progress file cannot be used" : failureWords_;
    std::string line = "progress store " + path_ + ": " + what +
                       "; progress cannot be saved there, this run keeps it in memory";
    if (!store.values.empty()) {
        line += ", starting from the " + std::to_string(store.values.size()) + " values read from the file";
    }
    log_(line);
}

}  // namespace kerbside
