#pragma once

#include <cstdint>

namespace kerbside {

// Heap allocations of the whole program so far: a benchmark shows that its steady state takes none.
uint64_t HeapAllocations();

}  // namespace kerbside
