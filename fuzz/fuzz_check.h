#pragma once

#include <cstdio>
#include <cstdlib>

namespace kerbside::fuzz {

// A broken property ends the run the way a crash does, so libFuzzer keeps the input and the replay
// of the corpus fails on it.
inline void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

}  // namespace kerbside::fuzz
