// Preloaded into the kill trials' writer: counts its writes and kills the process with SIGKILL just
// before the N-th one, so that write never happens.
//
//   KERBSIDE_KILL_MODE   any: every write of the process (store files, its report pipe)
//                        wal: writes to the store's -wal file (kills in the middle of a commit)
//                        db:  writes to the store file itself (while it is created or checkpointed)
//   KERBSIDE_KILL_AT     N, from 1
//   KERBSIDE_KILL_STORE  the store file's canonical path (wal and db modes)
//
// fsync and fdatasync are not counted: a killed process loses nothing the kernel has already been
// given, so a kill at a sync is the same as one after the write before it.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum Mode { kOff, kAny, kWal, kDb };

static int mode = kOff;
static long killAt;
static char storePath[PATH_MAX];
static long seen;

// Runs before main, while the process has one thread.
__attribute__((constructor)) static void Setup(void) {
    const char* name = getenv("KERBSIDE_KILL_MODE");
    const char* at = getenv("KERBSIDE_KILL_AT");
    const char* store = getenv("KERBSIDE_KILL_STORE");
    int chosen = kOff;
    if (name != NULL && at != NULL) {
        if (strcmp(name, "any") == 0) chosen = kAny;
        if (strcmp(name, "wal") == 0) chosen = kWal;
        if (strcmp(name, "db") == 0) chosen = kDb;
    }
    if (chosen != kAny && chosen != kOff) {
        if (store == NULL || strlen(store) + 5 > sizeof storePath) {
            chosen = kOff;
        } else {
            strcpy(storePath, store);
        }
    }
    killAt = at != NULL ? atol(at) : 0;
    mode = killAt >= 1 ? chosen : kOff;
}

static int Counts(int fd) {
    if (mode == kAny) return 1;
    if (mode == kOff) return 0;
    // Looked up on every write: descriptors are reused, so a cache could name the wrong file.
    char link[32];
    char target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return 0;
    target[n] = '\0';
    const size_t length = strlen(storePath);
    if (strncmp(target, storePath, length) != 0) return 0;
    return mode == kWal ? strcmp(target + length, "-wal") == 0 : target[length] == '\0';
}

static void Before(int fd) {
    if (!Counts(fd)) return;
    if (__atomic_add_fetch(&seen, 1, __ATOMIC_ACQ_REL) != killAt) return;
    kill(getpid(), SIGKILL);
    for (;;) pause();
}

static void* Next(const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    if (found == NULL) abort();
    return found;
}

ssize_t write(int fd, const void* buffer, size_t size) {
    static ssize_t (*real)(int, const void*, size_t);
    if (__atomic_load_n(&real, __ATOMIC_ACQUIRE) == NULL)
        __atomic_store_n(&real, Next("write"), __ATOMIC_RELEASE);
    Before(fd);
    return real(fd, buffer, size);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) {
    static ssize_t (*real)(int, const void*, size_t, off_t);
    if (__atomic_load_n(&real, __ATOMIC_ACQUIRE) == NULL)
        __atomic_store_n(&real, Next("pwrite"), __ATOMIC_RELEASE);
    Before(fd);
    return real(fd, buffer, size, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t size, off64_t offset) {
    static ssize_t (*real)(int, const void*, size_t, off64_t);
    if (__atomic_load_n(&real, __ATOMIC_ACQUIRE) == NULL)
        __atomic_store_n(&real, Next("pwrite64"), __ATOMIC_RELEASE);
    Before(fd);
    return real(fd, buffer, size, offset);
}

ssize_t writev(int fd, const struct iovec* vector, int count) {
    static ssize_t (*real)(int, const struct iovec*, int);
    if (__atomic_load_n(&real, __ATOMIC_ACQUIRE) == NULL)
        __atomic_store_n(&real, Next("writev"), __ATOMIC_RELEASE);
    Before(fd);
    return real(fd, vector, count);
}

ssize_t pwritev(int fd, const struct iovec* vector, int count, off_t offset) {
    static ssize_t (*real)(int, const struct iovec*, int, off_t);
    if (__atomic_load_n(&real, __ATOMIC_ACQUIRE) == NULL)
        __atomic_store_n(&real, Next("pwritev"), __ATOMIC_RELEASE);
    Before(fd);
    return real(fd, vector, count, offset);
}
