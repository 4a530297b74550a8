/*
 * Recycles coroutine frames through free lists, one per size class. Allocate takes a block from
 * its class's list or else from the heap, and Free puts pooled blocks back on the list. The lists
 * are globals without locks, so calls have to come from one thread.
 */
#include "platform/engine/sequence.h"

#include <array>
#include <new>

namespace kerbside {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled

struct FreeNode {
    FreeNode* next;
};

std::array<FreeNode*, kClasses> freeLists{};
uint64_t heapAllocations = 0;

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every frame goes to the heap, so a use after free is still caught.
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

}  // namespace

void* SequenceFramePool::Allocate(std::size_t size) {
    // Rounds up to 64-byte units: 65 bytes gives class 2, a 128-byte block. Class 63, up to 4032
    // bytes, is the last one pooled.
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (!kPooling || cls >= kClasses) {
        ++heapAllocations;
        return ::operator new(size);
    }
    if (FreeNode* node = freeLists[cls]) {
        freeLists[cls] = node->next;
        return node;
    }
    ++heapAllocations;
    return ::operator new(cls* kGranule);
}

void SequenceFramePool::Free(void* frame, std::size_t size) noexcept {
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (!kPooling || cls >= kClasses) {
        ::operator delete(frame);
        return;
    }
    // The link is stored in the freed block itself. The size has to give the same class as at
    // allocation, or the block joins the wrong list.
    auto* node = static_cast<FreeNode*>(frame);
    node->next = freeLists[cls];
    freeLists[cls] = node;
}

uint64_t SequenceFramePool::HeapAllocations() {
    return heapAllocations;
}

void* Sequence::promise_type::operator new(std::size_t size) {
    return SequenceFramePool::Allocate(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    SequenceFramePool::Free(frame, size);
}

}  // namespace kerbside
