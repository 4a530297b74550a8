#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

class ScoreCollector;
class Text;

// A line under the complete screen's reward telling what else the mission cost: the coins its
// impacts took and the fuel it burnt. It sits on the player car beside the mission controller,
// counts the impact penalties the controller charged from a mission's start (its offer accepted)
// to its end, and writes the line while the complete screen shows.
class MissionSummary : public Behaviour {
    KERBSIDE_TYPE(MissionSummary)
public:
    Ref<ScoreCollector> Missions;
    Ref<Text> SummaryLine;

    // The running or the last mission's: impacts that cost coins, those coins, and the share of a
    // full tank burnt (refills not taken off).
    int32_t impacts = 0;
    int32_t coinsLost = 0;
    float fuelUsed = 0;
    bool counting = false;

    // "2 impacts: -60 coins   Fuel used: 31% of a tank".
    static std::string SummaryText(int32_t impacts, int32_t coinsLost, float fuelUsed);

protected:
    void Update() override;

private:
    float FuelLevel() const;
    // Starts counting as a mission starts and stops as it ends.
    void FollowMission();

    float lastFuel_ = 0;
    // The collector's charges before the running mission began.
    int32_t chargedBefore_ = 0;
};

}  // namespace kerbside
