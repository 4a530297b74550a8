/*
 * Writes a car's tuning to the preferences store and reads it back. Save and Load both walk
 * ForEachValue, which pairs each value with its key, and the lambda they pass picks the storage
 * form from the value's type. The marker key frames the exchange: Save sets it after the values,
 * and Load checks it before touching any.
 */
#include "platform/vehicle/vehicle_tuning.h"

#include <string>
#include <type_traits>

#include "platform/store/prefs_store.h"

namespace kerbside {

namespace {

// Same order as the wheels array, since the index pairs them: wheels[2].camber is stored under
// "RL.camber" after the prefix.
constexpr const char* kWheelKeys[4] = {"FL", "FR", "RL", "RR"};
// Written last, so a save cut short by a crash reads as no save.
constexpr const char* kSavedMarker = "saved";
// Colours keep every channel exactly, as floats.
constexpr const char* kChannelKeys[4] = {".r", ".g", ".b", ".a"};
// Paired by index with kChannelKeys, so the two lists must keep the same order.
constexpr float Color::*kChannels[4] = {&Color::r, &Color::g, &Color::b, &Color::a};

// The one list of saved values, for both directions.
template <class Tuning, class Visit>
void ForEachValue(Tuning& t, Visit&& visit) {
    // These names are the stored keys. Renaming one makes earlier saves read as lacking that
    // value; a value added here is both saved and loaded.
    visit("maxspeed", t.maxspeed);
    visit("brakeTorque", t.brakeTorque);
    visit("engineTorque", t.engineTorque);
    visit("drivetrain", t.drivetrain);
    visit("gearShiftingThreshold", t.gearShiftingThreshold);
    visit("clutchInertia", t.clutchInertia);
    visit("tcs", t.tcs);
    visit("abs", t.abs);
    visit("esp", t.esp);
    visit("steeringHelper", t.steeringHelper);
    visit("steeringHelperStrength", t.steeringHelperStrength);
    visit("counterSteering", t.counterSteering);
    visit("steerAngleSensitivityAdjuster", t.steerAngleSensitivityAdjuster);
    visit("useNOS", t.useNOS);
    visit("useTurbo", t.useTurbo);
    visit("useExhaustFlame", t.useExhaustFlame);
    visit("useRevLimiter", t.useRevLimiter);
    visit("useClutchMarginAtFirstGear", t.useClutchMarginAtFirstGear);
    visit("tyreSmokeColor", t.tyreSmokeColor);
    visit("headlightColor", t.headlightColor);
    visit("wheelModel", t.wheelModel);
    for (size_t i = 0; i < t.wheels.size(); ++i) {
        const std::string w = std::string(kWheelKeys[i]) + ".";
        visit(w + "camber", t.wheels[i].camber);
        visit(w + "suspensionDistance", t.wheels[i].suspensionDistance);
        visit(w + "springForce", t.wheels[i].springForce);
        visit(w + "springDamper", t.wheels[i].springDamper);
        visit(w + "suspensionTarget", t.wheels[i].suspensionTarget);
    }
}

}  // namespace

void VehicleTuning::Save(PrefsStore& store, std::string_view prefix) const {
    const std::string base(prefix);
    ForEachValue(*this, [&](const std::string& name, const auto& value) {
        using V = std::remove_cvref_t<decltype(value)>;
        const std::string key = base + name;
        // Bools, the drivetrain and the wheel model share the integer branch: true is stored as 1,
        // AllWheel as 2. The enum's numbers are therefore part of the save format.
        if constexpr (std::is_same_v<V, float>)
            store.SetFloat(key, value);
        else if constexpr (std::is_same_v<V, Color>)
            for (size_t i = 0; i < 4; ++i) store.SetFloat(key + kChannelKeys[i], value.*kChannels[i]);
        else
            store.SetInt(key, int32_t(value));
    });
    store.SetInt(base + kSavedMarker, 1);
}

bool VehicleTuning::Load(const PrefsStore& store, std::string_view prefix) {
    const std::string base(prefix);
    if (store.GetInt(base + kSavedMarker) != 1) return false;
    // A key missing from an older save keeps the car's current value.
    ForEachValue(*this, [&](const std::string& name, auto& value) {
        using V = std::remove_cvref_t<decltype(value)>;
        const std::string key = base + name;
        // Colours come before the HasKey test because their bare key is never written, only the
        // four channel keys. Each channel falls back to its own current value.
        if constexpr (std::is_same_v<V, Color>) {
            for (size_t i = 0; i < 4; ++i)
                value.*kChannels[i] = store.GetFloat(key + kChannelKeys[i], value.*kChannels[i]);
        } else if (!store.HasKey(key)) {
            // Leaves only the lambda; the walk goes on with the next value.
            return;
        } else if constexpr (std::is_same_v<V, float>) {
            value = store.GetFloat(key, value);
        } else if constexpr (std::is_same_v<V, bool>) {
            value = store.GetInt(key) != 0;
        } else if constexpr (std::is_same_v<V, Drivetrain>) {
            // A number outside the enum, such as 7, leaves the current drivetrain in place.
            int32_t mode = store.GetInt(key);
            if (mode >= int32_t(Drivetrain::FrontWheel) && mode <= int32_t(Drivetrain::Biased))
                value = V(mode);
        } else {
            value = V(store.GetInt(key, int32_t(value)));
        }
    });
    return true;
}

}  // namespace kerbside
