/*
 * Each frame, Update has FollowMission decide whether a mission is running, then adds the fuel
 * gauge's drop since the frame before, then rewrites the text if the complete screen is up. The
 * totals are cleared only as the next mission starts, so they are still there for that screen
 * after counting has stopped.
 */
#include "mission/mission_summary.h"

#include <cmath>

#include "mission/score_collector.h"
#include "platform/engine/ui_components.h"
#include "state/scene_refs.h"

namespace kerbside {

KERBSIDE_REFLECT(MissionSummary, Behaviour) {
    KERBSIDE_FIELDS(Missions, SummaryLine, impacts, coinsLost, fuelUsed, counting);
}

std::string MissionSummary::SummaryText(int32_t impacts, int32_t coinsLost, float fuelUsed) {
    std::string line = impacts == 0 ? "No impacts"
                       : impacts == 1
                           ? "1 impact: -" + std::to_string(coinsLost) + " coins"
                           : std::to_string(impacts) + " impacts: -" + std::to_string(coinsLost) + " coins";
    // 0.314 of a tank gives 31. A negative amount gives 0, and so does NaN or infinity, which
    // lround could not turn into a usable number.
    const long percent = std::isfinite(fuelUsed) ? std::lround(std::fmax(fuelUsed, 0.0f) * 100) : 0;
    return line + "   Fuel used: " + std::to_string(percent) + "% of a tank";
}

float MissionSummary::FuelLevel() const {
    const Image* gauge = Missions ? Missions->SliderImage.Get() : nullptr;
    return gauge ? gauge->Fill() : 0;
}

void MissionSummary::FollowMission() {
    const bool running = Missions && Missions->RunningMission() != ScoreCollector::Running::None;
    // Until a mission runs, what the collector charged is not the mission's.
    if (!running) chargedBefore_ = Missions ? Missions->impactsCharged : 0;
    // True only on a mission's first frame; taking the level here keeps fuel burnt earlier out of
    // the sum.
    if (running && !counting) {
        fuelUsed = 0;
        lastFuel_ = FuelLevel();
    }
    counting = running;
    if (counting) {
        // With 3 charged before the mission and 5 now, this is 2.
        impacts = Missions->impactsCharged - chargedBefore_;
        coinsLost = impacts * ScoreCollector::kImpactPenalty;
    }
}

void MissionSummary::Update() {
    if (!Missions) return;
    FollowMission();
    if (counting) {
        // Only what the gauge lost: a refill on the way does not give burnt fuel back.
        const float level = FuelLevel();
        // Readings of 0.8, 0.5, 1.0 and 0.9 add 0.3 and 0.1, so 0.4 in all.
        if (level < lastFuel_) fuelUsed += lastFuel_ - level;
        lastFuel_ = level;
    }
    if (SummaryLine && ActiveInScene(Missions->CompleteScreen))
        SummaryLine->text = SummaryText(impacts, coinsLost, fuelUsed);
}

}  // namespace kerbside
