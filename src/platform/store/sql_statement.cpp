/*
 * Wraps SQLite's prepared statements so that each is finalized once, and turns result codes into
 * text. A caller prepares, checks Valid(), binds parameters (counted from 1), steps, reads columns
 * (counted from 0) and resets before binding again. SqlExec runs a single statement without
 * parameters, while SqlError and SaveProblemWords word a failure for the log and for the player.
 */
#include "platform/store/sql_statement.h"

#include <sqlite3.h>

#include <cerrno>
#include <utility>

namespace kerbside {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) {
    // Only the first statement in the text is compiled. Text without a statement, such as a lone
    // comment, gives SQLITE_OK and a null stmt_, so Valid() is false while Error() is 0.
    error_ = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &stmt_, nullptr);
    if (error_ != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(stmt_);
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), error_(other.error_) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        error_ = other.error_;
    }
    return *this;
}

void SqlStatement::BindInt(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}

void SqlStatement::BindText(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
    sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqlStatement::BindBlob(int index, std::string_view value) {
    // A zero-length blob must still be a blob, not NULL, so never pass a null pointer.
    sqlite3_bind_blob64(stmt_, index, value.empty() ? "" : value.data(), value.size(), SQLITE_TRANSIENT);
}

int SqlStatement::Step() {
    return sqlite3_step(stmt_);
}

bool SqlStatement::Run() {
    if (stmt_ == nullptr) return false;
    int rc;
    do {
        rc = Step();
    } while (rc == SQLITE_ROW);
    // Resets after a failure as well, so the statement can be bound and run again; rc already
    // holds the result.
    Reset();
    return rc == SQLITE_DONE;
}

void SqlStatement::Reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset alone keeps the old bindings; clearing makes a parameter left unbound next
    // time NULL.
    sqlite3_clear_bindings(stmt_);
}

int SqlStatement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

int64_t SqlStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string_view SqlStatement::ColumnBytes(int column) const {
    // Ask for the blob first, then the size, so no text conversion sneaks in between.
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    if (data == nullptr || size <= 0) return {};
    return {static_cast<const char*>(data), static_cast<size_t>(size)};
}

int SqlExec(sqlite3* db, std::string_view sql) {
    SqlStatement statement(db, sql);
    if (!statement.Valid()) return statement.Error();
    int rc;
    do {
        rc = statement.Step();
    } while (rc == SQLITE_ROW);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string SqlError(sqlite3* db, int code) {
    // sqlite3_errmsg describes the connection's latest call, so ask before using db again.
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    text += " (code " + std::to_string(code) + ")";
    return text;
}

std::string SaveProblemWords(int code, int systemErrno) {
    // Running out of room shows as SQLITE_FULL, or as an I/O error when the -shm file cannot grow;
    // SQLite keeps the errno of I/O errors and failed opens only.
    const int primary = code & 0xff;
    // The low byte of an extended code is the primary one: SQLITE_IOERR_SHMSIZE is 4874, and 4874
    // & 0xff is 10, SQLITE_IOERR. For other codes systemErrno may be left from an earlier call, so
    // it is ignored.
    const bool errnoKept = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
    if (primary == SQLITE_FULL || (errnoKept && (systemErrno == ENOSPC || systemErrno == EDQUOT)))
        return "the disk is full";
    switch (primary) {
        case SQLITE_READONLY: return "the progress file is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program is using the progress file";
        default: return {};
    }
}

}  // namespace kerbside
