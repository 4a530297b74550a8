/*
 * Tests PrefsStore by opening it on files in a throwaway folder and then looking at those files
 * from outside. PrefsStoreTest supplies the folder, the store's options and a collected log; RawDb
 * reads the file through a second SQLite connection, and Snapshot compares whole folders. A
 * typical case prepares files, lets a store go out of scope so that it saves and lets go of the
 * path, then opens the path again. Kill and second-copy cases use a child process, and small-disk
 * cases run again in a process with its own mount.
 */
#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/prefs_store.h"
#include "support/child_process.h"

namespace kerbside {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A file that cannot be opened reads as an empty string and not as an error, so a test that
// compares bytes has to know that the file was there.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The old content is cut off first, so a short text leaves no tail of a longer one. A bare literal
// passed as the view ends at its first NUL, so bytes with NULs must come as a std::string.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file under a path (or the file itself, under ""), with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& path) {
    // The map stays empty for a missing path, and also for a device or a pipe, which are neither
    // regular files nor folders. A caller that must notice such an entry changing has to look at
    // its type as well.
    std::map<std::string, std::string> files;
    if (fs::is_regular_file(path)) {
        files[""] = ReadBytes(path);
    } else if (fs::is_directory(path)) {
        // Names are taken relative to the path, so a folder gives the same snapshot after it has
        // been renamed. A folder without files leaves no trace in the map.
        for (const auto& entry : fs::recursive_directory_iterator(path)) {
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), path).string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

// A plain SQLite connection, to see the file as any other program would.
class RawDb {
public:
    // EXPECT is used because a constructor cannot contain the return that ASSERT needs. A missing
    // file is created, which the cases that build another program's database rely on.
    explicit RawDb(const fs::path& path) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
    }
    // The last connection to a database in WAL mode copies the -wal into the file and deletes it
    // on closing, so a helper that needs the -wal must take it while its RawDb is alive.
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // All rows, every column as text (integers in decimal); parameters are bound as text.
    std::vector<std::vector<std::string>> Query(const std::string& sql,
                                                const std::vector<std::string>& params = {}) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* stmt = nullptr;
        const int prepared = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
        EXPECT_EQ(prepared, SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
        // A bad statement fails the expectation above but gives an empty result instead of
        // stopping the test, so callers must check the rows before indexing into them.
        if (prepared != SQLITE_OK) return rows;
        for (size_t i = 0; i < params.size(); ++i) {
            // SQL parameters are numbered from 1, the vector from 0. The length of -1 makes SQLite
            // stop at the first NUL, so a key containing one would be looked up cut short.
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // Asking for a blob turns an integer into its decimal digits, and the byte count
                // is right only when asked for after that conversion. SQL NULL and a value of
                // length zero both give a null pointer, hence the empty string for either.
                const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, c));
                row.emplace_back(data != nullptr ? std::string(data, sqlite3_column_bytes(stmt, c)) : "");
            }
        }
        // The loop ends on anything that is not a row. SQLITE_DONE alone means the rows are
        // complete; a busy or damaged database would end it too.
        EXPECT_EQ(rc, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        return rows;
    }

    // Runs several statements separated by semicolons, where Query prepares just the first. The
    // cases that create and fill a table in one call depend on this.
    void Exec(const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    // The stored value of a key as text, or nothing.
    std::optional<std::string> Value(const std::string& key) {
        // An absent key and an empty value stay apart here: no row gives nullopt, a row whose
        // value has no bytes gives an empty string.
        const auto rows = Query("SELECT value FROM prefs WHERE key = ?1", {key});
        if (rows.empty()) return std::nullopt;
        return rows[0][0];
    }

private:
    sqlite3* db_ = nullptr;
};

// The store has one setter for each kind, so the variant is unpacked at run time and each
// alternative picks its setter at compile time. The last branch takes whatever is neither int32_t
// nor float.
void Set(PrefsStore& store, std::string_view key, const PrefValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                store.SetInt(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                store.SetFloat(key, v);
            } else {
                store.SetText(key, v);
            }
        },
        value);
}

// Equal kind and equal bits (so -0.0 differs from 0.0 and NaN payloads count).
bool SameBits(const PrefValue& a, const PrefValue& b) {
    // Has to come first: std::get<float>(b) below throws when b holds another kind.
    if (a.index() != b.index()) return false;
    // Floats cannot go through the plain comparison. A NaN equals nothing, itself included, so a
    // correctly stored one would look wrong, and -0.0 == 0.0 would hide a lost sign.
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Floats appear as their bit pattern, 0.5 as 1056964608, because NaNs with different payloads
// could print alike. Texts show just their length, so a failing megabyte value does not flood the
// output.
std::string Describe(const PrefValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return "int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value))
        return "float bits " + std::to_string(std::bit_cast<uint32_t>(*f));
    return "text of " + std::to_string(std::get<std::string>(value).size()) + " bytes";
}

// The makers of files are public because the FileCase functions live outside the class and call
// them through a reference to the fixture.
class PrefsStoreTest : public ::testing::Test {
public:
    const fs::path& StorePath() const { return path_; }

    // A store file holding a few of the game's keys (and padding keys, for a file of many pages).
    void MakeStore(int32_t coins, int extraKeys = 0) {
        // Neither EndFrame nor Flush is called: the store's destructor has to save the writes and
        // let go of the file before this function returns. The two fixed keys are why
        // PrefsStoreBadWal expects a Size of 2.
        PrefsStore store(Options());
        store.SetInt("TotalCurrency", coins);
        store.SetText("Sound", "On");
        // With 400 extra keys the values alone take 400 * 200 = 80000 bytes, almost 20 pages of
        // 4096. That gives the damage cases a third page to overwrite and a file long enough to be
        // cut to a third.
        for (int i = 0; i < extraKeys; ++i) store.SetText("Extra" + std::to_string(i), std::string(200, 'x'));
    }

    // The files a killed run leaves: the store file holds `committed` coins, its -wal a later commit
    // of `inWal` coins, and its -shm the index of the -wal.
    void MakeStoreWithWal(int32_t committed, int32_t inWal) {
        MakeStore(committed);
        // The copies wait in a folder of their own until the connection is closed, because closing
        // folds the -wal into the file and deletes it, which would undo the wanted state under the
        // original names.
        const fs::path saved = dir_ / "saved";
        fs::create_directory(saved);
        {
            RawDb raw(path_);
            // With automatic checkpoints off, the update stays in the -wal and the file keeps the
            // older coins: MakeStoreWithWal(1234, 555) leaves 1234 in the file and 555 in the
            // -wal. The update makes a -wal because the store has put the file in WAL mode, which
            // the file itself remembers.
            raw.Exec("PRAGMA wal_autocheckpoint = 0");
            raw.Exec("UPDATE prefs SET value = " + std::to_string(inWal) + " WHERE key = 'TotalCurrency'");
            // copy_file throws when its source is missing, so a case cannot go on quietly without
            // the -wal or the -shm.
            for (const char* suffix : {"", "-wal", "-shm"})
                fs::copy_file(path_.string() + suffix, saved / ("file" + std::string(suffix)));
        }
        // All three files have to come from the same moment, since the -shm is the index of
        // exactly this -wal. The rename replaces the store file that raw left behind, which by now
        // holds the later coins.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::rename(saved / ("file" + std::string(suffix)), path_.string() + suffix);
        fs::remove_all(saved);
    }

    // The -wal of another program's database, whose pages are of another size than the store's.
    std::string WalOfAnotherDatabase(int pageSize) {
        const fs::path other = dir_ / "other";
        fs::create_directory(other);
        std::string wal;
        {
            RawDb raw(other / "other.db");
            // Has to come before the switch to WAL mode and before the first table: SQLite fixes
            // the page size once the database has content and does not change it in WAL mode.
            raw.Exec("PRAGMA page_size = " + std::to_string(pageSize));
            raw.Exec("PRAGMA journal_mode = WAL");
            raw.Exec("PRAGMA wal_autocheckpoint = 0");
            raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB)");
            raw.Exec("INSERT INTO prefs VALUES('TotalCurrency', 0, 777)");
            // Read while raw is still open, as closing would delete the -wal. Its 777 coins differ
            // from the 1234 in the store under test, so a page wrongly taken from this -wal would
            // show.
            wal = ReadBytes(other / "other.db-wal");
        }
        fs::remove_all(other);
        return wal;
    }

protected:
    // Tests with a table of cases call TearDown and SetUp again for each row to get a fresh
    // folder. log_ is not cleared here, so those loops do it themselves.
    void SetUp() override {
        // mkdtemp writes the name it chose over the X's, so this must be a writable array and not
        // a pointer to a literal. A folder of its own keeps a test apart from others running at
        // the same time.
        char pattern[] = "/tmp/kerbside-store-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ / "progress.db";
    }

    void TearDown() override {
        std::error_code ec;
        // Cases that take permissions away must not leave anything behind.
        fs::permissions(dir_, fs::perms::owner_all, ec);
        // A folder gets its permissions back in the loop body, before the iterator steps into it
        // on the next increment; otherwise it could not be listed. The error_code overloads keep
        // failures here from throwing.
        for (const auto& entry : fs::recursive_directory_iterator(dir_, ec)) {
            // Not through a link: what it points at is not the test's.
            if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, ec);
        }
        fs::remove_all(dir_, ec);
    }

    // writerThread_ is copied at the time of the call, so a test must set it before asking for
    // options. The log callback holds a pointer to the fixture, so a store made from these options
    // must not outlive it.
    StoreOptions Options(const fs::path& path) {
        return {.path = path.string(),
                .log = [this](const std::string& line) { log_.push_back(line); },
                .writerThread = writerThread_};
    }
    StoreOptions Options() { return Options(path_); }

    // Files moved aside next to the store (not their -wal/-shm companions).
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> moved;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // A store that is moved aside takes its -wal along, under its own new name with -wal
            // at the end. Leaving out such companions makes one move count as one entry.
            if (name.starts_with("progress.db.unreadable-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                moved.push_back(entry.path());
            }
        }
        // The order of a folder listing is unspecified. Sorted lists can be compared with ==,
        // which is how tests show that a reopening moved nothing more.
        std::sort(moved.begin(), moved.end());
        return moved;
    }

    // Files moved aside from the -wal beside the store.
    std::vector<fs::path> WalsMovedAside() const {
        // A -wal rejected by itself is named progress.db-wal.unreadable-..., while one that left
        // together with its store is named progress.db.unreadable-...-wal. No name matches both
        // this prefix and that of MovedAside, so the two lists do not overlap.
        std::vector<fs::path> moved;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().starts_with("progress.db-wal.unreadable-"))
                moved.push_back(entry.path());
        }
        std::sort(moved.begin(), moved.end());
        return moved;
    }

    bool LogMentions(std::string_view text) const {
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // The log says progress cannot be saved, on a line naming the store.
    bool LogSaysUnsaved() const {
        return std::any_of(log_.begin(), log_.end(), [&](const std::string& line) {
            return line.find("cannot be saved") != std::string::npos &&
                   line.find(path_.string()) != std::string::npos;
        });
    }

    fs::path dir_;
    fs::path path_;
    // Collects the lines of each store made through Options in a case. A test that expects a quiet
    // reopening after a noisy first run clears it in between.
    std::vector<std::string> log_;
    bool writerThread_ = true;
};

using PrefsStoreValues = PrefsStoreTest;

// Commits behave the same on the writer thread and, in a build without threads, in EndFrame.
class PrefsStoreCommits : public PrefsStoreTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PrefsStoreTest::SetUp();
        // Must be in place before the test body asks for its first options.
        writerThread_ = GetParam();
    }
};
INSTANTIATE_TEST_SUITE_P(WriterThreadOrNot, PrefsStoreCommits, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "OnItsThread" : "InEndFrame"; });
using PrefsStoreCrash = PrefsStoreTest;
using PrefsStoreRecovery = PrefsStoreTest;

TEST_F(PrefsStoreValues, EveryKindSurvivesAReopenWithExactBits) {
    std::string megabyte(1 << 20, '\0');
    // The low byte of i * 131 repeats after 256 bytes. The xor with i >> 9 changes that pattern
    // every 512 bytes, so neighbouring blocks swapped on the way to disk would be noticed.
    for (size_t i = 0; i < megabyte.size(); ++i) megabyte[i] = static_cast<char>((i * 131) ^ (i >> 9));
    // The s suffix keeps the length of a literal: TextWithNuls is 6 bytes long, where a plain char
    // pointer would end at its first byte. The key with quotes and DROP TABLE would break a
    // statement into which it was pasted.
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"IntMin", std::numeric_limits<int32_t>::min()},
        {"IntMax", std::numeric_limits<int32_t>::max()},
        {"IntZero", 0},
        {"NegativeZero", -0.0f},
        {"QuietNanWithPayload", std::bit_cast<float>(0x7fc12345u)},
        {"SignallingNegativeNan", std::bit_cast<float>(0xff800001u)},
        {"SmallestDenormal", std::bit_cast<float>(0x00000001u)},
        {"Infinity", std::numeric_limits<float>::infinity()},
        {"Fuel", 0.1f},
        {"EmptyText", ""s},
        {"TextWithNuls", "\0a\0b\0\0"s},
        {"InvalidUtf8", "\xff\xfe\xc3("s},
        {"MegabyteText", megabyte},
        {"", 7},
        {"it's \"quoted\"; DROP TABLE prefs; --", "Yes"s},
    };
    {
        // The inner scope closes this store before the path is opened again. While it lives, a
        // second store would find the path held. No EndFrame is called, so closing has to save the
        // values.
        PrefsStore store(Options());
        ASSERT_TRUE(store.Persistent());
        for (const auto& [key, value] : cases) Set(store, key, value);
    }
    PrefsStore reopened(Options());
    // Holds as long as the keys in the table are distinct; a new case needs a key of its own.
    EXPECT_EQ(reopened.Size(), cases.size());
    for (const auto& [key, value] : cases) {
        const std::optional<PrefValue> stored = reopened.Get(key);
        ASSERT_TRUE(stored.has_value()) << key;
        EXPECT_TRUE(SameBits(*stored, value))
            << key << ": got " << Describe(*stored) << ", wrote " << Describe(value);
    }
    EXPECT_TRUE(log_.empty());
}

// Shape goes from int 5 through text to float 5.5 over two finished frames, and Flip changes kind
// within one unfinished frame. A leftover of an earlier kind would come back after the reopening
// as the wrong alternative. The last three writes have no EndFrame and depend on the destructor.
TEST_F(PrefsStoreValues, LaterWritesWinAndAKeyKeepsTheKindLastWritten) {
    {
        PrefsStore store(Options());
        store.SetInt("TotalCurrency", 1);
        store.SetInt("TotalCurrency", 2);
        EXPECT_EQ(store.GetInt("TotalCurrency"), 2);  // before any EndFrame
        store.SetInt("Shape", 5);
        store.EndFrame();
        store.SetText("Shape", "five");
        EXPECT_EQ(store.GetText("Shape"), "five");
        EXPECT_EQ(store.GetInt("Shape", -1), -1);  // read under another kind: the default
        store.SetFloat("Shape", 5.5f);
        store.EndFrame();
        store.SetInt("TotalCurrency", 3);
        store.SetText("Flip", "x");
        store.SetInt("Flip", 9);
    }
    PrefsStore reopened(Options());
    EXPECT_TRUE(SameBits(*reopened.Get("TotalCurrency"), 3));
    EXPECT_TRUE(SameBits(*reopened.Get("Shape"), 5.5f));
    EXPECT_TRUE(SameBits(*reopened.Get("Flip"), 9));
    EXPECT_FALSE(reopened.HasKey("Missing"));
    EXPECT_EQ(reopened.GetText("Missing"), "");
    EXPECT_EQ(reopened.GetInt("Missing", 42), 42);
}

TEST_F(PrefsStoreValues, AnEmptyPathKeepsEverythingInMemory) {
    PrefsStore store(
        StoreOptions{.path = "", .log = [this](const std::string& line) { log_.push_back(line); }});
    EXPECT_FALSE(store.Persistent());
    store.SetText("Sound", "Off");
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.GetText("Sound"), "Off");
    // EndFrame and Flush have both run by now, so 0 shows that neither counts as a commit when
    // there is no file.
    EXPECT_EQ(store.CommittedBatches(), 0u);
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_TRUE(log_.empty());
}

TEST_F(PrefsStoreValues, DefaultPathFollowsTheXdgDataHome) {
    struct Case {
        // A relative value is expected to give the same path as an unset one. The XDG rules call
        // it invalid, and following it would tie the progress to the folder the game happened to
        // be started from.
        const char* xdgDataHome;  // null: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/data/home", "/data/home/kerbside/progress.db"},
        {nullptr, "/home/player/.local/share/kerbside/progress.db"},
        {"relative/dir", "/home/player/.local/share/kerbside/progress.db"},
    };
    // The value is copied because a later setenv may change what getenv returned. Nullopt stands
    // for an unset variable, which restore must unset again and not set to an empty text.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    const auto savedXdg = saved("XDG_DATA_HOME");
    const auto savedHome = saved("HOME");
    setenv("HOME", "/home/player", 1);
    for (const Case& c : cases) {
        c.xdgDataHome != nullptr ? setenv("XDG_DATA_HOME", c.xdgDataHome, 1) : unsetenv("XDG_DATA_HOME");
        // After a mismatch EXPECT lets the loop and the restoring below go on. An ASSERT would
        // return at once and leave HOME changed for later tests of this process.
        EXPECT_EQ(PrefsStore::DefaultPath(), c.expected) << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
    restore("XDG_DATA_HOME", savedXdg);
    restore("HOME", savedHome);
}

// No EndFrame comes before Flush, so Flush itself has to hand over the unfinished frame and wait
// for its commit. A float is stored as the integer of its bits: the row for Fuel reads 1056964608,
// not 0.5.
TEST_P(PrefsStoreCommits, FlushMakesWritesVisibleToAnotherConnection) {
    PrefsStore store(Options());
    store.SetInt("TotalCurrency", 250);
    store.SetFloat("Fuel", 0.5f);
    store.SetText("Hat2IsUnlocked", "Yes");
    store.Flush();

    RawDb raw(path_);
    EXPECT_EQ(raw.Value("TotalCurrency"), "250");
    EXPECT_EQ(raw.Value("Fuel"), std::to_string(std::bit_cast<uint32_t>(0.5f)));
    EXPECT_EQ(raw.Value("Hat2IsUnlocked"), "Yes");
}

TEST_P(PrefsStoreCommits, EachFrameIsCommittedWhole) {
    // Another reader watches while frames commit: it must never see part of a frame.
    PrefsStore store(Options());
    RawDb raw(path_);
    constexpr int kFrames = 300;
    int lastSeen = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        store.SetInt("TotalCurrency", frame);
        store.SetInt("CurrentTyre", frame);
        store.SetText("Sound", std::to_string(frame));
        store.EndFrame();

        // One SELECT reads from one snapshot, while three queries could fall on both sides of a
        // commit. After frame 7 the text is "7 7 7"; a torn frame would mix numbers, as in "8 7
        // 7", or lack some.
        const auto rows = raw.Query(
            "SELECT group_concat(value, ' ') FROM (SELECT value FROM prefs WHERE key IN "
            "('TotalCurrency', 'CurrentTyre', 'Sound') ORDER BY key)");
        // Without matching rows group_concat still returns one row, holding NULL, which Query
        // turns into an empty string. One row is therefore expected even before the first commit.
        ASSERT_EQ(rows.size(), 1u);
        if (rows[0][0].empty()) continue;  // nothing committed yet
        const int seen = std::stoi(rows[0][0]);
        ASSERT_EQ(rows[0][0], std::to_string(seen) + " " + std::to_string(seen) + " " + std::to_string(seen));
        // With a writer thread the commits may lag behind the loop, so seen can be smaller than
        // frame. It may stand still or grow, but not go back.
        ASSERT_GE(seen, lastSeen);
        lastSeen = seen;
    }
    store.EndFrame();  // a frame without writes hands nothing over
    store.Flush();
    // One batch for each of the 300 frames: merging frames would give fewer, and counting the
    // empty EndFrame or the Flush would give more.
    EXPECT_EQ(store.CommittedBatches(), static_cast<uint64_t>(kFrames));
    EXPECT_EQ(raw.Value("TotalCurrency"), std::to_string(kFrames));
}

TEST_F(PrefsStoreValues, WithoutAWriterThreadAFrameIsOnDiskWhenEndFrameReturns) {
    // Set before Options() copies it. With no Flush below, the query finds 700 only if EndFrame
    // itself commits.
    writerThread_ = false;
    // The browser copies the file system to its database right after a frame: it must be there.
    PrefsStore store(Options());
    RawDb raw(path_);
    store.SetInt("TotalCurrency", 700);
    store.EndFrame();
    EXPECT_EQ(raw.Value("TotalCurrency"), "700");
    EXPECT_EQ(store.CommittedBatches(), 1u);
}

TEST_P(PrefsStoreCommits, DiscardPendingDropsOnlyTheUnfinishedFrame) {
    {
        PrefsStore store(Options());
        store.SetInt("TotalCurrency", 100);
        store.EndFrame();
        store.SetInt("TotalCurrency", 50);
        store.SetText("Tyre2IsUnlocked", "Yes");
        store.DiscardPending();
        // No Flush was called, so on the writer thread this also expects DiscardPending to return
        // only after the frame already handed over is committed.
        EXPECT_EQ(store.CommittedBatches(), 1u);
    }
    // The destructor must not bring the dropped writes back: 100 coins and no Tyre2IsUnlocked are
    // what the finished frame left.
    PrefsStore reopened(Options());
    EXPECT_EQ(reopened.GetInt("TotalCurrency"), 100);
    EXPECT_FALSE(reopened.HasKey("Tyre2IsUnlocked"));
}

TEST_P(PrefsStoreCommits, AFailedCommitIsKeptAndSavedByALaterOne) {
    PrefsStore store(Options());
    store.SetInt("TotalCurrency", 1);
    store.Flush();
    const uint64_t committedBefore = store.CommittedBatches();

    // Stand-in for a full disk: no file of this process may grow beyond its present size.
    uintmax_t largest = 0;
    // The limit applies to each file by itself, so it is taken from the largest one, companions
    // included. The small files already there can be rewritten in place, but 256 KiB of text needs
    // one of them to grow.
    for (const auto& entry : fs::directory_iterator(dir_)) largest = std::max(largest, entry.file_size());
    struct sigaction ignore {};
    struct sigaction savedAction {};
    ignore.sa_handler = SIG_IGN;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead, and the store can react to it.
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &savedAction), 0);
    rlimit savedLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
    rlimit tight = savedLimit;
    // Only the soft limit is lowered. A lowered hard limit could not be raised again without
    // privilege.
    tight.rlim_cur = largest;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);

    store.SetInt("TotalCurrency", 2);
    store.SetText("Big", std::string(256 * 1024, 'b'));
    store.Flush();

    // Lifted before the first expectation, because the limit binds the whole process, including
    // anything gtest itself may write to a file.
    setrlimit(RLIMIT_FSIZE, &savedLimit);
    sigaction(SIGXFSZ, &savedAction, nullptr);

    EXPECT_EQ(store.CommittedBatches(), committedBefore);
    EXPECT_TRUE(LogMentions("could not save")) << ::testing::PrintToString(log_);
    EXPECT_EQ(store.GetInt("TotalCurrency"), 2);

    store.SetText("Sound", "Off");
    store.Flush();
    // The batch that failed and the one with Sound are counted apart, hence 2 more and not 1.
    EXPECT_EQ(store.CommittedBatches(), committedBefore + 2);
    EXPECT_TRUE(LogMentions("saved again")) << ::testing::PrintToString(log_);

    RawDb raw(path_);
    EXPECT_EQ(raw.Value("TotalCurrency"), "2");
    EXPECT_EQ(raw.Value("Big"), std::string(256 * 1024, 'b'));
    EXPECT_EQ(raw.Value("Sound"), "Off");
}

TEST_F(PrefsStoreRecovery, RepeatedMovesKeepEveryFile) {
    std::set<std::string> written;
    for (int i = 0; i < 3; ++i) {
        const std::string garbage = "garbage number " + std::to_string(i);
        // From the second round on, path_ holds the store of the round before, which was closed at
        // the end of the loop body. The garbage replaces it, so each opening meets an unreadable
        // file again.
        WriteBytes(path_, garbage);
        written.insert(garbage);
        PrefsStore store(Options());
        EXPECT_TRUE(store.Persistent());
        store.SetInt("TotalCurrency", i);
    }
    std::set<std::string> kept;
    for (const fs::path& moved : MovedAside()) kept.insert(ReadBytes(moved));
    // Three rounds can pass within one second. If a new name repeated an earlier one, the older
    // file would be replaced and fewer than three texts would be left.
    EXPECT_EQ(kept, written);
}

TEST_F(PrefsStoreRecovery, AMissingOrEmptyFileIsSimplyANewStore) {
    const std::vector<std::pair<const char*, fs::path>> cases = {
        {"missing, in missing folders", dir_ / "a" / "b" / "progress.db"},
        {"empty", path_},
    };
    // SQLite itself takes a file of zero bytes for a new database. There is no progress in it to
    // keep, so neither a move nor a log line is expected.
    WriteBytes(path_, "");
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        {
            PrefsStore store(Options(path));
            EXPECT_TRUE(store.Persistent());
            EXPECT_EQ(store.Size(), 0u);
            store.SetText("Sound", "On");
        }
        PrefsStore reopened(Options(path));
        EXPECT_EQ(reopened.GetText("Sound"), "On");
    }
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_TRUE(log_.empty()) << ::testing::PrintToString(log_);
}

TEST_F(PrefsStoreRecovery, RunsInMemoryWhenNoFileCanBeCreated) {
    // A file where the store's folder should be.
    WriteBytes(dir_ / "blocker", "a file of someone else");
    // A regular file in the middle of a path stops root as well, so unlike the permission cases
    // this one needs no PermissionsBind.
    PrefsStore store(Options(dir_ / "blocker" / "progress.db"));
    EXPECT_FALSE(store.Persistent());
    EXPECT_TRUE(LogMentions("memory")) << ::testing::PrintToString(log_);
    store.SetInt("TotalCurrency", 3000);
    store.Flush();
    EXPECT_EQ(store.GetInt("TotalCurrency"), 3000);
    EXPECT_EQ(ReadBytes(dir_ / "blocker"), "a file of someone else");
}

// While it lives, root on this thread (and threads it starts, such as a store's writer) is bound
// by file permissions like any player, so the permission cases run as root too.
class PermissionsBind {
public:
    PermissionsBind() {
        // An ordinary user is bound by permissions already: bound_ keeps its initial true and
        // nothing is dropped.
        if (geteuid() != 0) return;
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            bound_ = false;
            return;
        }
        // This version of the interface splits the capability bits over two structs of 32 each,
        // and the three cleared here sit in the first. Only the effective set is cut; the
        // permitted set stays as it was, which is what lets the destructor take them back.
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        dropped_ = bound_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~PermissionsBind() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

    bool Bound() const { return bound_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    // The two flags differ for an ordinary user, who is bound with nothing dropped, so the
    // destructor has nothing to restore. When either system call fails both are false, and the
    // tests skip.
    bool bound_ = true;
    bool dropped_ = false;
};

TEST_F(PrefsStoreRecovery, FilesWithoutPermissionAreKept) {
    // This temporary only probes whether the capabilities can be dropped and gives them back at
    // the end of the condition. The binding that matters is made later, around the store.
    if (!PermissionsBind().Bound()) GTEST_SKIP() << "cannot make permissions bind root here";
    enum class Content { kStore, kKilledRun, kKilledRunWithoutShm, kStoreWithGarbageWal, kGarbage };
    struct Case {
        const char* name;
        Content content;      // a store of 1234 coins; a killed run left 555 in its -wal
        fs::perms filePerms;  // of the file and its -wal and -shm
        fs::perms folderPerms;
        // In these rows moved and persistent go together: renaming the old file and starting a
        // fresh one both need a folder that can be written to.
        bool moved;
        bool persistent;
        int32_t coinsAfter;
    };
    constexpr fs::perms kReadOnly = fs::perms::owner_read;
    constexpr fs::perms kReadWrite = fs::perms::owner_read | fs::perms::owner_write;
    constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;
    const Case cases[] = {
        // Nothing can be read: the file is kept and a fresh store starts.
        {"no read permission", Content::kStore, fs::perms::none, fs::perms::owner_all, true, true, 0},
        // Readable but not writable: the file is kept and its values go on in a fresh store.
        {"read-only file", Content::kStore, kReadOnly, fs::perms::owner_all, true, true, 1234},
        // Cannot even be moved aside: memory only, the file untouched.
        {"garbage in a read-only folder", Content::kGarbage, kReadWrite, kReadOnlyFolder, false, false, 0},
        // Nothing can be written there: the game plays on the values read, in memory only.
        {"store in a read-only folder", Content::kStore, kReadWrite, kReadOnlyFolder, false, false, 1234},
        {"read-only store in a read-only folder", Content::kStore, kReadOnly, kReadOnlyFolder, false, false,
         1234},
        {"read-only files of a killed run in a read-only folder", Content::kKilledRun, kReadOnly,
         kReadOnlyFolder, false, false, 555},
        // Without a -shm file SQLite reads the file alone; the -wal stays for a later run.
        {"killed run without its -shm in a read-only folder", Content::kKilledRunWithoutShm, kReadWrite,
         kReadOnlyFolder, false, false, 1234},
        // The -wal cannot be moved aside, and writing would overwrite it.
        {"store with a garbage -wal in a read-only folder", Content::kStoreWithGarbageWal, kReadWrite,
         kReadOnlyFolder, false, false, 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each row a fresh folder. TearDown first restores the permissions the previous row
        // took away, without which its files could not be removed.
        TearDown();
        SetUp();
        log_.clear();
        switch (c.content) {
            case Content::kStore:
                MakeStore(1234);
                break;
            case Content::kKilledRun:
                MakeStoreWithWal(1234, 555);
                break;
            case Content::kKilledRunWithoutShm:
                MakeStoreWithWal(1234, 555);
                fs::remove(path_.string() + "-shm");
                break;
            case Content::kStoreWithGarbageWal:
                MakeStore(1234);
                WriteBytes(path_.string() + "-wal", "stale journal bytes");
                break;
            case Content::kGarbage:
                WriteBytes(path_, "garbage");
                break;
        }
        // Both are read before any permission is taken away. Later an ordinary user would get an
        // empty string from a file without read permission, and the comparison would prove
        // nothing.
        const std::string before = ReadBytes(path_);
        const auto folderBefore = Snapshot(dir_);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            // Not each content comes with a -wal and a -shm, and fs::permissions throws on a
            // missing file.
            if (fs::exists(path_.string() + suffix)) fs::permissions(path_.string() + suffix, c.filePerms);
        }
        fs::permissions(dir_, c.folderPerms);
        {
            // Capabilities belong to a thread and are copied to the threads it starts, so this
            // must exist before the store starts its writer. Being declared first, it is also
            // destroyed last, so the saving done on closing is still bound.
            const PermissionsBind bind;
            PrefsStore store(Options());
            EXPECT_EQ(store.Persistent(), c.persistent);
            EXPECT_EQ(store.GetInt("TotalCurrency"), c.coinsAfter);
            EXPECT_FALSE(log_.empty());
            store.SetText("Sound", "Off");
        }
        fs::permissions(dir_, fs::perms::owner_all);
        const auto moved = MovedAside();
        ASSERT_EQ(moved.size(), c.moved ? 1u : 0u) << ::testing::PrintToString(log_);
        const fs::path kept = c.moved ? moved[0] : path_;
        // A renamed file keeps its permissions, so the one moved aside is still unreadable for an
        // ordinary user until this line.
        fs::permissions(kept, fs::perms::owner_all);
        EXPECT_EQ(ReadBytes(kept), before);
        if (c.moved) {
            EXPECT_TRUE(LogMentions(kept.string())) << ::testing::PrintToString(log_);
            PrefsStore reopened(Options());
            EXPECT_EQ(reopened.GetInt("TotalCurrency"), c.coinsAfter);
            EXPECT_EQ(reopened.GetText("Sound"), "Off");
        } else {
            // Compares the whole folder, so a new lock file, -shm or fresh store would fail the
            // case just as a changed store file would.
            EXPECT_EQ(Snapshot(dir_), folderBefore);
            EXPECT_TRUE(LogSaysUnsaved()) << ::testing::PrintToString(log_);
        }
    }
}

// lastReported is a lower bound: the child can be killed after a commit but before its line gets
// out. Callers therefore compare what is on disk with >=.
struct KilledRun {
    bool killed = false;
    // Newest counter value the child said was committed, or -1.
    long long lastReported = -1;
};

bool HasALine(const std::string& output) {
    return output.find('\n') != std::string::npos;
}

// The last whole line of the store kill child: the counter of its newest committed frame.
long long LastReported(const std::string& output) {
    // Text after the last newline may be a number cut off by the kill and is ignored. For
    // "12\n13\n1" the last newline is at 5 and the one before it at 2, so the parse starts at 3
    // and stops at the next newline, giving 13.
    const size_t end = output.rfind('\n');
    if (end == std::string::npos) return -1;
    // The check for 0 keeps end - 1 from wrapping round to the largest size_t, which would make
    // rfind return the same newline again.
    const size_t begin = end == 0 ? std::string::npos : output.rfind('\n', end - 1);
    return std::stoll(output.substr(begin == std::string::npos ? 0 : begin + 1));
}

// Starts the child, waits for its first committed frame, lets it run for the delay and kills it.
KilledRun RunAndKill(const fs::path& store, std::chrono::milliseconds delay) {
    KilledRun run;
    testing::ChildProcess child({STORE_KILL_CHILD, store.string()});
    if (!child.Started()) return run;
    // Guards against a child that hangs before its first commit; not a measure of speed.
    child.ReadUntil(HasALine, std::chrono::seconds(30));
    child.ReadFor(delay);
    run.killed = child.Kill();
    // If no line came within the 30 seconds this is -1, and the caller's check for at least 1
    // turns it into a failure.
    run.lastReported = LastReported(child.Output());
    return run;
}

TEST_F(PrefsStoreCrash, AKilledProcessLeavesASoundStoreWithEveryReportedCommit) {
    // A new seed on each run tries other moments to kill at. The trace prints it with a failure,
    // so the same delays can be set up again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(20, 300);

    for (int trial = 0; trial < 9; ++trial) {
        const auto delay = std::chrono::milliseconds(delayMs(random));
        SCOPED_TRACE("trial " + std::to_string(trial) + ", killed after " + std::to_string(delay.count()) +
                     " ms");
        // The path is kept between trials, so from the second on the child opens a store that has
        // already been through a kill and a reopening.
        const KilledRun run = RunAndKill(path_, delay);
        ASSERT_TRUE(run.killed);
        ASSERT_GE(run.lastReported, 1);

        {
            // The file exactly as the killed process left it.
            RawDb raw(path_);
            EXPECT_EQ(raw.Query("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
            const auto counter = raw.Value("Counter");
            ASSERT_TRUE(counter.has_value());
            EXPECT_GE(std::stoll(*counter), run.lastReported);
            EXPECT_EQ(raw.Value("CounterText"), counter);  // both keys of a frame, or neither
        }
        // Closing raw, the last connection, has folded any -wal into the file, so this opening
        // starts from the recovered file. AWalWithTheLastCommitsIsUsedWhereItIs covers opening
        // with the -wal still in place.
        PrefsStore store(Options());
        EXPECT_TRUE(store.Persistent());
        EXPECT_GE(store.GetInt("Counter"), run.lastReported);
        EXPECT_TRUE(log_.empty()) << ::testing::PrintToString(log_);
    }
}

// A case of files to open: its label names the test and is what gtest prints for it.
struct FileCase {
    // Becomes part of the gtest name through CaseName, so it may hold only letters, digits and
    // underscores and must not repeat within one instantiation.
    const char* name;
    // Called before the store under test is opened. It must have closed its own connections and
    // streams by the time it returns, or the files could still change after the snapshot is taken.
    std::function<void(PrefsStoreTest&, const fs::path&)> make;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of FileCase.
void PrintTo(const FileCase& fileCase, std::ostream* out) {
    *out << fileCase.name;
}

std::string CaseName(const ::testing::TestParamInfo<FileCase>& info) {
    return info.param.name;
}

class PrefsStoreUnreadable : public PrefsStoreTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(PrefsStoreUnreadable, IsMovedAsideAndKeptAndAFreshStoreStarts) {
    GetParam().make(*this, path_);
    const auto before = Snapshot(path_);
    // Read apart from the snapshot, which covers path_ alone. The -wal has to follow its file
    // under the new name: left behind, it would lie beside the fresh store, where SQLite looks for
    // that store's own journal.
    const std::string walBefore =
        fs::exists(path_.string() + "-wal") ? ReadBytes(path_.string() + "-wal") : "";
    ASSERT_FALSE(before.empty());

    {
        PrefsStore store(Options());
        EXPECT_TRUE(store.Persistent());
        EXPECT_EQ(store.Size(), 0u);
        store.SetInt("TotalCurrency", 3000);
    }
    const auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u) << ::testing::PrintToString(log_);
    EXPECT_TRUE(LogMentions(moved[0].string())) << ::testing::PrintToString(log_);
    EXPECT_EQ(Snapshot(moved[0]), before);
    if (!walBefore.empty()) {
        EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), walBefore);
    }

    log_.clear();
    PrefsStore reopened(Options());
    EXPECT_EQ(reopened.GetInt("TotalCurrency"), 3000);
    EXPECT_TRUE(log_.empty()) << ::testing::PrintToString(log_);
    EXPECT_EQ(MovedAside(), moved);
}

INSTANTIATE_TEST_SUITE_P(
    PrefsStore, PrefsStoreUnreadable,
    ::testing::Values(
        FileCase{"GarbageWithAWal",
                 [](PrefsStoreTest&, const fs::path& path) {
                     std::string garbage;
                     for (int i = 0; i < 200; ++i)
                         garbage += "not a database, line " + std::to_string(i) + "\n";
                     WriteBytes(path, garbage);
                     WriteBytes(path.string() + "-wal", "stale journal bytes");
                 }},
        FileCase{"TruncatedDatabase",
                 [](PrefsStoreTest& test, const fs::path& path) {
                     test.MakeStore(1234, 400);
                     // The first page survives the cut, so the file still begins like a SQLite
                     // database and cannot be told from a whole one by its first bytes.
                     fs::resize_file(path, fs::file_size(path) / 3);
                 }},
        FileCase{"DamagedPage",
                 [](PrefsStoreTest& test, const fs::path& path) {
                     test.MakeStore(1234, 400);
                     // Opening with in as well as out keeps the content; out alone would empty the
                     // file. The damage lies beyond the first page, so the file header stays whole
                     // and the fault is in the data.
                     std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
                     file.seekp(4096 * 2);  // the start of the third page
                     file.write(std::string(64, '\xa5').data(), 64);
                 }},
        FileCase{"Directory",
                 [](PrefsStoreTest&, const fs::path& path) {
                     // The file lies one folder deeper, so the snapshot, with its entry
                     // inner/note.txt, shows that the whole tree moved.
                     fs::create_directories(path / "inner");
                     WriteBytes(path / "inner" / "note.txt", "keep me");
                 }},
        FileCase{"DatabaseOfAnotherProgram",
                 [](PrefsStoreTest&, const fs::path& path) {
                     RawDb raw(path);
                     raw.Exec(
                         "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
                 }},
        FileCase{"PrefsTableOfAnotherShape",
                 [](PrefsStoreTest&, const fs::path& path) {
                     RawDb raw(path);
                     // The table is called prefs like the store's own but lacks its columns, so
                     // the name of the table is not enough to recognise a store.
                     raw.Exec(
                         "CREATE TABLE prefs(name TEXT, score REAL); INSERT INTO prefs VALUES('a', 1.5)");
                 }}),
    CaseName);

TEST_F(PrefsStoreRecovery, AWalWithTheLastCommitsIsUsedWhereItIs) {
    MakeStoreWithWal(1234, 555);
    {
        PrefsStore store(Options());
        EXPECT_TRUE(store.Persistent());
        // The file alone says 1234. Reading that here would mean the -wal was passed over, and
        // with it the last commits of the killed run.
        EXPECT_EQ(store.GetInt("TotalCurrency"), 555);
        EXPECT_EQ(store.GetText("Sound"), "On");
    }
    EXPECT_TRUE(WalsMovedAside().empty());
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_TRUE(log_.empty()) << ::testing::PrintToString(log_);
}

class PrefsStoreBadWal : public PrefsStoreTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(PrefsStoreBadWal, IsMovedAsideAndTheStoreOpensWithItsValues) {
    // Most cases only put a -wal beside this store. DamagedHeader builds its files anew at the
    // same path, with the same 1234 coins in the store file.
    MakeStore(1234);
    GetParam().make(*this, path_);
    const fs::path wal = path_.string() + "-wal";
    // A snapshot serves both forms: a -wal file appears under the empty name, and the -wal that is
    // a folder appears with the note inside it.
    const auto walBefore = Snapshot(wal);
    ASSERT_FALSE(walBefore.empty());

    {
        PrefsStore store(Options());
        EXPECT_TRUE(store.Persistent());
        EXPECT_EQ(store.GetInt("TotalCurrency"), 1234);
        EXPECT_EQ(store.GetText("Sound"), "On");
        EXPECT_EQ(store.Size(), 2u);
        store.SetInt("TotalCurrency", 3000);
    }
    const auto moved = WalsMovedAside();
    ASSERT_EQ(moved.size(), 1u) << ::testing::PrintToString(log_);
    EXPECT_EQ(Snapshot(moved[0]), walBefore);
    EXPECT_TRUE(LogMentions(moved[0].string())) << ::testing::PrintToString(log_);
    EXPECT_TRUE(MovedAside().empty());

    log_.clear();
    PrefsStore reopened(Options());
    EXPECT_EQ(reopened.GetInt("TotalCurrency"), 3000);
    EXPECT_EQ(reopened.GetText("Sound"), "On");
    EXPECT_TRUE(log_.empty()) << ::testing::PrintToString(log_);
    EXPECT_EQ(WalsMovedAside(), moved);
}

INSTANTIATE_TEST_SUITE_P(
    PrefsStore, PrefsStoreBadWal,
    ::testing::Values(FileCase{"GarbageShorterThanAHeader",
                               [](PrefsStoreTest&, const fs::path& path) {
                                   WriteBytes(path.string() + "-wal", "stale journal bytes");
                               }},
                      FileCase{"GarbageOfManyPages",
                               [](PrefsStoreTest&, const fs::path& path) {
                                   // 20480 bytes, longer than a -wal header, so the length alone
                                   // does not give it away as garbage, as it does in the case
                                   // above.
                                   std::string garbage(5 * 4096, '\0');
                                   for (size_t i = 0; i < garbage.size(); ++i)
                                       garbage[i] = static_cast<char>(i * 7919 >> 3);
                                   WriteBytes(path.string() + "-wal", garbage);
                               }},
                      FileCase{"DamagedHeader",
                               [](PrefsStoreTest& test, const fs::path& path) {
                                   // The last commits of a killed run, under a header that no longer checks
                                   // out.
                                   test.MakeStoreWithWal(1234, 555);
                                   // The checksum in the header covers the salts, so one flipped
                                   // bit is enough to make the header invalid. The 555 coins
                                   // behind it then do not count, and the test expects the 1234 of
                                   // the store file.
                                   std::string wal = ReadBytes(path.string() + "-wal");
                                   wal[16] = static_cast<char>(wal[16] ^ 0x40);  // a bit of the first salt
                                   WriteBytes(path.string() + "-wal", wal);
                               }},
                      FileCase{"WalOfADatabaseWithSmallerPages",
                               [](PrefsStoreTest& test, const fs::path& path) {
                                   // This -wal is intact in itself, checksums included, so only
                                   // the store beside it shows that it does not belong there. Its
                                   // 777 coins must not turn up in place of 1234.
                                   WriteBytes(path.string() + "-wal", test.WalOfAnotherDatabase(1024));
                               }},
                      FileCase{"Directory",
                               [](PrefsStoreTest&, const fs::path& path) {
                                   fs::create_directory(path.string() + "-wal");
                                   WriteBytes(path.string() + "-wal/note.txt", "keep me");
                               }}),
    CaseName);

// Cases on a disk of 1 MiB. Each runs again in a process of its own with a private tmpfs of that
// size mounted on its folder; that run finds the disk through KERBSIDE_SMALL_DISK.
class PrefsStoreSmallDisk : public PrefsStoreTest {
protected:
    void SetUp() override {
        if (const char* disk = std::getenv("KERBSIDE_SMALL_DISK")) {
            onTheDisk_ = true;
            // In the inner run the folder is the mount point, so no temporary one is made. The
            // inherited TearDown empties it but cannot remove a mount point, an error it ignores.
            dir_ = disk;
            path_ = dir_ / "progress.db";
            return;
        }
        PrefsStoreTest::SetUp();
    }

    void RunOnTheSmallDisk() {
        // sh -c takes the arguments after its command as $0, $1 and so on, so the folder is passed
        // as an argument and not pasted into the text. The mount is seen only inside the namespace
        // that unshare makes and goes away with it.
        const std::string mount = "mount -t tmpfs -o size=1m tmpfs \"$0\"";
        // A trial run with nothing but the mount, which tells a machine that forbids it, where the
        // test is skipped, from a test that fails on the small disk.
        if (testing::ChildProcess({"unshare", "-rm", "sh", "-c", mount, dir_.string()}).Wait() != 0)
            GTEST_SKIP() << "cannot mount a private tmpfs here (unshare -rm)";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The filter picks just the running test. The path of the test program is resolved here,
        // because in the shell /proc/self/exe would name another program.
        testing::ChildProcess inner({"unshare", "-rm", "sh", "-c",
                                     mount + " && KERBSIDE_SMALL_DISK=\"$0\" exec \"$1\" --gtest_filter=\"$2\"",
                                     dir_.string(), fs::read_symlink("/proc/self/exe").string(),
                                     test->test_suite_name() + "."s + test->name()});
        EXPECT_EQ(inner.Wait(), 0) << inner.Output();
    }

    // Takes every byte the disk has left.
    void FillTheDisk() {
        // O_APPEND lets a second call go on at the end of an existing filler, which is how space
        // freed since the first call gets taken too.
        const int fd = open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        // A short write still counts as progress. The loop ends when write returns -1 because no
        // space is left.
        while (write(fd, block.data(), block.size()) > 0) {
        }
        close(fd);
    }

    void FreeTheDisk() { fs::remove(dir_ / "filler"); }

    bool onTheDisk_ = false;
};

TEST_F(PrefsStoreSmallDisk, ADriveKeepsEveryCoinItEarns) {
    // The return is needed: a skip or a failed check inside the helper leaves the helper only, and
    // without it the outer run would carry on with the body on the ordinary disk.
    if (!onTheDisk_) return RunOnTheSmallDisk();
    struct Case {
        const char* name;
        size_t otherFiles;  // bytes of the disk taken by files of others
    };
    // With 800 KiB taken, 1024 - 800 = 224 KiB remain for the store and its companions together.
    const Case cases[] = {{"the store alone on the disk", 0}, {"beside 800 KiB of other files", 800 * 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is a mount point here, so it is emptied between the cases and not replaced
        // through TearDown and SetUp.
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        if (c.otherFiles > 0) WriteBytes(dir_ / "other", std::string(c.otherFiles, 'o'));
        {
            PrefsStore store(Options());
            ASSERT_TRUE(store.Persistent());
            // One commit a frame, each with the coin just earned.
            for (int32_t coins = 1; coins <= 3000; ++coins) {
                store.SetInt("TotalCurrency", coins);
                // Each commit writes at least one page to the -wal. If pages are 4096 bytes, 3000
                // commits come to 12288000 bytes, more than eleven times the disk, so this passes
                // only when the space of the -wal is used again.
                store.Flush();
                ASSERT_EQ(store.SaveProblem(), "") << "at " << coins << " coins" << ::testing::PrintToString(log_);
            }
        }
        PrefsStore reopened(Options());
        EXPECT_EQ(reopened.GetInt("TotalCurrency"), 3000);
        EXPECT_TRUE(MovedAside().empty());
    }
}

TEST_F(PrefsStoreSmallDisk, AFullDiskIsSaidAndWhatWasSavedStays) {
    if (!onTheDisk_) return RunOnTheSmallDisk();
    {
        PrefsStore store(Options());
        store.SetInt("TotalCurrency", 100);
        store.Flush();
        FillTheDisk();
        store.SetInt("TotalCurrency", 150);
        // More than the whole -wal could give back.
        store.SetText("Big", std::string(300 * 1024, 'b'));
        store.Flush();
        EXPECT_EQ(store.SaveProblem(), "the disk is full");
        EXPECT_EQ(store.GetInt("TotalCurrency"), 150);
        // The temporary connection is closed at the end of the statement. The store still holds
        // its own, so this is not the last one and the closing leaves the -wal in place.
        EXPECT_EQ(RawDb(path_).Value("TotalCurrency"), "100");

        // Space again: what waited in memory is saved.
        FreeTheDisk();
        // Nothing new is set before this call, so Flush by itself has to try the kept batch again.
        store.Flush();
        EXPECT_EQ(store.SaveProblem(), "");
        EXPECT_EQ(RawDb(path_).Value("TotalCurrency"), "150");

        // Full again at quit: the last coins are lost, the saved ones stay.
        FillTheDisk();
        // More than the 300 KiB saved under the same key, so the space of the old value is not
        // enough for the new one.
        store.SetText("Big", std::string(350 * 1024, 'c'));
        store.SetInt("TotalCurrency", 200);
        store.Flush();
        EXPECT_EQ(store.SaveProblem(), "the disk is full");
    }
    // Closing gave back the space of the -wal: take it too.
    FillTheDisk();
    {
        PrefsStore onTheFullDisk(Options());
        EXPECT_EQ(onTheFullDisk.GetInt("TotalCurrency"), 150);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts of 300 KiB on a
        // mismatch.
        EXPECT_TRUE(onTheFullDisk.GetText("Big") == std::string(300 * 1024, 'b'));
        onTheFullDisk.SetInt("TotalCurrency", 170);
        onTheFullDisk.Flush();
        EXPECT_EQ(onTheFullDisk.SaveProblem(), "the disk is full");
    }
    EXPECT_TRUE(MovedAside().empty()) << ::testing::PrintToString(log_);
    FreeTheDisk();
    PrefsStore store(Options());
    EXPECT_TRUE(store.Persistent());
    // The last value that reached the disk. 200 and 170 were both set while it was full and were
    // given up when their stores closed.
    EXPECT_EQ(store.GetInt("TotalCurrency"), 150);
    store.SetInt("TotalCurrency", 160);
    store.Flush();
    EXPECT_EQ(store.SaveProblem(), "") << ::testing::PrintToString(log_);
    EXPECT_EQ(RawDb(path_).Value("TotalCurrency"), "160");
}

TEST_P(PrefsStoreCommits, TheWalStaysSmallInSteadyWriting) {
    PrefsStore store(Options());
    const fs::path wal = path_.string() + "-wal";
    uintmax_t largest = 0;
    for (int32_t frame = 1; frame <= 3000; ++frame) {
        store.SetInt("TotalCurrency", frame);
        store.Flush();
        std::error_code ec;
        // On an error file_size returns the largest uintmax_t, so a frame that finds no -wal fails
        // the upper bound below. An empty -wal all along fails the lower one.
        largest = std::max(largest, fs::file_size(wal, ec));
    }
    EXPECT_GT(largest, 0u);
    // Left to grow, 3000 commits of at least one 4096-byte page each would pass 12000000 bytes.
    // The bound is 524288, which about 127 such pages with their frame headers would fill.
    EXPECT_LE(largest, 512u * 1024) << "the -wal grew to " << largest << " bytes";
}

using PrefsStoreCopies = PrefsStoreTest;

TEST_F(PrefsStoreCopies, ASecondCopyInAnotherProcessReadsTheStoreButNeverWritesIt) {
    testing::ChildProcess first({STORE_KILL_CHILD, path_.string()});
    ASSERT_TRUE(first.ReadUntil(HasALine, std::chrono::seconds(30))) << "the first copy never committed";
    // Taken before the second copy opens. The first goes on counting meanwhile, so the second may
    // read a higher number but not a lower one.
    const long long committedBefore = LastReported(first.Output());
    {
        PrefsStore second(Options());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_FALSE(second.Persistent());
        EXPECT_EQ(second.SaveProblem(), "another copy of the game is using it");
        EXPECT_GE(second.GetInt("Counter"), committedBefore);
        // What the second copy does (spending, buying) stays its own.
        second.SetInt("Counter", 0);
        second.SetText("Hat2IsUnlocked", "Yes");
        second.Flush();
    }
    // Gives the first copy time to commit after the second has written and closed, so a file
    // disturbed by the second would show in the checks that follow.
    first.ReadFor(std::chrono::milliseconds(100));
    ASSERT_TRUE(first.Kill());
    const long long committed = LastReported(first.Output());
    {
        RawDb raw(path_);
        ASSERT_TRUE(raw.Value("Counter").has_value());
        EXPECT_GE(std::stoll(*raw.Value("Counter")), committed);
        EXPECT_EQ(raw.Value("CounterText"), raw.Value("Counter"));
        EXPECT_FALSE(raw.Value("Hat2IsUnlocked").has_value());
    }
    // The lock went with the first process.
    PrefsStore after(Options());
    EXPECT_TRUE(after.Persistent());
    EXPECT_FALSE(after.HeldElsewhere());
    EXPECT_EQ(after.SaveProblem(), "");
}

TEST_F(PrefsStoreCopies, TheLockLastsAsLongAsTheStoreAndEachPathHasItsOwn) {
    const fs::path settings = dir_ / "settings.db";
    {
        PrefsStore first(Options());
        PrefsStore settingsOfFirst(Options(settings));
        EXPECT_TRUE(settingsOfFirst.Persistent());
        first.SetInt("TotalCurrency", 500);
        first.Flush();
        // Both copies live in this process, so the lock has to hold off a second store of the same
        // process too. A classic fcntl record lock belongs to the process and would let it
        // through.
        PrefsStore second(Options());
        PrefsStore settingsOfSecond(Options(settings));
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_TRUE(settingsOfSecond.HeldElsewhere());
        EXPECT_EQ(second.GetInt("TotalCurrency"), 500);
        second.SetInt("TotalCurrency", 1);
    }
    // The second store, destroyed before the first, must have dropped its 1 on closing; 500 comes
    // from the first.
    PrefsStore reopened(Options());
    EXPECT_TRUE(reopened.Persistent());
    EXPECT_EQ(reopened.GetInt("TotalCurrency"), 500);
}

// Paths the player gave (--store, --settings): what is plainly no store of the game is refused
// and left as it is; a damaged store of ours is moved aside as at the game's own path.
TEST_F(PrefsStoreRecovery, APathGivenByThePlayerIsUsedOnlyWhenItIsAStoreOfTheGame) {
    enum class End { kRefused, kMovedAside, kOpened };
    struct Case {
        const char* name;
        // The fixture is passed for its makers of files. MovedAside looks for names that begin
        // with progress.db, so a case that ends in kMovedAside must use that file name.
        std::function<fs::path(PrefsStoreTest&, const fs::path& dir)> make;  // the path to give
        End end;
        const char* problem;
        int32_t coins;  // read from the path
    };
    const Case cases[] = {
        {"a folder with the player's files in it",
         [](PrefsStoreTest&, const fs::path& dir) {
             fs::create_directories(dir / "progress.db" / "photos");
             WriteBytes(dir / "progress.db" / "photos" / "car.png", "keep me");
             return dir / "progress.db";
         },
         End::kRefused, "it is a folder, not a progress file", 0},
        // A device node of the test's own (never the system's: a faulty build would move it); a
        // pipe where nodes cannot be made.
        {"a device",
         [](PrefsStoreTest&, const fs::path& dir) {
             const fs::path node = dir / "progress.db";
             if (mknod(node.c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0) {
                 EXPECT_EQ(mkfifo(node.c_str(), 0644), 0);
             }
             return node;
         },
         End::kRefused, "it is not a file (a device or a pipe)", 0},
        {"a fifo",
         [](PrefsStoreTest&, const fs::path& dir) {
             // Opening a pipe for reading normally blocks until a writer appears, so a store that
             // opened it to look inside could hang the test. The type has to be found out first.
             EXPECT_EQ(mkfifo((dir / "progress.db").c_str(), 0644), 0);
             return dir / "progress.db";
         },
         End::kRefused, "it is not a file (a device or a pipe)", 0},
        {"a text file",
         [](PrefsStoreTest&, const fs::path& dir) {
             WriteBytes(dir / "notes.txt", "the player's notes\n");
             return dir / "notes.txt";
         },
         End::kRefused, "it is not a progress file", 0},
        {"another program's database",
         [](PrefsStoreTest&, const fs::path& dir) {
             // The temporary closes its connection at the end of the statement, so the database is
             // complete before the store looks at it.
             RawDb(dir / "scores.db").Exec("CREATE TABLE scores(name TEXT, points INTEGER)");
             return dir / "scores.db";
         },
         End::kRefused, "it is another program's database", 0},
        {"a prefs table of another program",
         [](PrefsStoreTest&, const fs::path& dir) {
             RawDb(dir / "prefs.db").Exec("CREATE TABLE prefs(name TEXT, score REAL)");
             return dir / "prefs.db";
         },
         End::kRefused, "it is another program's database", 0},
        {"a store of the game with a damaged page",
         [](PrefsStoreTest& test, const fs::path& dir) {
             test.MakeStore(1234, 400);
             std::fstream file(dir / "progress.db", std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4096 * 2);
             file.write(std::string(64, '\xa5').data(), 64);
             return dir / "progress.db";
         },
         End::kMovedAside, "", 0},
        {"a store of the game cut short",
         [](PrefsStoreTest& test, const fs::path& dir) {
             test.MakeStore(1234, 400);
             fs::resize_file(dir / "progress.db", fs::file_size(dir / "progress.db") / 3);
             return dir / "progress.db";
         },
         End::kMovedAside, "", 0},
        {"a store of the game",
         [](PrefsStoreTest& test, const fs::path& dir) {
             test.MakeStore(1234);
             return dir / "progress.db";
         },
         End::kOpened, "", 1234},
        {"a missing file in a missing folder",
         [](PrefsStoreTest&, const fs::path& dir) { return dir / "new" / "progress.db"; }, End::kOpened, "",
         0},
        {"an empty file",
         [](PrefsStoreTest&, const fs::path& dir) {
             WriteBytes(dir / "progress.db", "");
             return dir / "progress.db";
         },
         End::kOpened, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        log_.clear();
        const fs::path given = c.make(*this, dir_);
        const auto folderBefore = Snapshot(dir_);
        // Snapshot does not see devices and pipes, so their type is compared as well.
        // symlink_status looks at the entry itself and does not follow a link.
        const fs::file_type typeBefore = fs::symlink_status(given).type();
        {
            StoreOptions options = Options(given);
            options.pathGivenByPlayer = true;
            PrefsStore store(options);
            EXPECT_EQ(store.Refused(), c.end == End::kRefused);
            EXPECT_EQ(store.Persistent(), c.end == End::kOpened || c.end == End::kMovedAside);
            EXPECT_EQ(store.SaveProblem(), c.problem);
            EXPECT_EQ(store.GetInt("TotalCurrency"), c.coins);
            // On a refused path this value must stay in memory, which the unchanged folder shows.
            // On the others it is what the second opening below looks for.
            store.SetInt("TotalCurrency", 3000);
        }
        switch (c.end) {
            case End::kRefused:
                EXPECT_EQ(Snapshot(dir_), folderBefore);
                EXPECT_EQ(fs::symlink_status(given).type(), typeBefore);
                EXPECT_FALSE(fs::exists(given.string() + ".lock"));
                EXPECT_TRUE(LogMentions(given.string())) << ::testing::PrintToString(log_);
                break;
            case End::kMovedAside:
                EXPECT_EQ(MovedAside().size(), 1u) << ::testing::PrintToString(log_);
                // A store moved aside must leave a fresh one that saves, so it goes through the
                // same reopening as a store that was opened as it stood.
                [[fallthrough]];
            case End::kOpened: {
                StoreOptions options = Options(given);
                options.pathGivenByPlayer = true;
                EXPECT_EQ(PrefsStore(options).GetInt("TotalCurrency"), 3000);
                break;
            }
        }
    }
}

// At the game's own path a read-only file is moved aside and its values go on in a fresh store. At
// a path the player gave, the file stays where it is and the game plays on its values in memory.
TEST_F(PrefsStoreRecovery, AReadOnlyStoreAtThePlayersPathIsReadAndLeftAsItIs) {
    if (!PermissionsBind().Bound()) GTEST_SKIP() << "cannot make permissions bind root here";
    MakeStore(1234);
    fs::permissions(path_, fs::perms::owner_read);
    const std::string before = ReadBytes(path_);
    {
        const PermissionsBind bind;
        StoreOptions options = Options();
        options.pathGivenByPlayer = true;
        PrefsStore store(options);
        EXPECT_FALSE(store.Persistent());
        // Read-only is not the same as refused: the file is a store of the game and its 1234 coins
        // are used, it just cannot be saved to.
        EXPECT_FALSE(store.Refused());
        EXPECT_EQ(store.GetInt("TotalCurrency"), 1234);
        EXPECT_EQ(store.SaveProblem(), "the progress file is read-only");
        store.SetInt("TotalCurrency", 3000);
    }
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(ReadBytes(path_), before);
}

}  // namespace
}  // namespace kerbside
