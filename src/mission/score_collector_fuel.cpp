/*
 * Keeps the clocks of a drive: fuel, mission countdown and weather. Fuel and weather move by
 * deltaTime on each run, while the countdown is a sequence that takes one off Timer after each
 * waited second. A nearly empty tank kills the engine and opens PetrolScreen; a countdown at zero
 * starts the fail sequence and freezes the game, and OnRewardedAd then grants more time.
 */
#include <cstdio>

#include "mission/score_collector.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "state/scene_refs.h"

namespace kerbside {

namespace {

constexpr double kTankSeconds = 320;
constexpr float kAlarmLow = 0.398f, kAlarmHigh = 0.4f;
constexpr float kEmpty = 0.02f;

// At least two digits: 5 reads 05.
void SetTwoDigits(const Ref<Text>& text, int32_t value, const char* suffix) {
    if (!text) return;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d%s", value, suffix);
    text->text = buffer;
}

}  // namespace

Sequence ScoreCollector::PetrolSlider() {
    if (!SliderImage) co_return;
    Prefs().SetFloat("Fuel", SliderImage->Fill());
    if (IsPetrol) {
        co_await WaitSeconds{0.5};
        // Tested again after the wait, because the image may go while the sequence is suspended.
        if (SliderImage)
            SliderImage->SetFill(SliderImage->Fill() + float(Owner().GetEngine().Time().deltaTime));
        co_await WaitSeconds{2};
        IsPetrol = false;
    } else {
        // A deltaTime of 0.016 takes off 0.00005, so steps adding up to 313.6 seconds bring a fill
        // of 1 down to kEmpty.
        SliderImage->SetFill(SliderImage->Fill() +
                             float(Owner().GetEngine().Time().deltaTime / -kTankSeconds));
    }
    if (!SliderImage) co_return;
    const float level = SliderImage->Fill();
    if (level > kAlarmLow && level < kAlarmHigh) StartSequence(Refill());
    if (level <= kEmpty) {
        if (CarControl) CarControl->KillEngine();
        SetActive(PetrolScreen, true);
    }
}

Sequence ScoreCollector::Refill() {
    SetActive(RefillAlarm, true);
    co_await WaitSeconds{3};
    SetActive(RefillAlarm, false);
}

Sequence ScoreCollector::TimerForLevel() {
    // A newer countdown, or the end of this one's mission, ends this one.
    const uint32_t mine = ++countdownMission_;
    while (mine == countdownMission_) {
        if (Timer <= 0) {
            // The time-out's fail screen always offers the extension, also after a fall into water.
            SetActive(WatchAdButton, true);
            StartSequence(FailC());
            Freeze(true);
            co_return;
        }
        co_await WaitSeconds{1};
        // Tested before the decrement: after a change of mission during the wait, Timer is no
        // longer this countdown's to reduce.
        if (mine != countdownMission_) co_return;
        --Timer;
        // 125 seconds show as 02: and 05. Minutes wrap at an hour, so 3600 shows 00: and 00.
        SetTwoDigits(SecText, Timer % 60, "");
        SetTwoDigits(MinText, (Timer / 60) % 60, ":");
    }
}

void ScoreCollector::OnRewardedAd() {
    SetActive(MissionFailScreen, false);
    Freeze(false);
    IsTime = true;
    Timer = 100;
}

// Each change has a one-second window because the summed deltaTime rarely hits an exact value;
// repeating the same settings within it does no harm. Rain starts at 15, snow at 125 and clear
// weather at 260, which lasts through the restart at 360 until the next 15.
void ScoreCollector::WeatherCycle() {
    Engine& engine = Owner().GetEngine();
    TimerForWeather += float(engine.Time().deltaTime);
    const float t = TimerForWeather;
    if (t > 15 && t < 16) {
        SetActive(Rain, true);
        SetActive(Snow, false);
        if (DirecLight) DirecLight->intensity = 0;
        engine.Render().ambientIntensity = 0;
    } else if (t > 125 && t < 126) {
        SetActive(Rain, false);
        SetActive(Snow, true);
        if (DirecLight) DirecLight->intensity = 0;
    } else if (t > 260 && t < 261) {
        SetActive(Rain, false);
        SetActive(Snow, false);
        if (DirecLight) DirecLight->intensity = 1;
    } else if (t > 360 && t < 361) {
        TimerForWeather = 0;
    }
}

void ScoreCollector::ToggleHeadLight() {
    IsHeadLight = !IsHeadLight;
    SetActive(HeadLight, IsHeadLight);
}

}  // namespace kerbside
