#include "platform/engine/random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kerbside {

namespace {
constexpr int kFloatBits = 24;  // a float's significand: every step is exact
constexpr uint64_t kFloatSteps = (uint64_t(1) << kFloatBits) - 1;
}  // namespace

uint64_t Random::NextBits() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::Value() {
    return float(NextBits() >> (64 - kFloatBits)) * (1.0f / float(uint64_t(1) << kFloatBits));
}

float Random::MapToRange(uint64_t bits, float min, float max) {
    if (max < min) std::swap(min, max);
    double unit = double(bits >> (64 - kFloatBits)) / double(kFloatSteps);
    // An explicit fused multiply-add rounds once on every machine, where a compiler might fuse
    // a * b + c on one and not on another.
    float value = float(std::fma(double(max) - double(min), unit, double(min)));
    return std::clamp(value, min, max);
}

float Random::Range(float min, float max) {
    return MapToRange(NextBits(), min, max);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));  // at most 2^32 - 1
    // Multiply and shift, redrawing the few values that would favour the low end.
    const uint32_t threshold = uint32_t(-uint32_t(span)) % uint32_t(span);
    uint64_t product;
    do {
        product = (NextBits() >> 32) * span;
    } while (uint32_t(product) < threshold);
    return int(int64_t(min) + int64_t(product >> 32));
}

}  // namespace kerbside
