/*
 * Drives the level set-up and the pause menu of PlayHandler inside a small two-scene engine and
 * checks what the player would see, hear and find stored. The fixture keeps the wanted store
 * values and list lengths as plain fields; a test fills them in first, then Start writes the
 * store, runs the menu scene and loads the driving scene, whose builder records its objects for
 * the checks. Time moves only through Frames, which steps the advert simulation and the engine
 * together. Static flags carry the chosen mode and the arrival into the handler, so they are reset
 * around each test. The last test swaps this set-up for Bullet physics, to see the car stay where
 * it was put.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/window/kerbside_content.h"
#include "build_settings.h"
#include "menu/main_scene_handler.h"
#include "mission/play_handler.h"
#include "mission/score_collector.h"
#include "platform/adnet/ad_simulation.h"
#include "platform/desktop/physics/bullet_physics.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/physics_components.h"
#include "platform/os/recording_links.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/game_scenes.h"
#include "services/ads_manager.h"
#include "services/feedback_more_games_generic_share_manager.h"
#include "state/game_manager.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

// Tracks are numbered from 0, so 3 is the last one and a stored 4 is the first number past the
// end.
constexpr int kTracks = 4;
// Texts that Color's ToHex is expected to give for the sound switch in force and for the other
// one.
constexpr const char* kActive = "00FF37FF";
constexpr const char* kInactive = "00FFF4FF";

// Where each track's start pose is in the world: the tracks' parent stands turned and away from
// the origin, so a pose's local values are not its world values.
const Vec3 kTracksAt{-400, 2, 50};
const Quat kTracksTurn = Quat::AngleAxis(90, Vec3::Up());
// No two tracks share a pose: track 0 gives (10, 0.5, 0) and track 3 gives (40, 0.5, -60), so a
// car put on the wrong track's pose fails the check.
Vec3 PoseAt(int track) {
    return {10.0f * float(track + 1), 0.5f, -20.0f * float(track)};
}
// Turns of 30, 60, 90 and 120 degrees for tracks 0 to 3, before the parent's own 90 are added.
Quat PoseTurn(int track) {
    return Quat::AngleAxis(30.0f * float(track + 1), Vec3::Up());
}

// What the driving scene of a test holds, as its builder leaves it.
struct DrivingScene {
    // These point at objects of the scene now loaded. Each load of the driving scene runs the
    // builder again and replaces the whole record, so don't keep a pointer copied from it across a
    // reload.
    SceneObject* city = nullptr;
    SceneObject* offroad = nullptr;
    // Both lists hold all kTracks entries, even when a test gives the handler shorter ones.
    std::vector<SceneObject*> tracks, poses;
    SceneObject* car = nullptr;
    SceneObject* levelComplete = nullptr;
    SceneObject* adMayAppear = nullptr;
    SceneObject* pausePanel = nullptr;
    SceneObject* settingPanel = nullptr;
    AudioSource* click = nullptr;
    Image* soundOn = nullptr;
    Image* soundOff = nullptr;
    PlayHandler* handler = nullptr;
};

// The pieces of the driving scene that the level set-up and the pause menu wire to, behind the
// simulated advert networks and recording links. Scene 0 holds the facade, as the menu does.
class PlayHandlerTest : public ::testing::Test {
public:
    void SetUp() override {
        // Statics outlive an engine, so a flag raised in one test could steer the next; they are
        // reset both here and in TearDown.
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
        // Must be set before the simulation is built from it. The tests count the primary
        // network's interstitial after a completed track and the video network's after a pause.
        fill_.SetReady(AdNetworkKind::Primary, AdFormat::Banner, true);
        fill_.SetReady(AdNetworkKind::Primary, AdFormat::Interstitial, true);
        fill_.SetReady(AdNetworkKind::Video, AdFormat::Interstitial, true);
    }
    void TearDown() override {
        // The world goes first because its engine's services hold pointers into the simulation.
        world_.reset();
        sim_.reset();
        TypeRegistry::ResetStatics();
    }

    // Scene 0, one frame of it, then the driving scene in the given mode.
    void Start(bool city = false) {
        // Set storedInts_, storedTexts_ and the entry counts before calling this; changing the
        // stored lists afterwards has no effect on the running game.
        sim_ = std::make_unique<AdSimulation>(fill_);
        auto menu = [](Engine& e) { e.CreateObject("AdsManager").AddComponent<AdsManager>(); };
        auto driving = [this](Engine& e) { BuildDriving(e); };
        world_ = std::make_unique<TestWorld>(
            std::vector<SceneDefinition>{{"Sample", menu}, {"MAINSCENE", driving}});
        // Written before any scene loads, so the handler finds these values as if an earlier run
        // had left them. A key not listed stays missing, which is how a first run is made.
        for (const auto& [key, value] : storedInts_) world_->store.SetInt(key, value);
        for (const auto& [key, value] : storedTexts_) world_->store.SetText(key, value);
        Engine& e = world_->engine;
        // The services have to be in place before scene 0 creates the facade that uses them.
        e.Services().Set<PrimaryAdNetwork>(&sim_->Primary());
        e.Services().Set<VideoAdNetwork>(&sim_->Video());
        e.Services().Set<ThirdAdNetwork>(&sim_->Third());
        e.Services().Set<SystemLinks>(&links_);
        e.LoadFirstScene();
        Frames(2);
        // True picks the city, false the offroad tracks. It must be set before the load below,
        // since the handler sets up its level when the driving scene starts.
        MainSceneHandler::WhichLevel = city;
        e.LoadScene(1);
        // The load is carried out by the next frame, so the recorded scene is there only after
        // this one.
        Frames(1);
        // Baseline for Clicks(). A reload makes a new audio source with a count of its own, so
        // read Clicks() before the frame that changes scene.
        clicksBefore_ = int(scene_.click->PlayCount());
    }

    void BuildDriving(Engine& e) {
        // Filled as a local and stored at the end, so no pointer of the previous scene is left in
        // scene_.
        DrivingScene s;
        s.city = &e.CreateObject("City");
        s.offroad = &e.CreateObject("OffRoadTracks");
        s.offroad->localPosition = kTracksAt;
        s.offroad->localRotation = kTracksTurn;
        // The group and its tracks start switched off and the city on, so offroad tests see the
        // handler change both.
        s.offroad->SetActive(false);
        for (int i = 0; i < kTracks; ++i) {
            s.tracks.push_back(&e.CreateObject("Track" + std::to_string(i + 1), s.offroad));
            s.tracks.back()->SetActive(false);
            SceneObject& pose = e.CreateObject("StartPose" + std::to_string(i + 1), s.offroad);
            pose.localPosition = PoseAt(i);
            pose.localRotation = PoseTurn(i);
            s.poses.push_back(&pose);
        }
        s.car = &e.CreateObject("PlayerCar");
        s.car->SetTag("Player");
        // No track's pose is here, so a car still at this place was not moved by the handler.
        s.car->localPosition = {3, 0.6f, 7};
        s.car->AddComponent<RigidBody>();
        auto panel = [&](const char* name) {
            SceneObject& o = e.CreateObject(name);
            o.SetActive(false);
            return &o;
        };
        s.levelComplete = panel("LevelCompleteScreen");
        s.adMayAppear = panel("AdMayAppear");
        s.pausePanel = panel("PausePanel");
        s.settingPanel = panel("SettingPanel");
        s.click = &e.CreateObject("ButtonSound").AddComponent<AudioSource>();
        // Otherwise the source could add a play of its own to the count of clicks.
        s.click->playOnAwake = false;
        s.soundOn = &e.CreateObject("SoundOn").AddComponent<Image>();
        s.soundOff = &e.CreateObject("SoundOff").AddComponent<Image>();

        PlayHandler& h = e.CreateObject("PlayHandler").AddComponent<PlayHandler>();
        // The entry counts cut the handler's lists short independently: with 2 levels and 3 poses
        // it gets tracks 0 and 1 but poses 0 to 2.
        for (int i = 0; i < kTracks; ++i) {
            if (i < levelEntries_) h.Levels.push_back(s.tracks[size_t(i)]);
            if (i < poseEntries_) h.PlayerPosition.push_back(s.poses[size_t(i)]);
        }
        h.LevelCompleteScreen = s.levelComplete;
        h.AdMAayAppear = s.adMayAppear;
        h.PausePanel = s.pausePanel;
        h.PlayerCar = s.car;
        h.SettingPanel = s.settingPanel;
        h.OffRoadTracks = s.offroad;
        h.City = s.city;
        h.ButtonS = s.click;
        h.SoundOnImage = s.soundOn;
        h.SoundOffImage = s.soundOff;
        s.handler = &h;
        scene_ = s;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The adverts advance before the engine's frame, so what they report is there for the
            // game in the same frame. Both the simulation and the world must exist by now.
            sim_->Advance();
            world_->engine.RunFrame(1.0 / 60.0);
        }
    }
    // Enough frames of 1/60 s for `seconds` of real time to have passed.
    void RealSeconds(double seconds) { Frames(int(std::ceil(seconds * 60)) + 1); }

    void Press(const std::string& command) { scene_.handler->OnPlaySceneButtonClick(command); }
    Engine& E() { return world_->engine; }
    PrefsStore& Store() { return world_->store; }
    int Track() const { return ReadInt("a"); }
    // Reads the handler's field through its reflected type. The lookup's result is used unchecked,
    // so the name must be that of a reflected field.
    int ReadInt(const char* field) const {
        return int(PlayHandler::StaticType().FindField(field)->get(scene_.handler).Number());
    }
    // Which tracks are active, as their numbers from 0.
    std::vector<int> ShownTracks() const {
        // Asks for each track's own switch, not its parent's: a track left on inside the
        // switched-off group would still be listed.
        std::vector<int> shown;
        for (int i = 0; i < kTracks; ++i)
            if (scene_.tracks[size_t(i)]->ActiveSelf()) shown.push_back(i);
        return shown;
    }
    size_t Banners() const { return sim_->Primary().Banners().size(); }
    // Clicks since the driving scene started.
    int Clicks() const { return int(scene_.click->PlayCount()) - clicksBefore_; }
    bool Logged(const std::string& line) const { return world_->engine.GetLog().Contains(line); }

    AdFill fill_;
    std::unique_ptr<AdSimulation> sim_;
    RecordingLinks links_;
    std::unique_ptr<TestWorld> world_;
    // Input for Start only; later changes to the stored values go through Store().
    std::vector<std::pair<std::string, int>> storedInts_;
    std::vector<std::pair<std::string, std::string>> storedTexts_;
    int levelEntries_ = kTracks, poseEntries_ = kTracks;
    int clicksBefore_ = 0;
    DrivingScene scene_;
};

void ExpectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

void ExpectSameTurn(Quat got, Quat want, float tolerance = 1e-5f) {
    EXPECT_NEAR(std::fabs(got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w), 1.0f,
                tolerance);
}

TEST_F(PlayHandlerTest, AFirstRunWritesItsDefaultsPlaysSoundAndStartsTrackZero) {
    Start();
    EXPECT_EQ(Store().GetText("Sound"), "On");
    // The key is checked as well as the value, and the fallback is -1, so a missing entry can't
    // pass for a stored 0.
    EXPECT_TRUE(Store().HasKey("OffroadMissionNo"));
    EXPECT_EQ(Store().GetInt("OffroadMissionNo", -1), 0);
    EXPECT_FALSE(E().App().audioPaused);
    EXPECT_EQ(scene_.soundOn->color.ToHex(), kActive);
    EXPECT_EQ(scene_.soundOff->color.ToHex(), kInactive);
    EXPECT_FALSE(scene_.city->ActiveSelf());
    EXPECT_TRUE(scene_.offroad->ActiveSelf());
    EXPECT_EQ(ShownTracks(), std::vector<int>{0});
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 1.0);
}

TEST_F(PlayHandlerTest, CreationHidesTheBannerTheMenuLeftUp) {
    sim_ = std::make_unique<AdSimulation>(fill_);
    // The menu's facade puts its banner up at creation; the driving scene takes it down.
    auto menu = [](Engine& e) { e.CreateObject("AdsManager").AddComponent<AdsManager>(); };
    // The steps of Start are repeated by hand because the banner has to be seen between the two
    // scenes, a moment Start runs past.
    auto driving = [this](Engine& e) { BuildDriving(e); };
    world_ =
        std::make_unique<TestWorld>(std::vector<SceneDefinition>{{"Sample", menu}, {"MAINSCENE", driving}});
    E().Services().Set<PrimaryAdNetwork>(&sim_->Primary());
    E().LoadFirstScene();
    Frames(2);
    ASSERT_EQ(Banners(), 1u);
    E().LoadScene(1);
    Frames(1);
    EXPECT_EQ(Banners(), 0u);
}

struct TrackCase {
    const char* name;
    int stored;
    int shown;
};

class PlayHandlerTrack : public PlayHandlerTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(PlayHandlerTrack, OffroadShowsTheStoredTrackAndPutsTheCarOnItsStartPose) {
    const TrackCase& c = GetParam();
    storedInts_ = {{"OffroadMissionNo", c.stored}};
    Start();
    EXPECT_EQ(ShownTracks(), std::vector<int>{c.shown});
    EXPECT_EQ(Track(), c.shown);
    // A number past the last track is read as 0 but left in the store.
    EXPECT_EQ(Store().GetInt("OffroadMissionNo"), c.stored);
    // The expected world pose is the parent's place plus its turn applied to the local pose.
    ExpectNear(scene_.car->Position(), kTracksAt + kTracksTurn * PoseAt(c.shown));
    ExpectSameTurn(scene_.car->Rotation(), kTracksTurn * PoseTurn(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Stored, PlayHandlerTrack,
                         ::testing::Values(TrackCase{"Zero", 0, 0}, TrackCase{"Three", 3, 3},
                                           TrackCase{"FourIsZero", 4, 0}, TrackCase{"NineIsZero", 9, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PlayHandlerTest, CityModeShowsTheCityAndLeavesTracksAndCarAlone) {
    storedInts_ = {{"OffroadMissionNo", 2}};
    Start(true);
    EXPECT_TRUE(scene_.city->ActiveSelf());
    EXPECT_FALSE(scene_.offroad->ActiveSelf());
    EXPECT_TRUE(ShownTracks().empty());
    ExpectNear(scene_.car->Position(), {3, 0.6f, 7});
    // The stored number is read in city mode too, though no track is shown for it.
    EXPECT_EQ(Track(), 2);
}

TEST_F(PlayHandlerTest, CityModeNeedsNoTrackEntries) {
    // With both lists empty and nothing stored, a lookup of track 0 would log the two lines below.
    levelEntries_ = poseEntries_ = 0;
    Start(true);
    EXPECT_FALSE(Logged("PlayHandler.Levels has no entry 0"));
    EXPECT_FALSE(Logged("PlayHandler.PlayerPosition has no entry 0"));
}

struct SoundCase {
    const char* name;
    const char* stored;
    bool on;
};

class PlayHandlerSound : public PlayHandlerTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(PlayHandlerSound, OnlyTheExactWordOnStartsWithSound) {
    const SoundCase& c = GetParam();
    storedTexts_ = {{"Sound", c.stored}};
    Start();
    EXPECT_EQ(E().App().audioPaused, !c.on);
    EXPECT_EQ(scene_.soundOn->color.ToHex(), c.on ? kActive : kInactive);
    EXPECT_EQ(scene_.soundOff->color.ToHex(), c.on ? kInactive : kActive);
    // A text other than "On" counts as off but is not rewritten.
    EXPECT_EQ(Store().GetText("Sound"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Stored, PlayHandlerSound,
                         ::testing::Values(SoundCase{"On", "On", true}, SoundCase{"Off", "Off", false},
                                           SoundCase{"LowerCase", "on", false},
                                           SoundCase{"UpperCase", "ON", false},
                                           SoundCase{"TrailingBlank", "On ", false},
                                           SoundCase{"Empty", "", false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PlayHandlerTest, TheSoundSwitchesStoreTheChoiceWithoutAClick) {
    Start();
    scene_.handler->SoundOFf();
    EXPECT_EQ(Store().GetText("Sound"), "Off");
    EXPECT_TRUE(E().App().audioPaused);
    EXPECT_EQ(scene_.soundOff->color.ToHex(), kActive);
    EXPECT_EQ(scene_.soundOn->color.ToHex(), kInactive);
    scene_.handler->SoundON();
    EXPECT_EQ(Store().GetText("Sound"), "On");
    EXPECT_FALSE(E().App().audioPaused);
    EXPECT_EQ(scene_.soundOn->color.ToHex(), kActive);
    EXPECT_EQ(scene_.soundOff->color.ToHex(), kInactive);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(PlayHandlerTest, ReachingTheDestinationStoresTheNextTrackAndShowsTheCompleteScreenAfterTheAdverts) {
    storedInts_ = {{"OffroadMissionNo", 1}};
    Start();
    // Counted beforehand, so an advert shown earlier, by the menu for one, doesn't matter.
    const int interstitials = sim_->Shown(AdNetworkKind::Primary, AdFormat::Interstitial);
    // Raised here in place of the arrival; the handler picks it up in its next update and clears
    // it, so one arrival counts once.
    ScoreCollector::IsDestination = true;
    Frames(1);
    EXPECT_FALSE(ScoreCollector::IsDestination);
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 0.000001);
    EXPECT_EQ(Track(), 2);
    EXPECT_EQ(Store().GetInt("OffroadMissionNo"), 2);
    EXPECT_TRUE(scene_.adMayAppear->ActiveSelf());
    Frames(1);
    EXPECT_EQ(Banners(), 1u);

    // One second is 61 frames here, so 62 have passed since the completion: the advert has been
    // shown but the screen has not. After 61 more, about 2.05 s, the screen is up. At this time
    // scale a wait in game time would not end within the test.
    RealSeconds(1);
    EXPECT_EQ(sim_->Shown(AdNetworkKind::Primary, AdFormat::Interstitial), interstitials + 1);
    EXPECT_FALSE(scene_.levelComplete->ActiveSelf());
    RealSeconds(1);
    EXPECT_FALSE(scene_.adMayAppear->ActiveSelf());
    EXPECT_TRUE(scene_.levelComplete->ActiveSelf());
    // The banner stays up over the complete screen.
    EXPECT_EQ(Banners(), 1u);
    // Game time creeps at a millionth of real time.
    const double before = E().Time().time;
    // 60 frames of 1/60 s at a scale of 0.000001 make 0.000001 s of game time.
    Frames(60);
    EXPECT_NEAR(E().Time().time - before, 1e-6, 1e-9);
}

TEST_F(PlayHandlerTest, TheLastTrackStoresFourAndTheNextStartPlaysTrackZero) {
    storedInts_ = {{"OffroadMissionNo", 3}};
    Start();
    ScoreCollector::IsDestination = true;
    Frames(1);
    EXPECT_EQ(Store().GetInt("OffroadMissionNo"), 4);
    // The command is matched letter for letter and has no final "l"; the longer spelling does
    // nothing, as a later test checks.
    Press("OnNextLeve");
    // The completed track is switched off before the scene goes.
    EXPECT_FALSE(scene_.tracks[3]->ActiveSelf());
    Frames(1);
    EXPECT_EQ(ShownTracks(), std::vector<int>{0});
    EXPECT_EQ(Store().GetInt("OffroadMissionNo"), 4);
    ScoreCollector::IsDestination = true;
    Frames(1);
    // Track 0 was played, so 0 + 1 is stored, not 4 + 1: the count goes on from the track shown.
    EXPECT_EQ(Store().GetInt("OffroadMissionNo"), 1);
}

TEST_F(PlayHandlerTest, RestartReplaysTheTrackWhenPausedAndPlaysTheNextOneOnceCompleted) {
    storedInts_ = {{"OffroadMissionNo", 1}};
    Start();
    Press("OnPause");
    Press("OnRestart");
    // The reload reads the stored number again, still 1 after a mere pause, and brings the time
    // scale back from 0.0001 to 1.
    Frames(1);
    EXPECT_EQ(ShownTracks(), std::vector<int>{1});
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 1.0);

    ScoreCollector::IsDestination = true;
    Frames(1);
    Press("OnRestart");
    Frames(1);
    // Completion had already stored 2, so the same button now leads to the next track.
    EXPECT_EQ(ShownTracks(), std::vector<int>{2});
}

TEST_F(PlayHandlerTest, TheCompletionCheckActsInCityModeToo) {
    Start(true);
    ScoreCollector::IsDestination = true;
    Frames(1);
    EXPECT_FALSE(ScoreCollector::IsDestination);
    // Nothing was stored, so the number began at 0 and the arrival moves it to 1 without a track
    // being shown.
    EXPECT_EQ(Store().GetInt("OffroadMissionNo"), 1);
}

TEST_F(PlayHandlerTest, PauseShowsThePanelTwoRealSecondsLaterAndResumeHidesItAndTheBanner) {
    Start();
    const int videos = sim_->Shown(AdNetworkKind::Video, AdFormat::Interstitial);
    Press("OnPause");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 0.0001);
    EXPECT_TRUE(scene_.adMayAppear->ActiveSelf());
    Frames(1);
    EXPECT_EQ(Banners(), 1u);
    // The same timing as on completion, here with the video network's advert: shown within the
    // first second, the panel within the second.
    RealSeconds(1);
    EXPECT_EQ(sim_->Shown(AdNetworkKind::Video, AdFormat::Interstitial), videos + 1);
    EXPECT_FALSE(scene_.pausePanel->ActiveSelf());
    RealSeconds(1);
    EXPECT_FALSE(scene_.adMayAppear->ActiveSelf());
    EXPECT_TRUE(scene_.pausePanel->ActiveSelf());
    EXPECT_EQ(Banners(), 1u);

    Press("OnResume");
    EXPECT_EQ(Clicks(), 2);
    EXPECT_FALSE(scene_.pausePanel->ActiveSelf());
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 1.0);
    Frames(1);
    EXPECT_EQ(Banners(), 0u);
}

TEST_F(PlayHandlerTest, HomeRaisesTheMenuAdvertFlagAndLoadsTheMenu) {
    Start();
    Press("OnHome");
    EXPECT_EQ(Clicks(), 1);
    // The flag is static, so it survives the load and the menu can still read it.
    EXPECT_TRUE(GameManager::IsHomeAd);
    Frames(1);
    EXPECT_EQ(E().ActiveSceneIndex(), 0);
}

TEST_F(PlayHandlerTest, TheSettingsPanelOpensAndClosesWithAClickEach) {
    Start();
    Press("SettingPanel");
    EXPECT_TRUE(scene_.settingPanel->ActiveSelf());
    Press("SettingPanelClose");
    EXPECT_FALSE(scene_.settingPanel->ActiveSelf());
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(PlayHandlerTest, RateUsOpensTheGamesStorePage) {
    Start();
    Press("RateUs");
    EXPECT_EQ(Clicks(), 1);
    ASSERT_EQ(links_.Opened().size(), 1u);
    EXPECT_EQ(links_.Opened()[0],
              std::string(build_settings::kStoreUrl) + FeedbackMoreGamesGenericShareManager::kDetailsPath);
}

TEST_F(PlayHandlerTest, UnknownAndMiscasedCommandsDoNothingAndPlayNoClick) {
    Start();
    const uint64_t loads = E().SceneLoads();
    // Near misses in case, a trailing blank and an added letter: commands are neither trimmed nor
    // matched loosely.
    for (const char* name : {"", "onpause", "ONHOME", "OnRestart ", "Settingpanel", "Ok", "OnNextLevel"})
        Press(name);
    Frames(1);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(E().SceneLoads(), loads);
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 1.0);
    EXPECT_FALSE(scene_.settingPanel->ActiveSelf());
    EXPECT_FALSE(GameManager::IsHomeAd);
}

TEST_F(PlayHandlerTest, NextLevelWithNoCompletedTrackSwitchesNoTrackOffAndStillReloads) {
    Start();
    const uint64_t loads = E().SceneLoads();
    Press("OnNextLeve");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(ShownTracks(), std::vector<int>{0});
    Frames(1);
    EXPECT_EQ(E().SceneLoads(), loads + 1);
    EXPECT_EQ(E().ActiveSceneIndex(), 1);
    // The track number is still 0, and the one before it would be -1; it must not be looked up.
    EXPECT_FALSE(Logged("PlayHandler.Levels has no entry -1"));
}

TEST_F(PlayHandlerTest, MissingTrackEntriesAreLoggedAndSkipped) {
    storedInts_ = {{"OffroadMissionNo", 3}};
    levelEntries_ = 2;
    poseEntries_ = 3;
    Start();
    EXPECT_TRUE(Logged("PlayHandler.Levels has no entry 3"));
    EXPECT_TRUE(Logged("PlayHandler.PlayerPosition has no entry 3"));
    EXPECT_TRUE(ShownTracks().empty());
    ExpectNear(scene_.car->Position(), {3, 0.6f, 7});
    // Completing track 3 leaves track 3 to switch off, which the list does not hold either.
    ScoreCollector::IsDestination = true;
    Frames(1);
    // Cleared so that the line found next comes from the button and not from the level set-up,
    // which logged the same text.
    E().GetLog().Clear();
    Press("OnNextLeve");
    EXPECT_TRUE(Logged("PlayHandler.Levels has no entry 3"));
    Frames(1);
    EXPECT_EQ(E().ActiveSceneIndex(), 1);
}

// The game never writes a number below the first track: it is read as track 1, as one past the
// last is, and said in the log, so offroad mode always shows a track.
TEST_F(PlayHandlerTest, ANegativeStoredTrackIsLoggedAndPlaysTrackOne) {
    storedInts_ = {{"OffroadMissionNo", -2}};
    Start();
    EXPECT_TRUE(Logged("Stored OffroadMissionNo -2 is below the first track; track 1 is shown"));
    EXPECT_EQ(ShownTracks(), std::vector<int>{0});
    ExpectNear(scene_.car->Position(), kTracksAt + kTracksTurn * PoseAt(0));
    EXPECT_EQ(Store().GetInt("OffroadMissionNo"), -2);
}

TEST_F(PlayHandlerTest, TheWindowsTrackOptionHasTheLevelSetUpPlaceTheCar) {
    Start(true);
    // This option counts tracks from 1: 3 means index 2, which is also what ends up in the store.
    // Starting in the city shows that it changes the mode as well.
    ASSERT_TRUE(KerbsideContent().showTrack(E(), 3));
    Frames(1);
    EXPECT_FALSE(scene_.city->ActiveSelf());
    EXPECT_EQ(ShownTracks(), std::vector<int>{2});
    ExpectNear(scene_.car->Position(), kTracksAt + kTracksTurn * PoseAt(2));
    EXPECT_EQ(Store().GetInt("OffroadMissionNo"), 2);
}

// The desktop physics takes the start pose the level set-up gives the car before its first step:
// the car stands on the track's ground, not where the scene built it.
TEST(PlayHandlerOnBullet, TheCarStartsOnTheTrackItWasPutOn) {
    RegisterGameTypes();
    TypeRegistry::ResetStatics();
    const Vec3 pose{-300, 0.62f, 80};
    const Quat turn = Quat::AngleAxis(-60, Vec3::Up());
    auto build = [&](Engine& e) {
        // Ground only under the track: a car left where it was built would fall.
        SceneObject& ground = e.CreateObject("TrackGround");
        // A box 1 m high centred at -0.5, so its top lies at height 0.
        ground.localPosition = {pose.x, -0.5f, pose.z};
        ground.AddComponent<Collider>().size = {40, 1, 40};
        SceneObject& start = e.CreateObject("StartPose1");
        start.localPosition = pose;
        start.localRotation = turn;
        SceneObject& car = e.CreateObject("PlayerCar");
        car.localPosition = {0, 0.62f, 0};
        car.AddComponent<RigidBody>().mass = 1200;
        auto& body = car.AddComponent<Collider>();
        body.size = {1.8f, 1.15f, 4.2f};
        // The box's underside starts at 0.62 + 0.25 - 0.575 = 0.295 m above the ground.
        body.center = {0, 0.25f, 0};
        car.AddComponent<CarController>();
        SceneObject& track = e.CreateObject("Track1");
        track.SetActive(false);
        PlayHandler& h = e.CreateObject("PlayHandler").AddComponent<PlayHandler>();
        // One entry each is enough: nothing is stored, so track 0 is played.
        h.Levels = {&track};
        h.PlayerPosition = {&start};
        h.PlayerCar = &car;
    };
    TestWorld world({{"Sample", [](Engine&) {}}, {"MAINSCENE", build}});
    VehicleRegistry registry;
    world.engine.Services().Set<VehicleRegistry>(&registry);
    BulletPhysics physics(world.engine);
    // Attached before the scene loads, so Bullet runs the car from its first frame.
    world.engine.SetPhysics(&physics);
    world.engine.LoadScene(1);
    world.Frames(1);
    SceneObject* car = world.engine.Find("PlayerCar");
    ASSERT_NE(car, nullptr);
    // After a single frame the car must already be at the pose; the looser bound after 120 frames
    // leaves room to settle but not to fall off the ground.
    EXPECT_LT((car->Position() - pose).Length(), 0.05f);
    world.Frames(120);
    EXPECT_LT((car->Position() - pose).Length(), 0.5f) << "it stands where it was put";
    ExpectSameTurn(car->Rotation(), turn, 1e-3f);
    // This test has no fixture to reset the statics for it.
    TypeRegistry::ResetStatics();
}

}  // namespace
}  // namespace kerbside::testing
