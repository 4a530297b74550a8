/*
 * Holds the fixed mission tables, indexed from 0, from which the mission board takes its time
 * limits, targets and rewards.
 */
#pragma once

#include <cstdint>

namespace kerbside {

// The missions an offer can make, by mission number.
struct ItemMission {
    int32_t timer;   // seconds
    int32_t target;  // items to collect
};

inline constexpr ItemMission kGiftPackCatalogue[] = {{100, 2}, {250, 4}, {350, 5}, {450, 6}, {600, 8}};
inline constexpr ItemMission kDiamondCatalogue[] = {{90, 2}, {250, 3}, {400, 5}, {550, 7}, {700, 9}};
// Item missions store no reward of their own: the first gift pack mission pays 2 * 300 = 600.
inline constexpr int32_t kCoinsPerItem = 300;

struct PassengerMission {
    int32_t timer;
    int32_t reward;
    const char* description;
};

// Each description repeats its reward as text, so the two must be changed together.
inline constexpr PassengerMission kPassengerCatalogue[] = {
    {250, 1000,
     "Pick And Drop passenger In City\nRemaning Distance From Passenger Is Mention OnScreen :Dist: "
     "\n\nREWARD  : "
     "1000 "},
    {350, 1500, "Pick Passenger From The City.\nDrop Passenger On Highway\n\nREWARD  : 1500 "},
    {450, 2000, "Pick Passenger From The Highway.\nDrop Passenger In City\n\nREWARD  : 2000 "},
    {550, 2500,
     "Flight Is about to TakeOff.Pick Passenger From City.\nDrive As fast As You Can Drop Passenger On "
     "Station\n\nREWARD  : 2500 "},
};

// These must match the table lengths: NextMissionText checks a number against them before
// indexing.
inline constexpr int32_t kGiftPackMissionCount = 5, kDiamondMissionCount = 5, kPassengerMissionCount = 4;

}  // namespace kerbside
