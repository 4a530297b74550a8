#pragma once

#include <string>

namespace kerbside {

// One copy of the game's hold on a store path: an exclusive flock on PATH.lock beside the store,
// kept while the object lives. While it is held no other copy can take it; the kernel lets it go
// when the process ends, however it ends. The lock file is left in place (removing it would let
// two copies lock two different files). The browser runs one copy per page: there it holds nothing.
class StoreLock {
public:
    enum class Result {
        kTaken,
        // Another copy of the game holds it.
        kHeldElsewhere,
        // No lock could be made or taken there (a folder we may not write to, a file system
        // without locks): nothing is held.
        kUnavailable,
    };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Takes the lock of the store at storePath, without waiting; `error` says why on kUnavailable.
    Result Take(const std::string& storePath, std::string& error);

private:
    void Release();

    int fd_ = -1;
};

}  // namespace kerbside
