#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "build_settings.h"
#include "garage/color_picker_tester.h"
#include "garage/main_ui_manager.h"
#include "garage/metirial_picker.h"
#include "menu/main_scene_handler.h"
#include "platform/adnet/ad_simulation.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/os/recording_links.h"
#include "platform/os/share_sheet.h"
#include "scenes/game_scenes.h"
#include "services/ads_manager.h"
#include "services/feedback_more_games_generic_share_manager.h"
#include "state/game_manager.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

// Compared with ToHex of the two sound images: the switch in force has the first colour and the
// other one the second.
constexpr const char* kActive = "00FF37FF";
constexpr const char* kInactive = "00FFF4FF";
// A hundred frames to a game second, so the usual tolerance of 0.03 in the timing checks allows
// three frames of slack.
constexpr double kStep = 0.01;

// The panels the menu switches between, by field name.
const std::vector<std::string> kPanels = {"MainPanel",      "MidPanel",           "DownSubMainPanel",
                                          "GaragePanel",    "UpgradesPanel",      "ModsPanel",
                                          "SettingPanel",   "ColorPickerScreen",  "CarFrontBumperPanel",
                                          "CarLightsPanel", "CarBackBumperPanel", "TyrePanel"};
// These all start switched off and are kept out of kPanels, so ShownPanels does not report them;
// tests ask for them by name through Shown.
const std::vector<std::string> kOtherObjects = {"STARTBUTTON", "AdNotAvailablePanel", "LoadingPanel",
                                                "GateOpenSound"};
// Indexed like CarGates. The two doors on a side share a flag name, and are told apart by each
// entry having its own animator.
const char* const kDoorFlags[] = {"IsGateLeft",  "IsGateLeft", "IsGateRight",
                                  "IsGateRight", "IsBonut",    "IsBack"};

struct RecordingShareSheet final : ShareSheet {
    void Share(const ShareMessage& message) override { shared.push_back(message); }
    std::vector<ShareMessage> shared;
};

// The menu scene cut down to what its controller wires to: every panel a plain object named after
// its field, the texts and sound buttons, the car with its paint material, the colour picker bridge,
// six gates with animators, the screens, the mode highlights, the loading bar and the click sound,
// behind the simulated advert networks and recording links. Scene 1 is a stand-in.
class MainSceneHandlerTest : public ::testing::Test {
public:
    void SetUp() override {
        RegisterGameTypes();
        // Flags such as IsHomeAd are static, so a test that needs one set has to do it after this
        // reset and before Create.
        TypeRegistry::ResetStatics();
        // Lets the primary network have an interstitial ready from the start; it is set before
        // Create builds the simulation from fill_.
        fill_.SetReady(AdNetworkKind::Primary, AdFormat::Interstitial, true);
    }
    void TearDown() override {
        // The world goes first because its services hold plain pointers to the simulated networks,
        // and its menu a plain pointer to the paint. The statics are reset last, so nothing
        // written while the scene is torn down is left behind.
        world_.reset();
        sim_.reset();
        TypeRegistry::ResetStatics();
    }

    // Builds the menu scene as a starting game does: its creation work runs, no frame yet.
    void Create() {
        sim_ = std::make_unique<AdSimulation>(fill_);
        auto menu = [this](Engine& e) { Build(e); };
        auto driving = [](Engine& e) { e.CreateObject("DrivingScene"); };
        world_ = std::make_unique<TestWorld>(
            std::vector<SceneDefinition>{{"Sample", menu}, {"MAINSCENE", driving}});
        // Stored values and services go in before the first scene is loaded, because the menu
        // already reads its coins and sound choice while it is being created.
        for (const auto& [key, value] : storedInts_) Store().SetInt(key, value);
        for (const auto& [key, value] : storedTexts_) Store().SetText(key, value);
        E().Services().Set<PrimaryAdNetwork>(&sim_->Primary());
        E().Services().Set<VideoAdNetwork>(&sim_->Video());
        E().Services().Set<ThirdAdNetwork>(&sim_->Third());
        E().Services().Set<SystemLinks>(&links_);
        E().Services().Set<ShareSheet>(&sheet_);
        E().LoadFirstScene();
    }
    // Creation and the first frame.
    void Start() {
        Create();
        Frames(1);
        // Taken after the first frame, so Clicks counts only the clicks a test causes itself.
        clicksAtStart_ = int(click_->PlayCount());
    }
    // Started, with the menu's own loading screen over.
    void Loaded() {
        Start();
        // The loading screen takes about 3.0 s, so this leaves 0.2 s to spare. Tests that press
        // buttons start from here, since the same panel and bar are used again for the driving
        // scene.
        RunFor(3.2);
        ASSERT_FALSE(Shown("LoadingPanel"));
    }

    void Build(Engine& e) {
        // The builder runs again when a test reloads scene 0. Pointers from the earlier scene are
        // dead by then, so the map and the lists are emptied before being refilled.
        fields_.clear();
        // The menu holds the advert facade, as the game's does.
        e.CreateObject("AdsManager").AddComponent<AdsManager>();
        // Makes a plain object and files it under its name, so that the controller's fields and
        // the tests' Shown and ShowOnly all refer to the same object.
        auto object = [&](const std::string& name, bool active) {
            SceneObject& o = e.CreateObject(name);
            o.SetActive(active);
            fields_[name] = &o;
            return &o;
        };
        for (const auto& name : kPanels) object(name, name == "MainPanel" || name == "MidPanel");
        for (const auto& name : kOtherObjects) object(name, false);
        auto text = [&](const char* name) { return &e.CreateObject(name).AddComponent<Text>(); };

        MainSceneHandler& h = e.CreateObject("MainSceneHandler").AddComponent<MainSceneHandler>();
        h.MainPanel = fields_["MainPanel"];
        h.GaragePanel = fields_["GaragePanel"];
        h.DownSubMainPanel = fields_["DownSubMainPanel"];
        h.MidPanel = fields_["MidPanel"];
        h.CarFrontBumperPanel = fields_["CarFrontBumperPanel"];
        h.CarLightsPanel = fields_["CarLightsPanel"];
        h.CarBackBumperPanel = fields_["CarBackBumperPanel"];
        h.TyrePanel = fields_["TyrePanel"];
        h.UpgradesPanel = fields_["UpgradesPanel"];
        h.ModsPanel = fields_["ModsPanel"];
        h.STARTBUTTON = fields_["STARTBUTTON"];
        h.SettingPanel = fields_["SettingPanel"];
        h.ColorPickerScreen = fields_["ColorPickerScreen"];
        h.AdNotAvailablePanel = fields_["AdNotAvailablePanel"];
        h.LoadingPanel = fields_["LoadingPanel"];
        h.GateOpenSound = fields_["GateOpenSound"];
        // This source keeps its default playOnAwake, unlike the click sound below; the door test
        // relies on it playing once each time its object is switched on.
        gateSound_ = &fields_["GateOpenSound"]->AddComponent<AudioSource>();

        gates_.clear();
        // The number of gates is read here, so a test wanting a shorter list must change
        // gateEntries_ before Create.
        for (int i = 0; i < gateEntries_; ++i) {
            SceneObject& gate = e.CreateObject("Gate" + std::to_string(i));
            gates_.push_back(&gate.AddComponent<Animator>());
            h.CarGates.push_back(&gate);
        }
        screens_.clear();
        for (int i = 0; i < 4; ++i) {
            screens_.push_back(&e.CreateObject("Screen" + std::to_string(i)));
            h.Screens.push_back(screens_.back());
        }
        // The order matters to the mode tests, where index 0 is the city, 1 the jungle, 2 the
        // mountain and 3 the desert.
        highlights_.clear();
        for (int i = 0; i < 4; ++i) {
            highlights_.push_back(&e.CreateObject("HighLight" + std::to_string(i)));
            h.HighLightModButtons.push_back(highlights_.back());
        }

        car_ = &e.CreateObject("PlayerCar");
        // The fixture owns the material and the component gets a bare pointer, which lets a test
        // read or change the paint directly through paint_.
        paint_ = std::make_shared<Material>("CarBody", Color::FromBytes(200, 0, 0));
        car_->AddComponent<MetirialPicker>().carMat = paint_.get();
        h.Car = car_;
        picker_ = &e.CreateObject("ColorPicker").AddComponent<ColorPickerTester>();
        h.colorPicker = picker_;

        bar_ = &e.CreateObject("LoadingBar").AddComponent<Image>();
        bar_->SetFill(0);
        h.LoadingBar = &bar_->Owner();
        click_ = &e.CreateObject("ButtonSound").AddComponent<AudioSource>();
        // Keeps the source silent at scene start, so its play count rises only when the controller
        // plays a click.
        click_->playOnAwake = false;
        h.ButtonS = click_;
        h.ModDiscriptionText = modText_ = text("ModDiscriptionText");
        h.WhichMissionText = missionText_ = text("WhichMissionText");
        h.TotalMoenyTExt = coinsText_ = text("TotalMoenyTExt");
        h.NoMoneyText = noMoney_ = text("NoMoneyText");
        // The notice is shown by enabling the text component, not by activating its object, so it
        // starts disabled and the paint tests watch this flag.
        noMoney_->enabled = false;
        h.SoundOnImage = soundOn_ = &e.CreateObject("SoundOn").AddComponent<Image>();
        h.SoundOffImage = soundOff_ = &e.CreateObject("SoundOff").AddComponent<Image>();
        handler_ = &h;
        // Kept beside the plain pointer because it turns false once the menu scene is unloaded,
        // which the plain pointer cannot show.
        handlerRef_ = &h;
    }

    void Frames(int n, double step = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            // The advert simulation moves on once per frame, whatever the step, and does so before
            // the engine frame, so the menu's checks in that frame come after it.
            sim_->Advance();
            E().RunFrame(step);
        }
    }
    // Rounds to the nearest frame count, so a quotient that lands just under a whole number does
    // not lose a frame; 3.2 s gives 320 frames.
    void RunFor(double seconds) { Frames(int(std::lround(seconds / kStep)), kStep); }
    // Game seconds of small frames until `done` holds; a large figure when it never does.
    double SecondsUntil(const std::function<bool()>& done, double limit = 10) {
        // At least one frame runs before the first check, and the result includes the frame in
        // which the condition came true, so something already true gives 0.01. The figure returned
        // on failure lies far outside every EXPECT_NEAR range, so a timeout fails the check.
        for (double t = kStep; t <= limit; t += kStep) {
            Frames(1, kStep);
            if (done()) return t;
        }
        return 1e9;
    }

    void Press(const std::string& command) { handler_->OnGateButtonClick(command); }
    // Only the named panels on.
    void ShowOnly(const std::set<std::string>& shown) {
        // Sets the objects directly instead of pressing buttons, so arranging a state costs no
        // clicks and triggers none of the controller's side effects.
        for (const auto& name : kPanels) fields_[name]->SetActive(shown.count(name) != 0);
    }
    // The panels on, in the order of kPanels, space-separated.
    std::string ShownPanels() const {
        std::string shown;
        // Walking kPanels fixes the order of the words, so the expected strings depend on that
        // list and not on the order in which the panels were opened.
        for (const auto& name : kPanels)
            if (fields_.at(name)->ActiveSelf()) shown += (shown.empty() ? "" : " ") + name;
        return shown;
    }
    bool Shown(const std::string& field) const { return fields_.at(field)->ActiveSelf(); }
    std::vector<bool> Highlights() const {
        std::vector<bool> on;
        for (auto* mark : highlights_) on.push_back(mark->ActiveSelf());
        return on;
    }
    // A private field through the reflection; missing, and a failure, once the menu is gone.
    Value Private(const char* field) const {
        // Checked before handler_ is used, since that pointer still holds the old address after
        // the scene has been unloaded.
        if (!handlerRef_) {
            ADD_FAILURE() << "the menu scene has gone";
            return {};
        }
        return MainSceneHandler::StaticType().FindField(field)->get(handler_);
    }
    bool ReadyMark() const {
        const Value mark = Private("IsLEvelLoading");
        // A missing value or one that is not a bool counts as false, so the mark reads as unset
        // instead of being dereferenced.
        return mark.As<bool>() && *mark.As<bool>();
    }

    Engine& E() { return world_->engine; }
    PrefsStore& Store() { return world_->store; }
    int Clicks() const { return int(click_->PlayCount()) - clicksAtStart_; }
    int Interstitials() const { return sim_->Shown(AdNetworkKind::Primary, AdFormat::Interstitial); }

    AdFill fill_;
    std::unique_ptr<AdSimulation> sim_;
    RecordingLinks links_;
    RecordingShareSheet sheet_;
    std::unique_ptr<TestWorld> world_;
    // Both lists are copied into the store by Create, so filling them later has no effect on the
    // menu.
    std::vector<std::pair<std::string, int>> storedInts_;
    std::vector<std::pair<std::string, std::string>> storedTexts_;
    int gateEntries_ = 6;
    int clicksAtStart_ = 0;

    std::map<std::string, SceneObject*> fields_;
    MainSceneHandler* handler_ = nullptr;
    Ref<MainSceneHandler> handlerRef_;
    std::vector<Animator*> gates_;
    std::vector<SceneObject*> screens_, highlights_;
    SceneObject* car_ = nullptr;
    std::shared_ptr<Material> paint_;
    ColorPickerTester* picker_ = nullptr;
    Image* bar_ = nullptr;
    AudioSource* click_ = nullptr;
    AudioSource* gateSound_ = nullptr;
    Text *modText_ = nullptr, *missionText_ = nullptr, *coinsText_ = nullptr, *noMoney_ = nullptr;
    Image *soundOn_ = nullptr, *soundOff_ = nullptr;
};

// Creation and the first frame.

TEST_F(MainSceneHandlerTest, AFirstRunGetsItsCoinsShownAndSoundOnAtCreation) {
    // No frame is run here: the grant of 3000 coins, its label and the sound state must all be in
    // place from creation alone.
    Create();
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 3000);
    EXPECT_EQ(coinsText_->text, "3000");
    EXPECT_EQ(Store().GetText("Sound"), "On");
    EXPECT_FALSE(E().App().audioPaused);
    EXPECT_EQ(soundOn_->color.ToHex(), kActive);
    EXPECT_EQ(soundOff_->color.ToHex(), kInactive);
}

TEST_F(MainSceneHandlerTest, StoredCoinsAreKeptAndNotShownByTheMenu) {
    storedInts_ = {{"TotalCurrency", 40}};
    Create();
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 40);
    // The label stays blank because the menu writes it when it changes the coins, not when it
    // merely finds some stored.
    EXPECT_EQ(coinsText_->text, "");
}

struct SoundCase {
    const char* name;
    const char* stored;
    bool on;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class MainSceneHandlerSound : public MainSceneHandlerTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(MainSceneHandlerSound, OnlyTheExactWordOnStartsWithSound) {
    const SoundCase& c = GetParam();
    storedTexts_ = {{"Sound", c.stored}};
    Create();
    // Any other text, even a lower-case "on", starts the menu muted, and the stored text is left
    // as it was found.
    EXPECT_EQ(E().App().audioPaused, !c.on);
    EXPECT_EQ(soundOn_->color.ToHex(), c.on ? kActive : kInactive);
    EXPECT_EQ(soundOff_->color.ToHex(), c.on ? kInactive : kActive);
    EXPECT_EQ(Store().GetText("Sound"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Stored, MainSceneHandlerSound,
                         ::testing::Values(SoundCase{"On", "On", true}, SoundCase{"LowerCase", "on", false},
                                           SoundCase{"Off", "Off", false}, SoundCase{"Empty", "", false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(MainSceneHandlerTest, TheSoundSwitchesStoreTheChoiceWithoutAClick) {
    Start();
    // Called directly and not through the command table, and the test expects no button click from
    // either switch.
    handler_->SoundOFf();
    EXPECT_EQ(Store().GetText("Sound"), "Off");
    EXPECT_TRUE(E().App().audioPaused);
    EXPECT_EQ(soundOff_->color.ToHex(), kActive);
    EXPECT_EQ(soundOn_->color.ToHex(), kInactive);
    handler_->SoundON();
    EXPECT_EQ(Store().GetText("Sound"), "On");
    EXPECT_FALSE(E().App().audioPaused);
    EXPECT_EQ(soundOn_->color.ToHex(), kActive);
    EXPECT_EQ(soundOff_->color.ToHex(), kInactive);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(MainSceneHandlerTest, TheFirstFrameHandsOverThePaintAndSetsTheModeTheWeatherAndFullSpeed) {
    Create();
    // Stands for a slowed clock left over from before; the first frame must put it back to 1, or
    // the timed loading screen would hardly advance.
    E().Time().timeScale = 0.0001;
    Frames(1);
    EXPECT_EQ(picker_->selectedCarMat.Get(), paint_.get());
    EXPECT_DOUBLE_EQ(E().Time().timeScale, 1.0);
    EXPECT_TRUE(MainSceneHandler::WhichLevel);
    EXPECT_TRUE(MainSceneHandler::ISWeatherr);
    EXPECT_TRUE(Shown("LoadingPanel"));
}

// The menu's loading screen.

TEST_F(MainSceneHandlerTest, TheLoadingBarFillsInTwentyStepsAndTheScreenHoldsASecondAfter) {
    Start();
    std::vector<float> fills{bar_->Fill()};
    double fullAt = 0, t = 0;
    while (Shown("LoadingPanel") && t < 10) {
        Frames(1, kStep);
        t += kStep;
        // Records a value only when it differs from the last one, so the list holds each distinct
        // fill in order and its length gives the number of steps.
        if (bar_->Fill() != fills.back()) fills.push_back(bar_->Fill());
        if (fullAt == 0 && bar_->Fill() >= 1) fullAt = t;
        // The camera flag must not come on while the loading panel still covers the menu.
        EXPECT_FALSE(MainUIManager::IsCamOn && Shown("LoadingPanel"));
    }
    // 0, twenty steps of 0.05 to full, then the fill is reset to 0 as the screen goes.
    ASSERT_EQ(fills.size(), 22u);
    for (size_t i = 1; i <= 20; ++i) EXPECT_NEAR(fills[i], 0.05f * float(i), 1e-4f) << i;
    EXPECT_EQ(fills.back(), 0.0f);
    // The first step a second in, one every 0.05 s, and the full bar held one more second.
    EXPECT_NEAR(fullAt, 1.95, 0.03);
    // The figures add up as 1 + 20 × 0.05 + 1: the twentieth step is followed by its own 0.05 s
    // pause before the last second, which is why this is 3.0 and not 2.95.
    EXPECT_NEAR(t, 3.0, 0.03);
    EXPECT_TRUE(MainUIManager::IsCamOn);
}

TEST_F(MainSceneHandlerTest, ComingHomeShowsOneInterstitialAsTheLoadingScreenStarts) {
    // Set before Create so that the flag is already up when the menu starts, as it would be on
    // returning from a drive.
    GameManager::IsHomeAd = true;
    Create();
    Frames(3);
    EXPECT_FALSE(GameManager::IsHomeAd);
    EXPECT_EQ(Interstitials(), 1);
    RunFor(3.2);
    // The next visit to the menu finds the flag cleared.
    E().LoadScene(0);
    Frames(3);
    RunFor(3.2);
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(MainSceneHandlerTest, AFirstStartShowsNoInterstitial) {
    Create();
    Frames(3);
    EXPECT_EQ(Interstitials(), 0);
}

// Loading the driving scene.

TEST_F(MainSceneHandlerTest, StartMisionsHoldsTheDrivingSceneUntilTheFullBarHasShownHalfASecond) {
    // The menu's own loading screen must be over first, because it uses the same panel and bar
    // that are timed here.
    Loaded();
    const int before = Interstitials();
    Press("StartMisions");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(Shown("LoadingPanel"));
    EXPECT_EQ(bar_->Fill(), 0.0f);

    // The load begins 0.4 s in, held back.
    RunFor(0.35);
    // A missing value means that no load has been started yet, so checks at 0.35 s and 0.55 s
    // bracket the start at 0.4 s.
    EXPECT_TRUE(Private("sceneLoadingOperation").IsMissing());
    RunFor(0.2);
    ASSERT_FALSE(Private("sceneLoadingOperation").IsMissing());
    EXPECT_EQ(Interstitials(), before);

    // One interstitial a second in, as the bar starts.
    double t = 0.55 + SecondsUntil([&] { return Interstitials() > before; });
    EXPECT_NEAR(t, 1.0, 0.05);
    // The scene index is asked first: once the driving scene is active the bar has gone with the
    // menu, and the short circuit keeps it from being touched.
    t += SecondsUntil([&] { return E().ActiveSceneIndex() == 1 || bar_->Fill() >= 1; });
    EXPECT_NEAR(t, 1.95, 0.05);
    // Loaded long since, it waits for the ready mark.
    ASSERT_EQ(E().ActiveSceneIndex(), 0);
    // The operation's progress stands at 0.9 while activation is held back, which shows the load
    // is finished but waiting.
    EXPECT_NEAR(Private("sceneLoadingOperation").Number(), 0.9, 1e-4);
    EXPECT_EQ(E().ActiveSceneIndex(), 0);
    t += SecondsUntil([&] { return E().ActiveSceneIndex() == 1; });
    // Made up of 1 s before the bar, twenty steps of 0.05 s and the half second with the bar full.
    EXPECT_NEAR(t, 2.5, 0.05);
    EXPECT_EQ(Interstitials(), before + 1);
    EXPECT_NE(E().Find("DrivingScene"), nullptr);
}

TEST_F(MainSceneHandlerTest, TheReadyMarkIsClearedAsActivationIsAllowed) {
    Loaded();
    Press("StartMisions");
    // Stops at the first frame that ends with the mark set. The scene index comes first here too,
    // since asking for the mark after the menu has gone would record a failure.
    SecondsUntil([&] { return E().ActiveSceneIndex() == 1 || ReadyMark(); });
    ASSERT_EQ(E().ActiveSceneIndex(), 0);
    // The next frame's check allows activation and clears the mark; the frame after, the scene goes.
    Frames(1, kStep);
    ASSERT_EQ(E().ActiveSceneIndex(), 0);
    EXPECT_FALSE(ReadyMark());
    Frames(1, kStep);
    EXPECT_EQ(E().ActiveSceneIndex(), 1);
}

// The per-frame checks.

struct BackFromGarageCase {
    const char* name;
    std::set<std::string> before;
    std::string after;
};

void PrintTo(const BackFromGarageCase& c, std::ostream* os) {
    *os << c.name;
}

class MainSceneHandlerBackFromGarage : public MainSceneHandlerTest,
                                       public ::testing::WithParamInterface<BackFromGarageCase> {};

// The flag is used up in a single frame. Closing several part panels still opens the garage just
// once, and when none was open the other panels stay as they were, so the garage is not forced
// open.
TEST_P(MainSceneHandlerBackFromGarage, ClosesThePartPanelsAndReopensTheGarageOnlyWhenOneWasOpen) {
    const BackFromGarageCase& c = GetParam();
    Loaded();
    ShowOnly(c.before);
    MainUIManager::IsBackFromGarage = true;
    Frames(1);
    EXPECT_FALSE(MainUIManager::IsBackFromGarage);
    EXPECT_EQ(ShownPanels(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, MainSceneHandlerBackFromGarage,
    ::testing::Values(BackFromGarageCase{"Tyre", {"TyrePanel"}, "GaragePanel"},
                      BackFromGarageCase{"FrontBumper", {"CarFrontBumperPanel"}, "GaragePanel"},
                      BackFromGarageCase{
                          "TwoAtOnce", {"CarLightsPanel", "CarBackBumperPanel"}, "GaragePanel"},
                      BackFromGarageCase{"NoPartPanel", {"DownSubMainPanel"}, "DownSubMainPanel"},
                      BackFromGarageCase{"Nothing", {}, ""}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(MainSceneHandlerTest, AWatchedAdvertPaysTwoHundredCoinsOnce) {
    storedInts_ = {{"TotalCurrency", 50}};
    Loaded();
    GameManager::IsAdWatch = true;
    Frames(1);
    EXPECT_FALSE(GameManager::IsAdWatch);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 250);
    EXPECT_EQ(coinsText_->text, "250");
    // Further frames must not pay again: the flag is cleared along with the payment, so 50 becomes
    // 250 and stays there.
    Frames(2);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 250);
}

TEST_F(MainSceneHandlerTest, AFailedAdvertShowsTheNoticeForASecond) {
    Loaded();
    GameManager::IsAdNotAvailable = true;
    Frames(1, kStep);
    EXPECT_FALSE(GameManager::IsAdNotAvailable);
    EXPECT_TRUE(Shown("AdNotAvailablePanel"));
    // The frame that raised the notice has already run, so its step is added to the time measured
    // from there.
    EXPECT_NEAR(kStep + SecondsUntil([&] { return !Shown("AdNotAvailablePanel"); }), 1.0, 0.03);
}

TEST_F(MainSceneHandlerTest, RewrdedAdAsksForAVideoAndAWatchedOneIsPaid) {
    fill_.SetReady(AdNetworkKind::Primary, AdFormat::Rewarded, true);
    // A stored zero still counts as stored coins, so the starting 3000 are not granted and the
    // reward alone makes 200.
    storedInts_ = {{"TotalCurrency", 0}};
    Loaded();
    Press("RewrdedAd");
    EXPECT_EQ(Clicks(), 1);
    // Gives the simulated video a few frames to be shown and to end, and the menu a frame to
    // notice the reward.
    Frames(5);
    EXPECT_EQ(sim_->Shown(AdNetworkKind::Primary, AdFormat::Rewarded), 1);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 200);
}

TEST_F(MainSceneHandlerTest, AWatchedAdAtTheLargestBalanceKeepsItThere) {
    fill_.SetReady(AdNetworkKind::Primary, AdFormat::Rewarded, true);
    storedInts_ = {{"TotalCurrency", std::numeric_limits<int32_t>::max()}};
    Loaded();
    Press("RewrdedAd");
    Frames(5);
    EXPECT_EQ(Store().GetInt("TotalCurrency"), std::numeric_limits<int32_t>::max());
}

// The command table.

struct NavigationCase {
    const char* name;
    std::set<std::string> from;
    const char* command;
    std::string to;
    int clicks;
    bool quits;
};

void PrintTo(const NavigationCase& c, std::ostream* os) {
    *os << c.name;
}

class MainSceneHandlerNavigation : public MainSceneHandlerTest,
                                   public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(MainSceneHandlerNavigation, ACommandLeadsFromItsPanelsToTheNext) {
    const NavigationCase& c = GetParam();
    Loaded();
    // Replaces whatever the menu opened by itself, so each row starts from exactly its own panels,
    // including combinations the buttons may never produce.
    ShowOnly(c.from);
    Press(c.command);
    EXPECT_EQ(ShownPanels(), c.to);
    EXPECT_EQ(Clicks(), c.clicks);
    EXPECT_EQ(E().App().quitRequested, c.quits);
}

const std::set<std::string> kMain = {"MainPanel", "MidPanel"};

// Back tests the panels in a fixed order: main, sub menu, garage, then picker. From the garage
// alone it ends in the sub menu, because the sub menu's test is already past when the garage step
// opens that panel; in the other order one press would fall through to the main menu. With sub
// menu and garage both open, both steps act, leaving main, middle and sub menu. An open settings
// panel is closed on its own, without a click and without quitting.
INSTANTIATE_TEST_SUITE_P(
    States, MainSceneHandlerNavigation,
    ::testing::Values(
        NavigationCase{"MainGarage", kMain, "OnGarageClick", "DownSubMainPanel", 1, false},
        NavigationCase{"MainPlayMods", kMain, "OnPlayModsClick", "ModsPanel", 1, false},
        NavigationCase{"MainSettings", kMain, "SettingPanel", "MainPanel MidPanel SettingPanel", 1, false},
        NavigationCase{"SubMenuVisual", {"DownSubMainPanel"}, "OnVisualClick", "GaragePanel", 1, false},
        NavigationCase{"SubMenuUpgrade", {"DownSubMainPanel"}, "OnUpgradeClick", "UpgradesPanel", 1, false},
        NavigationCase{"GarageFrontBumper", {"GaragePanel"}, "FrontBumper", "CarFrontBumperPanel", 1, false},
        NavigationCase{"GarageCarLight", {"GaragePanel"}, "CarLight", "CarLightsPanel", 1, false},
        NavigationCase{
            "GarageCarBackBumper", {"GaragePanel"}, "CarBackBumper", "CarBackBumperPanel", 1, false},
        NavigationCase{"GarageTyre", {"GaragePanel"}, "Tyre", "TyrePanel", 1, false},
        NavigationCase{"GarageColor", {"GaragePanel"}, "ColorChangeButton", "ColorPickerScreen", 1, false},
        NavigationCase{"PickerClose", {"ColorPickerScreen"}, "OnColorPickclose", "", 1, false},
        // The back button, step by step, each step seeing what the ones before it left.
        NavigationCase{"BackMainQuits", kMain, "OnBackClick", "MainPanel MidPanel", 1, true},
        NavigationCase{"BackSubMenu", {"DownSubMainPanel"}, "OnBackClick", "MainPanel MidPanel", 1, false},
        NavigationCase{"BackGarage", {"GaragePanel"}, "OnBackClick", "DownSubMainPanel", 1, false},
        NavigationCase{"BackUpgrades", {"UpgradesPanel"}, "OnBackClick", "DownSubMainPanel", 1, false},
        NavigationCase{"BackMods", {"ModsPanel"}, "OnBackClick", "MainPanel MidPanel", 1, false},
        NavigationCase{"BackPicker", {"ColorPickerScreen"}, "OnBackClick", "GaragePanel", 1, false},
        NavigationCase{"BackSettingsOverMain",
                       {"MainPanel", "MidPanel", "SettingPanel"},
                       "OnBackClick",
                       "MainPanel MidPanel",
                       0,
                       false},
        NavigationCase{"BackSettingsOverGarage",
                       {"GaragePanel", "SettingPanel"},
                       "OnBackClick",
                       "GaragePanel",
                       0,
                       false},
        NavigationCase{
            "BackQuitsAndGoesOn", {"MainPanel", "ModsPanel"}, "OnBackClick", "MainPanel MidPanel", 1, true},
        NavigationCase{"BackSubMenuThenGarage",
                       {"DownSubMainPanel", "GaragePanel"},
                       "OnBackClick",
                       "MainPanel MidPanel DownSubMainPanel",
                       1,
                       false},
        NavigationCase{"BackGarageThenPicker",
                       {"GaragePanel", "ColorPickerScreen"},
                       "OnBackClick",
                       "DownSubMainPanel GaragePanel",
                       1,
                       false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(MainSceneHandlerTest, OnUpgradeClickRaisesTheUpgradeAnimationFlag) {
    Loaded();
    ShowOnly({"DownSubMainPanel"});
    Press("OnUpgradeClick");
    EXPECT_TRUE(MainSceneHandler::IsRaceAnim);
}

// The three commands run in sequence on one menu, so each check depends on the state before it.
// The click count is 1 after the first two and must still be 1 after MainMenu, which therefore
// adds none.
TEST_F(MainSceneHandlerTest, TheTuningAndUpgradeScreensSwitchTheScreensAndTheCar) {
    Loaded();
    auto screens = [&] {
        std::vector<bool> on;
        for (auto* s : screens_) on.push_back(s->ActiveSelf());
        return on;
    };
    Press("TuningMenu");
    EXPECT_TRUE(MainSceneHandler::IsTuning);
    EXPECT_FALSE(car_->ActiveSelf());
    Press("UpgradeMenu");
    EXPECT_EQ(screens(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(Clicks(), 1);
    Press("MainMenu");
    EXPECT_EQ(screens(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(car_->ActiveSelf());
    EXPECT_FALSE(MainSceneHandler::IsTuning);
    EXPECT_EQ(Clicks(), 1);
}

struct ModeCase {
    const char* name;
    const char* command;
    const char* title;
    const char* description;
    int highlight;
    bool startButton;
    // WhichLevel is true for the city and false for the jungle. The two modes that are not ready
    // keep whatever was chosen before, so their rows have the same value twice.
    bool levelBefore, levelAfter;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class MainSceneHandlerMode : public MainSceneHandlerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MainSceneHandlerMode, AModeButtonShowsItsTextsAndOnlyItsHighlight) {
    const ModeCase& c = GetParam();
    Loaded();
    ShowOnly({"ModsPanel"});
    // Everything starts in the opposite state: all highlights on and the start button the reverse
    // of what is expected. A command that forgot to write one of them would then fail.
    for (auto* mark : highlights_) mark->SetActive(true);
    fields_["STARTBUTTON"]->SetActive(!c.startButton);
    MainSceneHandler::WhichLevel = c.levelBefore;
    Press(c.command);
    EXPECT_EQ(missionText_->text, c.title);
    EXPECT_EQ(modText_->text, c.description);
    std::vector<bool> want(4, false);
    // Exactly one mark may remain; for index 2 the wanted list is false, false, true, false.
    want[size_t(c.highlight)] = true;
    EXPECT_EQ(Highlights(), want);
    EXPECT_EQ(Shown("STARTBUTTON"), c.startButton);
    EXPECT_EQ(MainSceneHandler::WhichLevel, c.levelAfter);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(ShownPanels(), "ModsPanel");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MainSceneHandlerMode,
    ::testing::Values(
        ModeCase{"City", "OnPlayCityButton", "CITY",
                 "IN THIS MODE YOU HAVE TO CLEAR ALL\nDIFFIRENT MISSIONS LIKE PICK PASSENGERS,\nFIND "
                 "DIAMONDS,GIFTPACKS THAT WILL HELP \nYOU TO EARN MONEY,\n\nSO TO PLAY PRESS START BUTTON",
                 0, true, false, true},
        ModeCase{"Offroad", "OnPlayOffRoadButton", "JUNGLE",
                 "IN THIS MODE YOU HAVE TO  CLEAR ALL\nOFFROAD TRICKY TRACKS. COLLECT\nCHECKPOINTS ON THE "
                 "TRACK THAT\nWILL HELP YOU TO EARN MONEY:-\n\nSO TO PLAY PRESS START BUTTON",
                 1, true, true, false},
        ModeCase{"ComingSoonKeepsCity", "ComingSoon", "MOUNTAIN", "COMING SOON", 2, false, true, true},
        ModeCase{"ComingSoon2KeepsOffroad", "ComingSoon2", "DESERT", "COMING SOON", 3, false, false, false}),
    [](const auto& c) { return std::string(c.param.name); });

// Runs two modes in a row, so the hidden button and the kept level follow from a real earlier
// choice and not from values the test put there.
TEST_F(MainSceneHandlerTest, ComingSoonAfterTheCityHidesTheStartButtonAndKeepsTheCity) {
    Loaded();
    MainSceneHandler::WhichLevel = false;
    Press("OnPlayCityButton");
    ASSERT_TRUE(Shown("STARTBUTTON"));
    Press("ComingSoon");
    EXPECT_FALSE(Shown("STARTBUTTON"));
    EXPECT_TRUE(MainSceneHandler::WhichLevel);
}

class MainSceneHandlerDoor : public MainSceneHandlerTest, public ::testing::WithParamInterface<int> {};

TEST_P(MainSceneHandlerDoor, APressTogglesItsPartAndPlaysTheDoorSoundEachTime) {
    // Listed in the order of CarGates, so one index picks the command, the animator and the flag
    // together.
    const char* const commands[] = {"LeftFrontButton", "LeftBackButton", "RightFrontButton",
                                    "RightBackButton", "Bonut",          "BackBonut"};
    const int entry = GetParam();
    Loaded();
    // Plays are counted from here, after the menu has loaded, so only the two presses below add to
    // the number.
    const uint32_t sounds = gateSound_->PlayCount();
    Press(commands[entry]);
    EXPECT_TRUE(gates_[size_t(entry)]->GetBool(kDoorFlags[entry]));
    EXPECT_TRUE(Shown("GateOpenSound"));
    // The sound's object is switched off again after 0.7 s. That has to happen before the second
    // press, since switching on an object that is already on would not start the sound afresh.
    EXPECT_NEAR(SecondsUntil([&] { return !Shown("GateOpenSound"); }), 0.7, 0.03);
    Press(commands[entry]);
    EXPECT_FALSE(gates_[size_t(entry)]->GetBool(kDoorFlags[entry]));
    EXPECT_EQ(gateSound_->PlayCount(), sounds + 2);
    // No other part moved, and a door is no button click.
    for (size_t i = 0; i < gates_.size(); ++i)
        if (int(i) != entry) {
            // An empty list is stricter than a false flag: it shows that the other animators were
            // never written to at all.
            EXPECT_TRUE(gates_[i]->Bools().empty()) << i;
        }
    EXPECT_EQ(Clicks(), 0);
}

std::string PartName(const ::testing::TestParamInfo<int>& c) {
    const char* const parts[] = {"LeftFront", "LeftBack", "RightFront", "RightBack", "Bonnet", "Boot"};
    // Range(0, 6) leaves out its upper end, so the indices 0 to 5 match these six names.
    return parts[c.param];
}

INSTANTIATE_TEST_SUITE_P(Gates, MainSceneHandlerDoor, ::testing::Range(0, 6), PartName);

// Commands are matched exactly as spelled, odd capitals included: "pRIVACY" works while "privacy"
// does not. A name that is not matched must not even click.
TEST_F(MainSceneHandlerTest, ANameInAnotherLetterCaseOrUnlistedDoesNothing) {
    Loaded();
    for (const char* name : {"onbackclick", "ONBACKCLICK", "Onbackclick", "privacy", "bonut", "", "Nothing"})
        Press(name);
    EXPECT_EQ(ShownPanels(), "MainPanel MidPanel");
    EXPECT_FALSE(E().App().quitRequested);
    EXPECT_TRUE(E().App().openedUrls.empty());
    for (auto* gate : gates_) EXPECT_TRUE(gate->Bools().empty());
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(MainSceneHandlerTest, TheLinkButtonsOpenTheirPagesAndShareWithAClickEach) {
    Loaded();
    // Created after the menu has loaded, so the controller has to find the manager when the button
    // is pressed and cannot rely on one seen at start-up.
    E().CreateObject("FeedbackMoreGamesGenericShareManager")
        .AddComponent<FeedbackMoreGamesGenericShareManager>()
        .FeedbackAndroidPackageName = "com.example.kerbside";
    Press("pRIVACY");
    EXPECT_EQ(E().App().openedUrls, std::vector<std::string>{build_settings::kPrivacyPolicyUrl});
    Press("RateUs");
    ASSERT_EQ(links_.Opened().size(), 1u);
    // The package name given to the manager must come out as the id in the opened link.
    EXPECT_NE(links_.Opened()[0].find("?id=com.example.kerbside"), std::string::npos);
    Press("Share");
    EXPECT_EQ(sheet_.shared.size(), 1u);
    EXPECT_EQ(Clicks(), 3);
}

// The paint.

struct PaintCase {
    const char* name;
    int coins;
    bool bought;
    // The coins expected in the store after the press; a refused purchase leaves them untouched,
    // even when they are negative.
    int left;
};

void PrintTo(const PaintCase& c, std::ostream* os) {
    *os << c.name;
}

class MainSceneHandlerPaint : public MainSceneHandlerTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(MainSceneHandlerPaint, AColourCostsAHundredCoins) {
    const PaintCase& c = GetParam();
    storedInts_ = {{"TotalCurrency", c.coins}};
    Loaded();
    ShowOnly({"GaragePanel"});
    Press("ColorChangeButton");
    // Two different colours on purpose: buying must apply the picker's own colour, not whatever
    // the material happens to be showing at that moment.
    const Color picked = Color::FromBytes(0, 128, 255);
    const Color preview = Color::FromBytes(10, 20, 30);
    picker_->Color = picked;
    paint_->mainColor = preview;
    Press("OnBuyColorButton");
    EXPECT_EQ(Store().GetInt("TotalCurrency"), c.left);
    // One click for opening the picker and one for the buy button, which clicks even when the
    // purchase is refused.
    EXPECT_EQ(Clicks(), 2);
    if (c.bought) {
        EXPECT_EQ(coinsText_->text, std::to_string(c.left));
        EXPECT_EQ(paint_->mainColor, picked);
        // The colour is stored as hex text together with a marker that one was applied; a refusal
        // below must write neither key.
        EXPECT_EQ(Store().GetText("PlayerCarColorValue"), ColorToHex(picked));
        EXPECT_EQ(Store().GetInt("PlayerCarColorApplied"), 1);
        EXPECT_EQ(*Private("colorString").As<std::string>(), ColorToHex(picked));
        EXPECT_EQ(ShownPanels(), "GaragePanel");
        EXPECT_FALSE(noMoney_->enabled);
    } else {
        // A refusal keeps the preview on the car and the picker open, so the player can go on
        // choosing; only the notice appears, for one second.
        EXPECT_EQ(paint_->mainColor, preview);
        EXPECT_FALSE(Store().HasKey("PlayerCarColorValue"));
        EXPECT_FALSE(Store().HasKey("PlayerCarColorApplied"));
        EXPECT_EQ(ShownPanels(), "ColorPickerScreen");
        EXPECT_TRUE(noMoney_->enabled);
        EXPECT_NEAR(SecondsUntil([&] { return !noMoney_->enabled; }), 1.0, 0.03);
    }
}

// The first two rows sit on either side of the price: 100 coins are enough and leave 0, while 99
// buy nothing.
INSTANTIATE_TEST_SUITE_P(Coins, MainSceneHandlerPaint,
                         ::testing::Values(PaintCase{"Exactly100", 100, true, 0},
                                           PaintCase{"Only99", 99, false, 99},
                                           PaintCase{"Plenty", 3000, true, 2900},
                                           PaintCase{"Negative", -30, false, -30}),
                         [](const auto& c) { return std::string(c.param.name); });

struct LeavePaintCase {
    const char* name;
    const char* command;
    std::string after;
};

void PrintTo(const LeavePaintCase& c, std::ostream* os) {
    *os << c.name;
}

class MainSceneHandlerLeavePaint : public MainSceneHandlerTest,
                                   public ::testing::WithParamInterface<LeavePaintCase> {};

TEST_P(MainSceneHandlerLeavePaint, LeavingWithoutBuyingRestoresTheCarsColour) {
    const LeavePaintCase& c = GetParam();
    Loaded();
    ShowOnly({"GaragePanel"});
    const Color before = Color::FromBytes(200, 0, 0);
    // This is the colour the picker falls back to; the blue set on the material below stands for a
    // preview that was not paid for.
    picker_->carDefaultColor = before;
    Press("ColorChangeButton");
    paint_->mainColor = Color::FromBytes(0, 0, 255);
    Press(c.command);
    EXPECT_EQ(paint_->mainColor, before);
    // Both ways out restore the paint but differ in what they show: closing leaves every panel
    // off, while back reopens the garage.
    EXPECT_EQ(ShownPanels(), c.after);
    EXPECT_FALSE(Store().HasKey("PlayerCarColorApplied"));
}

INSTANTIATE_TEST_SUITE_P(Commands, MainSceneHandlerLeavePaint,
                         ::testing::Values(LeavePaintCase{"Close", "OnColorPickclose", ""},
                                           LeavePaintCase{"Back", "OnBackClick", "GaragePanel"}),
                         [](const auto& c) { return std::string(c.param.name); });

// Scenes that leave references out.

TEST_F(MainSceneHandlerTest, AShortGateListIsLoggedAndTheDoorSoundStillPlays) {
    // Leaves entries 0 to 4, so the boot, which is entry 5, has no gate. The press must log that
    // and still go on to the sound.
    gateEntries_ = 5;
    Loaded();
    Press("BackBonut");
    EXPECT_TRUE(E().GetLog().Contains("MainSceneHandler.CarGates has no entry 5"));
    EXPECT_TRUE(Shown("GateOpenSound"));
}

// Uses no fixture, so the types and statics are prepared by hand. The inner block destroys the
// world before the last reset, as TearDown does for the other tests.
TEST(MainSceneHandlerBare, WithNoReferencesEveryStepIsSkippedAndTheRestStillRuns) {
    RegisterGameTypes();
    TypeRegistry::ResetStatics();
    {
        auto bare = [](Engine& e) { e.CreateObject("Bare").AddComponent<MainSceneHandler>(); };
        auto driving = [](Engine& e) { e.CreateObject("DrivingScene"); };
        TestWorld world({{"Sample", bare}, {"MAINSCENE", driving}});
        world.engine.LoadFirstScene();
        auto* h = world.engine.FindObjectOfType<MainSceneHandler>();
        ASSERT_NE(h, nullptr);
        world.Frames(1);
        // The command that loads the driving scene comes last, so the others act while no load is
        // under way.
        for (const char* command : {"LeftFrontButton",
                                    "LeftBackButton",
                                    "RightFrontButton",
                                    "RightBackButton",
                                    "Bonut",
                                    "BackBonut",
                                    "TuningMenu",
                                    "MainMenu",
                                    "UpgradeMenu",
                                    "ColorChangeButton",
                                    "OnBuyColorButton",
                                    "OnColorPickclose",
                                    "OnPlayCityButton",
                                    "OnPlayOffRoadButton",
                                    "ComingSoon",
                                    "ComingSoon2",
                                    "OnGarageClick",
                                    "OnVisualClick",
                                    "OnUpgradeClick",
                                    "OnPlayModsClick",
                                    "OnBackClick",
                                    "FrontBumper",
                                    "CarLight",
                                    "CarBackBumper",
                                    "Tyre",
                                    "SettingPanel",
                                    "RateUs",
                                    "pRIVACY",
                                    "Share",
                                    "RewrdedAd",
                                    "StartMisions"})
            h->OnGateButtonClick(command);
        h->SoundOFf();
        // Raises all three per-frame flags at once, so their checks must also cope with panels and
        // texts that are not there.
        GameManager::IsAdWatch = GameManager::IsAdNotAvailable = MainUIManager::IsBackFromGarage = true;
        // Enough frames for the coroutine-like waits and the held load to finish, even though
        // there is no bar to fill.
        world.Frames(300);
        // No colour is sold without a car to paint; the reward is still paid, and the driving
        // scene still comes.
        EXPECT_EQ(world.store.GetInt("TotalCurrency"), 3000 + 200);
        EXPECT_TRUE(world.engine.GetLog().Contains(
            "MainSceneHandler: no colour picker, car material or car; no colour is sold"));
        EXPECT_EQ(world.engine.ActiveSceneIndex(), 1);
    }
    TypeRegistry::ResetStatics();
}

}  // namespace
}  // namespace kerbside::testing
