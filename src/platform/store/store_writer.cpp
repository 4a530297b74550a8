#include "platform/store/store_writer.h"

#include <sqlite3.h>

#include <bit>
#include <utility>
#include <variant>

#include "platform/store/store_schema.h"

namespace kerbside {

namespace {

// A PASSIVE checkpoint once the WAL holds this many bytes of frames, and the size the WAL file is
// cut back to when it starts over: small enough that the store fits on a nearly full disk, rare
// enough (every sixty or so one-page commits, a second of play) to cost little.
constexpr int64_t kWalLimitBytes = 256 * 1024;
// Each WAL frame is a page behind a header of this size.
constexpr int64_t kWalFrameHeaderBytes = 24;
// While writes keep coming the writer looks for them this often, so the game thread hands a frame
// over without a system call to wake it. A third of a 60 fps frame keeps a crash to losing at most
// the last frame or so.
constexpr auto kPollInterval = std::chrono::milliseconds(5);
// After this many empty looks it sleeps until the game thread wakes it.
constexpr int kIdlePollsBeforeSleep = 40;
// A failed commit is tried again after this long, or at once when a flush asks.
constexpr auto kRetryDelay = std::chrono::seconds(1);

// What a failed commit means for the player.
std::string PlainWords(sqlite3* db, int code) {
    if (std::string words = SaveProblemWords(code, sqlite3_system_errno(db)); !words.empty()) return words;
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return "the progress file was moved or damaged";
        default: return "the progress file cannot be written";
    }
}

}  // namespace

StoreWriter::StoreWriter(sqlite3* db, std::string path, bool threaded)
    : db_(db),
      path_(std::move(path)),
      threaded_(threaded),
      begin_(db, "BEGIN IMMEDIATE"),
      commit_(db, "COMMIT"),
      rollback_(db, "ROLLBACK"),
      upsert_(db,
              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value") {
    // Our hook replaces SQLite's automatic checkpoint; we checkpoint ourselves after commits.
    sqlite3_wal_hook(db_, &StoreWriter::OnWalCommit, this);
    SqlExec(db_, "PRAGMA journal_size_limit = " + std::to_string(kWalLimitBytes));
    if (SqlStatement pageSize(db_, "PRAGMA page_size"); pageSize.Valid() && pageSize.Step() == SQLITE_ROW)
        walFrameBytes_ = pageSize.ColumnInt(0) + kWalFrameHeaderBytes;
    if (!begin_.Valid() || !commit_.Valid() || !rollback_.Valid() || !upsert_.Valid()) {
        // Commits will fail and be reported; the values stay in memory for this run.
        Log("progress store " + path_ + ": could not prepare its statements: " +
            SqlError(db_, upsert_.Valid() ? begin_.Error() : upsert_.Error()));
    }
    if (threaded_) thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
    Stop();
}

void StoreWriter::Submit() {
    if (gameBatch_.Empty()) return;
    gameBatch_.AddFrames(1);
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (incoming_.Empty()) {
            std::swap(incoming_, gameBatch_);
        } else {
            // The writer has not taken the last frame yet: both go into its next transaction,
            // which keeps each of them whole.
            incoming_.Merge(gameBatch_);
        }
        wake = std::exchange(sleeping_, false);
    }
    gameBatch_.Clear();
    if (!threaded_) return CommitHere(false);
    if (wake) workReady_.notify_one();
}

void StoreWriter::Wait() {
    if (!threaded_) {
        if (!stopped_) CommitHere(true);
        return;
    }
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) return;
    const uint64_t ticket = ++waitRequests_;
    workReady_.notify_one();
    workDone_.wait(lock, [&] { return waitsServed_ >= ticket; });
}

void StoreWriter::Stop() {
    if (!threaded_) {
        if (stopped_) return;
        Submit();
        CommitHere(true);
        stopped_ = true;
        return Close();
    }
    if (!thread_.joinable()) return;
    Submit();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    workReady_.notify_one();
    thread_.join();
}

std::string StoreWriter::Problem() const {
    if (!hasProblem_.load(std::memory_order_acquire)) return {};
    std::lock_guard lock(mutex_);
    return problem_;
}

std::vector<std::string> StoreWriter::TakeMessages() {
    std::lock_guard lock(mutex_);
    hasMessages_.store(false, std::memory_order_relaxed);
    return std::exchange(messages_, {});
}

int StoreWriter::OnWalCommit(void* self, sqlite3*, const char*, int frames) {
    static_cast<StoreWriter*>(self)->walFrames_ = frames;
    return SQLITE_OK;
}

void StoreWriter::CommitHere(bool now) {
    if (!retained_.empty() && !now && std::chrono::steady_clock::now() < nextRetry_) return;
    std::swap(committing_, incoming_);
    CommitTaken();
}

void StoreWriter::CommitTaken() {
    if (!committing_.Empty() || !retained_.empty()) {
        Commit();
        if (!retained_.empty()) nextRetry_ = std::chrono::steady_clock::now() + kRetryDelay;
    }
    MaybeCheckpoint();
}

void StoreWriter::Run() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(mutex_);
    const auto asked = [&] { return stop_ || waitRequests_ != waitsServed_; };
    int idlePolls = 0;
    for (;;) {
        // After a failed commit, wait out the delay (new writes join the retry); else go when
        // there are writes.
        const bool failing = !retained_.empty();
        const bool due = failing ? Clock::now() >= nextRetry_ : !incoming_.Empty();
        if (!asked() && !due) {
            if (failing) {
                workReady_.wait_until(lock, nextRetry_, asked);
            } else if (idlePolls < kIdlePollsBeforeSleep) {
                ++idlePolls;
                workReady_.wait_for(lock, kPollInterval, asked);
            } else {
                sleeping_ = true;
                workReady_.wait(lock, [&] { return asked() || !incoming_.Empty(); });
                sleeping_ = false;
            }
            continue;
        }
        idlePolls = 0;
        const uint64_t serving = waitRequests_;
        const bool stopping = stop_;
        std::swap(committing_, incoming_);
        lock.unlock();
        CommitTaken();
        lock.lock();
        waitsServed_ = serving;
        workDone_.notify_all();
        if (stopping && incoming_.Empty()) break;
    }
    lock.unlock();
    Close();
}

void StoreWriter::Close() {
    if (!retained_.empty()) {
        Log("progress store " + path_ + ": " + std::to_string(retained_.size()) +
            " values could not be saved and are lost: " + lastError_);
    }
    begin_ = {};
    commit_ = {};
    rollback_ = {};
    upsert_ = {};
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

int StoreWriter::Transaction() {
    bool ok = begin_.Valid() && begin_.Run();
    for (auto it = retained_.begin(); ok && it != retained_.end(); ++it) ok = Upsert(it->first, it->second);
    for (auto it = committing_.begin(); ok && it != committing_.end(); ++it) ok = Upsert(it->key, it->value);
    ok = ok && commit_.Run();
    if (ok) return SQLITE_OK;
    const int code = sqlite3_extended_errcode(db_);
    lastError_ = SqlError(db_, code);
    if (sqlite3_get_autocommit(db_) == 0) rollback_.Run();
    return code;
}

void StoreWriter::Commit() {
    int code = Transaction();
    if ((code & 0xff) == SQLITE_FULL) {
        // The -wal may hold most of what the disk had left, the failed try's pages included: its
        // frames go into the store file, the file is cut to nothing, and the commit tries again.
        if (Checkpoint(SQLITE_CHECKPOINT_TRUNCATE)) code = Transaction();
    }

    if (code == SQLITE_OK) {
        committed_.fetch_add(retainedFrames_ + committing_.Frames(), std::memory_order_acq_rel);
        if (failedTries_ > 0) {
            Log("progress store " + path_ + ": saved again after " + std::to_string(failedTries_) +
                " failed tries");
            // Only a failed try set a problem: a commit in steady play takes no lock for it.
            SetProblem({});
        }
        retained_.clear();
        retainedFrames_ = 0;
        failedTries_ = 0;
        committing_.Clear();
        return;
    }

    SetProblem(PlainWords(db_, code));
    // Keep the writes for the next try; later entries overwrite earlier ones of the same key.
    for (const StoreBatch::Entry& entry : committing_) retained_.insert_or_assign(entry.key, entry.value);
    retainedFrames_ += committing_.Frames();
    committing_.Clear();
    // One line per run of failures, not one per try.
    if (failedTries_++ == 0) {
        Log("progress store " + path_ + ": could not save " + std::to_string(retained_.size()) + " values (" +
            lastError_ + "); keeping them in memory and trying again");
    }
}

bool StoreWriter::Upsert(const std::string& key, const PrefValue& value) {
    upsert_.BindText(1, key);
    if (const auto* i = std::get_if<int32_t>(&value)) {
        upsert_.BindInt(2, static_cast<int64_t>(StoredKind::kInt));
        upsert_.BindInt(3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        upsert_.BindInt(2, static_cast<int64_t>(StoredKind::kFloat));
        upsert_.BindInt(3, std::bit_cast<uint32_t>(*f));
    } else {
        upsert_.BindInt(2, static_cast<int64_t>(StoredKind::kText));
        upsert_.BindBlob(3, std::get<std::string>(value));
    }
    return upsert_.Run();
}

void StoreWriter::MaybeCheckpoint() {
    if (static_cast<int64_t>(walFrames_) * walFrameBytes_ >= kWalLimitBytes) Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
}

bool StoreWriter::Checkpoint(int mode) {
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &logFrames, &copiedFrames);
    if (rc != SQLITE_OK) {
        if (!checkpointFailed_) {
            checkpointFailed_ = true;
            Log("progress store " + path_ + ": checkpoint failed: " + SqlError(db_, rc));
        }
        return false;
    }
    // All copied: the next commit starts the WAL over from its beginning.
    if (copiedFrames >= logFrames) walFrames_ = 0;
    checkpointFailed_ = false;
    return true;
}

void StoreWriter::SetProblem(std::string problem) {
    std::lock_guard lock(mutex_);
    hasProblem_.store(!problem.empty(), std::memory_order_release);
    problem_ = std::move(problem);
}

void StoreWriter::Log(std::string line) {
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(line));
    hasMessages_.store(true, std::memory_order_release);
}

}  // namespace kerbside
