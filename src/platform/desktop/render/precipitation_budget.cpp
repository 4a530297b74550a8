/*
 * Sums precipitation densities per kind and turns each sum into a whole number of particles.
 */
#include "platform/desktop/render/precipitation_budget.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/render_components.h"

namespace kerbside {

PrecipitationBudget PrecipitationBudget::For(const Engine& engine, int particlesPerKind) {
    float rain = 0, snow = 0;
    for (const Precipitation* p : engine.ActivePrecipitation()) {
        // A negative or unset density adds nothing rather than thinning the others.
        if (!p->enabled || !(p->density > 0)) continue;
        (p->kind == Precipitation::Kind::Rain ? rain : snow) += p->density;
    }
    // The cap applies to the sum: of 1800 particles, densities 0.4 and 0.8 give 1800, while 0.25
    // alone gives 450.
    auto count = [&](float share) {
        return int(std::lround(std::min(share, 1.0f) * float(particlesPerKind)));
    };
    return {count(rain), count(snow)};
}

}  // namespace kerbside
