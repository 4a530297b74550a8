/*
 * Scales the coin's rect layout frame by frame from the size captured once in Start, so spins do
 * not add up errors.
 */
#include "scenes/coin_spin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

KERBSIDE_REFLECT(CoinSpin, Behaviour) {
    KERBSIDE_FIELDS(flag, turnsPerSecond, swell);
}

void CoinSpin::Start() {
    if (const auto* layout = Owner().GetComponent<RectLayout>()) {
        width_ = layout->width;
        height_ = layout->height;
    }
}

void CoinSpin::LateUpdate() {
    auto* layout = Owner().GetComponent<RectLayout>();
    if (!layout) return;
    const Animator* animator = Owner().GetComponent<Animator>();
    if (!animator || !animator->GetBool(flag)) {
        // At turn 0 the spin formulas give the resting size as well, so returning here leaves
        // nothing unrestored, and an idle coin's layout is not written.
        if (turn_ == 0) return;
        turn_ = 0;
        layout->width = width_;
        layout->height = height_;
        return;
    }
    turn_ = std::fmod(turn_ + turnsPerSecond * float(GetEngine().Time().deltaTime), 1.0f);
    // A quarter turn, 0.25, gives cos 0 and sin 1: a tenth of the width and, with swell 0.2, 1.2
    // times the height.
    const float angle = 2 * std::numbers::pi_v<float> * turn_;
    // Never quite edge-on, so the coin does not blink out.
    layout->width = width_ * std::max(0.1f, std::abs(std::cos(angle)));
    layout->height = height_ * (1 + swell * std::abs(std::sin(angle)));
}

}  // namespace kerbside
