#pragma once

#include <cstdint>
#include <random>

namespace kerbside {

// Uniform random numbers from one seeded generator, so a seeded run repeats exactly.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : generator_(seed) {}
    void Seed(uint64_t seed) { generator_.seed(seed); }
    // A float in [min, max].
    float Range(float min, float max);
    // An int in [min, max), or min when the range is empty.
    int Range(int min, int maxExclusive);

private:
    std::mt19937_64 generator_;
};

}  // namespace kerbside
