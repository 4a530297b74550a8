#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kerbside {

// One prepared statement of the store's connection; finalized when it goes away.
// Data is only ever bound, never spliced into the SQL text.
class SqlStatement {
public:
    SqlStatement() = default;
    // On failure the statement stays empty and Error() holds SQLite's code.
    SqlStatement(sqlite3* db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool Valid() const { return stmt_ != nullptr; }
    int Error() const { return error_; }

    void BindInt(int index, int64_t value);
    void BindText(int index, std::string_view value);
    void BindBlob(int index, std::string_view value);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Steps to the end and resets; true when it ran through without error.
    bool Run();
    void Reset();

    int ColumnType(int column) const;
    int64_t ColumnInt(int column) const;
    // Text or blob bytes of a column, valid until the next Step or Reset.
    std::string_view ColumnBytes(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int error_ = 0;
};

// Runs a statement without parameters to its end; returns SQLite's result code.
int SqlExec(sqlite3* db, std::string_view sql);
// A short text for a failed call on the connection: the message and the extended code.
std::string SqlError(sqlite3* db, int code);
// What a failed call means for saving, in a player's words ("the disk is full"), from SQLite's code
// and the errno of the system call that failed (sqlite3_system_errno); empty when neither says
// anything a player could act on.
std::string SaveProblemWords(int code, int systemErrno);

}  // namespace kerbside
