#pragma once

namespace kerbside {

class Engine;

// How many rain and snow particles the weather of the loaded scenes asks for. Each kind adds the
// densities of its enabled components whose objects are active, and draws that share of its
// particles, all of them at most: two rain objects make neither more drops nor a second shower.
struct PrecipitationBudget {
    int rain = 0;
    int snow = 0;

    static PrecipitationBudget For(const Engine& engine, int particlesPerKind);
};

}  // namespace kerbside
