// Writes the store fuzzer's seeds into a folder: real stores written by PrefsStore, whole, cut
// short, and with the -wal file of a store that is still open (the bytes after the marker), and
// that store changed the ways a file on a device can differ from ours: from a newer game, with
// entries we cannot read, with a table of another shape, another program's database.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/store/prefs_store.h"

namespace fs = std::filesystem;
using kerbside::PrefsStore;
using kerbside::StoreOptions;

namespace {

constexpr std::string_view kWalMarker = "\n--- kerbside -wal ---\n";

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    std::printf("%s: %zu bytes\n", file.c_str(), bytes.size());
}

void Progress(PrefsStore& store) {
    store.SetInt("TotalCurrency", 2350);
    store.SetInt("Sound", 1);
    store.SetFloat("Fuel", 0.625f);
    store.SetText("CarColorValue", "FF8000FF");
    store.SetInt("CarColorApplied", 1);
    store.SetInt("OffroadMissionNo", 2);
}

// A copy of the store changed by SQL, in rollback-journal mode so the file holds it all.
std::string Changed(const std::string& store, const fs::path& work, const char* sql) {
    const fs::path copy = work / "changed.db";
    fs::remove(copy);
    std::ofstream(copy, std::ios::binary).write(store.data(), std::streamsize(store.size()));
    sqlite3* db = nullptr;
    sqlite3_open(copy.c_str(), &db);
    char* error = nullptr;
    const std::string all = std::string("PRAGMA journal_mode = DELETE; ") + sql;
    if (sqlite3_exec(db, all.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return Read(copy);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path work = fs::temp_directory_path() / "kerbside-store-seeds";
    fs::remove_all(work);
    fs::create_directories(work);
    fs::create_directories(out);
    const fs::path db = work / "progress.db";

    std::string good;
    {
        PrefsStore store(StoreOptions{db.string(), {}});
        Progress(store);
    }
    good = Read(db);
    Write(out / "good_store", good);
    Write(out / "truncated_store", good.substr(0, good.size() / 2 + 100));
    Write(out / "newer_game_store", Changed(good, work, "PRAGMA user_version = 2;"));
    Write(out / "unreadable_entries",
          Changed(good, work,
                  "INSERT INTO prefs VALUES('Big', 0, 4294967296), ('Half', 1, 0.5), ('Lost', 2, NULL), "
                  "('Odd', 7, 1);"));
    Write(out / "other_table_shape",
          Changed(good, work, "DROP TABLE prefs; CREATE TABLE prefs(key TEXT, value BLOB);"));
    Write(out / "other_database",
          Changed(good, work,
                  "DROP TABLE prefs; CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('hi');"));

    // A later frame's writes still in the -wal, as a killed game leaves them.
    {
        PrefsStore store(StoreOptions{db.string(), {}});
        store.SetInt("TotalCurrency", 2250);
        store.SetInt("GiftPackMissionNo", 3);
        store.Flush();
        const std::string wal = Read(db.string() + "-wal");
        Write(out / "store_with_wal", Read(db) + std::string(kWalMarker) + wal);
        // The same -wal beside a store that is not the one it belongs to.
        Write(out / "empty_file_with_wal", std::string(kWalMarker) + wal);
    }
    fs::remove_all(work);
    return 0;
}
