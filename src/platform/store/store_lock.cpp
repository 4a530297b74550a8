/*
 * Holds a store path through an flock on an open descriptor, with fd_ at -1 when nothing is held;
 * Take drops any earlier hold before it tries, and a move leaves -1 behind so that one object
 * closes the descriptor.
 */
#include "platform/store/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kerbside {

StoreLock::~StoreLock() {
    Release();
}

StoreLock::StoreLock(StoreLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

StoreLock::Result StoreLock::Take(const std::string& storePath, std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)storePath;
    (void)error;
    return Result::kTaken;
#else
    Release();
    const std::string path = storePath + ".lock";
    // Close-on-exec, so a program the game starts does not keep the lock after the game ends.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return Result::kUnavailable;
    }
    // The lock belongs to this open of the file, so a second StoreLock on the same path gets
    // kHeldElsewhere even inside one process.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may change errno.
        const int code = errno;
        close(fd);
        if (code == EWOULDBLOCK) return Result::kHeldElsewhere;
        error = "cannot lock " + path + ": " + std::strerror(code);
        return Result::kUnavailable;
    }
    fd_ = fd;
    return Result::kTaken;
#endif
}

void StoreLock::Release() {
    if (fd_ < 0) return;
    close(fd_);  // lets the lock go
    fd_ = -1;
}

}  // namespace kerbside
