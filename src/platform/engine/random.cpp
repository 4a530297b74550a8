#include "platform/engine/random.h"

namespace kerbside {

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
    return d(generator_);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(generator_);
}

}  // namespace kerbside
