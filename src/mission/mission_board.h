#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

// The city's mission board: the car's trigger reaction pauses the game and shows the board; this
// fills in the next mission of each kind from the stored counters and closes it again.
class MissionBoard : public Behaviour {
    KERBSIDE_TYPE(MissionBoard)
public:
    enum class Kind { GiftPack, Diamond, Passenger };

    Ref<SceneObject> MissionList;
    Ref<SceneObject> Checkpoint;
    // The trigger that showed the board; the trigger reaction switched it off.
    Ref<SceneObject> BoardTrigger;
    Ref<SceneObject> PlayerCar;
    Ref<Text> GiftPackNext;
    Ref<Text> DiamondNext;
    Ref<Text> PassengerNext;
    // The trigger is switched on again only once the car is this far from it on the ground;
    // switched on around the car it would report the car entering and show the board again.
    float RearmDistance = 8;

    // Back to free roaming.
    void Close();

    // What the board says about mission `number` of a kind.
    static std::string NextMissionText(Kind kind, int32_t number);

protected:
    void Update() override;

private:
    void Fill();

    bool shown_ = false;
    bool rearm_ = false;
};

}  // namespace kerbside
