/*
 * Replaces the global operator new and delete of the whole program with malloc and free, counting
 * each plain new in one shared counter that HeapAllocations reads back.
 */
#include "support/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> heapAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
    // Counted before malloc runs, so a request that then throws counts too; relaxed order is
    // enough, as the counter guards no other data.
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would read as out of memory here, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace kerbside {

uint64_t HeapAllocations() {
    return heapAllocations.load(std::memory_order_relaxed);
}

}  // namespace kerbside
