#pragma once

#include <cstdint>

namespace kerbside {

// Seeded random numbers for the game, world building, drawing and sound. SplitMix64 with our own
// mapping to ranges, no standard distributions: a seed gives the same numbers with every compiler,
// standard library and machine, so a seeded run repeats and the city is the same city everywhere.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : state_(seed) {}
    void Seed(uint64_t seed) { state_ = seed; }

    uint64_t NextBits();
    // A float in [0, 1), in steps of 2^-24.
    float Value();
    // A float in [min, max], both ends included; the ends may come in either order.
    float Range(float min, float max);
    // An int in [min, max), every one equally likely, or min when the range is empty.
    int Range(int min, int maxExclusive);

    // The float mapping of Range: the top 24 bits of `bits` spread evenly over [min, max], the
    // lowest to min and the highest to max.
    static float MapToRange(uint64_t bits, float min, float max);

private:
    uint64_t state_;
};

}  // namespace kerbside
