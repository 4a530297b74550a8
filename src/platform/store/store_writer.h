#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/store/prefs_store.h"
#include "platform/store/sql_statement.h"
#include "platform/store/store_batch.h"

struct sqlite3;

namespace kerbside {

// Owns the store's SQLite connection once it is open and commits the batches the game thread hands
// over, each in one transaction, on a thread of its own; it also runs the WAL checkpoints there.
//
// The game thread fills GameBatch() and calls Submit(), which only swaps buffers under a briefly
// held mutex; while writes keep coming the writer picks them up by itself every few milliseconds,
// so a frame costs the game thread no system call. A batch whose commit fails is kept and goes
// into the next try.
//
// Without a thread (a build with no threads: the browser) the same commits run in Submit() on the
// game thread; a one-row commit to the browser's in-memory files takes microseconds.
class StoreWriter {
public:
    // Takes over an open connection whose prefs table is ready.
    StoreWriter(sqlite3* db, std::string path, bool threaded);
    ~StoreWriter();  // Stop()
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Game thread: this frame's writes go here, then Submit() hands them over.
    StoreBatch& GameBatch() { return gameBatch_; }
    void Submit();
    // Game thread: waits until the writer has tried to commit everything handed over so far
    // (including batches kept from failed tries).
    void Wait();
    // Game thread: commits what is left, then closes the connection and ends the thread.
    void Stop();

    uint64_t CommittedBatches() const { return committed_.load(std::memory_order_acquire); }
    // Any thread: why the last commit failed, in plain words; empty once one succeeds.
    std::string Problem() const;

    // Game thread: diagnostic lines of the writer, delivered so the log is only called there.
    bool HasMessages() const { return hasMessages_.load(std::memory_order_acquire); }
    std::vector<std::string> TakeMessages();

private:
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int frames);

    void Run();
    // One pass of the writer on the calling thread: commits what was handed over, or retries the
    // kept writes when their delay is over or `now` asks.
    void CommitHere(bool now);
    // Commits what was taken into committing_ (with the kept writes), then checkpoints if due.
    void CommitTaken();
    // Commits the kept and the taken writes, after a checkpoint that empties the -wal when the
    // disk is full.
    void Commit();
    // One transaction of the kept and the taken writes; SQLITE_OK, or the failure's extended code
    // (rolled back, its text in lastError_).
    int Transaction();
    // Statements first; closing the last connection checkpoints and removes the WAL.
    void Close();
    bool Upsert(const std::string& key, const PrefValue& value);
    void MaybeCheckpoint();
    // Copies the WAL into the store file in this SQLITE_CHECKPOINT_ mode; false (logged once a run
    // of failures) when it could not.
    bool Checkpoint(int mode);
    void Log(std::string line);
    void SetProblem(std::string problem);

    sqlite3* db_;
    const std::string path_;
    const bool threaded_;
    bool stopped_ = false;
    SqlStatement begin_;
    SqlStatement commit_;
    SqlStatement rollback_;
    SqlStatement upsert_;

    // Game thread only.
    StoreBatch gameBatch_;

    // Shared, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable workDone_;
    StoreBatch incoming_;
    uint64_t waitRequests_ = 0;
    uint64_t waitsServed_ = 0;
    bool stop_ = false;
    // The writer waits for a wake-up instead of looking for work by itself.
    bool sleeping_ = false;
    std::vector<std::string> messages_;
    std::string problem_;
    // Whether problem_ holds one: the notice asks every frame, and mostly there is none.
    std::atomic<bool> hasProblem_ = false;
    std::atomic<bool> hasMessages_ = false;

    // Writer thread only.
    StoreBatch committing_;
    // Writes of failed tries, newest value per key, and how many batches they came from.
    std::unordered_map<std::string, PrefValue> retained_;
    uint64_t retainedFrames_ = 0;
    uint64_t failedTries_ = 0;
    std::string lastError_;
    int walFrames_ = 0;
    // Bytes a page takes in the WAL.
    int64_t walFrameBytes_ = 4096 + 24;
    bool checkpointFailed_ = false;
    std::chrono::steady_clock::time_point nextRetry_;

    std::atomic<uint64_t> committed_ = 0;
    std::thread thread_;
};

}  // namespace kerbside
