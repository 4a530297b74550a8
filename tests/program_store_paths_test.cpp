// kerbside-sim and kerbside given a --store or --settings path they must not use: a file that is no
// store of the game, or a store another copy of the game holds. The program ends with an error
// that names the path, and the file stays as it was.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace kerbside::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void Exec(const fs::path& db, const char* sql) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(handle);
}

// Every entry under the folder, with the bytes of each file.
std::vector<std::pair<std::string, std::string>> Snapshot(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        entries.emplace_back(fs::relative(entry.path(), folder).string(),
                             entry.is_regular_file() ? ReadBytes(entry.path()) : "(not a file)");
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

class ProgramStorePaths : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kerbside-paths-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        script_ = dir_ / "buy.sim";
        WriteBytes(script_, "set text Hat2IsUnlocked Yes\nboot\nframes 1\n");
        // The files of the case go in a folder of their own, apart from the script.
        player_ = dir_ / "player";
        fs::create_directory(player_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The program's exit code, with its stdout and stderr together in `output`.
    static int Run(const std::vector<std::string>& args, std::string& output) {
        std::vector<std::string> line = {"sh", "-c", "exec \"$@\" 2>&1", "sh"};
        line.insert(line.end(), args.begin(), args.end());
        ChildProcess child(line);
        const int code = child.Wait();
        output = child.Output();
        return code;
    }

    fs::path dir_;
    fs::path script_;
    fs::path player_;
};

TEST_F(ProgramStorePaths, APathThatIsNoStoreOfTheGameEndsEitherProgramAndIsLeftAsItIs) {
    struct Case {
        const char* name;
        const char* option;
        std::function<fs::path(const fs::path& folder)> make;
    };
    const Case cases[] = {
        {"a folder given as the store", "--store",
         [](const fs::path& folder) {
             fs::create_directory(folder / "saves");
             WriteBytes(folder / "saves" / "car.png", "keep me");
             return folder / "saves";
         }},
        {"a text file given as the store", "--store",
         [](const fs::path& folder) {
             WriteBytes(folder / "notes.txt", "the player's notes\n");
             return folder / "notes.txt";
         }},
        {"another program's database given as the settings", "--settings",
         [](const fs::path& folder) {
             Exec(folder / "scores.db", "CREATE TABLE scores(name TEXT, points INTEGER)");
             return folder / "scores.db";
         }},
    };
    for (const Case& c : cases) {
        for (const bool window : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (window ? ", kerbside" : ", kerbside-sim"));
            fs::remove_all(player_);
            fs::create_directory(player_);
            const fs::path given = c.make(player_);
            const auto before = Snapshot(player_);
            std::string output;
            // The window game stops before it opens a window; kerbside-sim at the first step.
            const int code = window ? Run({KERBSIDE_GAME, c.option, given.string(), "--frames", "1"}, output)
                                    : Run({KERBSIDE_SIM, c.option, given.string(), script_.string()}, output);
            EXPECT_EQ(code, window ? 1 : 2) << output;
            EXPECT_NE(output.find(std::string(c.option) + " " + given.string() + ": "), std::string::npos)
                << output;
            EXPECT_EQ(Snapshot(player_), before);
        }
    }
}

TEST_F(ProgramStorePaths, KerbsideSimLeavesAStoreAnotherCopyHolds) {
    const fs::path store = player_ / "progress.db";
    ChildProcess first({STORE_KILL_CHILD, store.string()});
    ASSERT_TRUE(first.ReadUntil([](const std::string& out) { return out.find('\n') != std::string::npos; },
                                std::chrono::seconds(30)));
    std::string output;
    EXPECT_EQ(Run({KERBSIDE_SIM, "--store", store.string(), script_.string()}, output), 2);
    EXPECT_NE(output.find("--store " + store.string() + ": another copy of the game is using it"),
              std::string::npos)
        << output;
    ASSERT_TRUE(first.Kill());

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* hat = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key = 'Hat2IsUnlocked'", -1, &hat, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(hat), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(hat, 0), 0);
    sqlite3_finalize(hat);
    sqlite3_close(db);
}

}  // namespace
}  // namespace kerbside::testing
