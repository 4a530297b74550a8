/*
 * Sets up the driving scene as either the city or one offroad track, then serves its buttons and
 * the end of a track. Start reads the stored track number and places the car; Update waits for the
 * shared arrival flag, then stores the next number and starts the advert and complete screen.
 * Going on to that track is a plain reload of the scene, so the stored number carries progress
 * from one load to the next. Pausing and completing both all but stop the game clock, which Resume
 * or the next Start sets going again.
 */
#include "mission/play_handler.h"

#include <array>
#include <string>
#include <string_view>

#include "mission/advert_then_screen.h"
#include "mission/score_collector.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/command_table.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"
#include "services/ads_manager.h"
#include "services/feedback_more_games_generic_share_manager.h"
#include "state/game_manager.h"
#include "state/scene_numbers.h"
#include "state/scene_refs.h"
#include "state/shared_flags.h"
#include "state/sound_setting.h"

namespace kerbside {

KERBSIDE_REFLECT(PlayHandler, Behaviour) {
    KERBSIDE_FIELDS(Levels, PlayerPosition, LevelCompleteScreen, AdMAayAppear, PausePanel, PlayerCar,
                    SettingPanel, OffRoadTracks, City, ButtonS, a, SoundOnImage, SoundOffImage);
    KERBSIDE_OPS(OnPlaySceneButtonClick, SoundON, SoundOFf);
    KERBSIDE_ROUTINES(AdMayAppearOnPause, AdMayAppearOnOffroadComplete);
}

namespace {

constexpr int32_t kTrackCount = 4;
// One real hour moves game time on by 0.36 seconds. This and the scale below are under
// BackOnRoad::kHeldTimeScale, so a car reset is refused while either holds.
constexpr double kPausedTimeScale = 0.0001;
constexpr double kTrackCompleteTimeScale = 0.000001;
constexpr const char* kTrackKey = "OffroadMissionNo";

// The button names in case order, and the cases by name.
constexpr std::array<std::string_view, 8> kCommandNames = {"OnNextLeve",        "OnHome",   "OnPause",
                                                           "OnRestart",         "OnResume", "SettingPanel",
                                                           "SettingPanelClose", "RateUs"};
enum class Command { NextLevel, Home, Pause, Restart, Resume, OpenSettings, CloseSettings, RateUs };
// Checks the count only: two names swapped would still compile and make each button do the other's
// work.
static_assert(kCommandNames.size() == size_t(Command::RateUs) + 1);

const CommandTable& Commands() {
    static const CommandTable table(kCommandNames);
    return table;
}

void HideBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

}  // namespace

SceneObject* PlayHandler::Entry(const std::vector<Ref<SceneObject>>& list, int32_t index,
                                const char* listName) const {
    // May come back null, so callers test the result before using it.
    return SceneEntry(list, index, "PlayHandler", listName, GetLog());
}

void PlayHandler::Click() const {
    if (ButtonS) ButtonS->Play();
}

void PlayHandler::Awake() {
    HideBanner();
}

void PlayHandler::Start() {
    HideBanner();
    PrefsStore& prefs = Prefs();
    RestoreSound(GetEngine(), SoundOnImage.Get(), SoundOffImage.Get());

    if (prefs.HasKey(kTrackKey)) {
        a = prefs.GetInt(kTrackKey, 0);
    } else {
        a = 0;
        prefs.SetInt(kTrackKey, 0);
    }

    Engine& engine = Owner().GetEngine();
    // Restart and Next reload this scene without restoring the scale that a pause or a completed
    // track left behind.
    engine.Time().timeScale = 1.0;
    // In the city the car stays where the scene has it, and the track number is left as stored.
    if (SharedFlags::WhichLevel) {
        SetActive(OffRoadTracks, false);
        SetActive(City, true);
        return;
    }

    // After the last track the tracks come round again; the store keeps its number until the next
    // completion writes one. A number below the first (never written by the game) is read as the
    // first too, or offroad mode would show no track for good.
    if (a < 0)
        GetLog().Write("Stored " + std::string(kTrackKey) + " " + std::to_string(a) +
                       " is below the first track; track 1 is shown");
    // After the fourth track the store holds 4: track 0 is shown, and completing it stores 1.
    if (a >= kTrackCount || a < 0) a = 0;
    SetActive(City, false);
    SetActive(OffRoadTracks, true);
    if (SceneObject* track = Entry(Levels, a, "Levels")) track->SetActive(true);
    // PlayerPosition runs parallel to Levels, with entry a the starting pose for track a. Without
    // a pose or a car, nothing is moved.
    if (SceneObject* pose = Entry(PlayerPosition, a, "PlayerPosition"); pose && PlayerCar) {
        PlayerCar->SetPosition(pose->Position());
        PlayerCar->SetRotation(pose->Rotation());
    }
}

void PlayHandler::Update() {
    if (!ScoreCollector::IsDestination) return;
    // Cleared before anything else so that one arrival counts once; left set, it would start
    // another sequence and skip a further track on each frame.
    ScoreCollector::IsDestination = false;
    StartSequence(AdMayAppearOnOffroadComplete());
    Owner().GetEngine().Time().timeScale = kTrackCompleteTimeScale;
    ++a;
    // Stored on arrival, not when Next is pressed, so any later load of the offroad scene starts
    // on the following track. From here on, a - 1 is the track just completed.
    Prefs().SetInt(kTrackKey, a);
}

int PlayHandler::CommandCase(std::string_view name) {
    return Commands().CaseOf(name);
}

void PlayHandler::OnPlaySceneButtonClick(const std::string& WhichButton) {
    const int command = CommandCase(WhichButton);
    // An unknown name leaves here, before the click sound or any other effect.
    if (command == CommandTable::kNoCase) return;

    Engine& engine = Owner().GetEngine();
    switch (Command(command)) {
        case Command::NextLevel:
            Click();
            // Only a completed track is left behind; without one there is nothing to switch off.
            if (a >= 1)
                if (SceneObject* done = Entry(Levels, a - 1, "Levels")) done->SetActive(false);
            engine.LoadScene(kDrivingScene);
            break;
        case Command::Home:
            Click();
            GameManager::IsHomeAd = true;
            engine.LoadScene(kMenuScene);
            break;
        case Command::Pause:
            Click();
            StartSequence(AdMayAppearOnPause());
            engine.Time().timeScale = kPausedTimeScale;
            break;
        case Command::Restart:
            Click();
            engine.LoadScene(kDrivingScene);
            break;
        case Command::Resume:
            // Undoes what the pause put up, the panel and the banner, along with its time scale.
            SetActive(PausePanel, false);
            HideBanner();
            engine.Time().timeScale = 1.0;
            Click();
            break;
        case Command::OpenSettings:
            Click();
            SetActive(SettingPanel, true);
            break;
        case Command::CloseSettings:
            Click();
            SetActive(SettingPanel, false);
            break;
        case Command::RateUs:
            Click();
            if (auto* links = FeedbackMoreGamesGenericShareManager::Instance()) links->OpenFeedback();
            break;
        default:
            break;
    }
}

void PlayHandler::SoundON() {
    ChooseSound(GetEngine(), true, SoundOnImage.Get(), SoundOffImage.Get());
}

void PlayHandler::SoundOFf() {
    ChooseSound(GetEngine(), false, SoundOnImage.Get(), SoundOffImage.Get());
}

Sequence PlayHandler::AdMayAppearOnPause() {
    // The wait has to be in real seconds: at the paused scale, one second of game time would take
    // 10,000 real ones and the panel would seem never to come.
    return AdvertThenScreen(AdMAayAppear, &AdsManager::ShowNimboAd, PausePanel);
}

Sequence PlayHandler::AdMayAppearOnOffroadComplete() {
    // Same steps as for a pause, with a different advert call and the complete screen at the end;
    // Update starts it once for each arrival.
    return AdvertThenScreen(AdMAayAppear, &AdsManager::ShowInterstitial, LevelCompleteScreen);
}

}  // namespace kerbside
