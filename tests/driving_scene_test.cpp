/*
 * Builds the driving scene on the headless driver and checks how it is put together and how it
 * behaves over frames. The fixture keeps a prefs store and the game: a test writes its stored
 * values, calls Start, then looks up behaviours by class or objects by name. Some tests walk
 * reflected fields and button bindings against tables of expected names; others queue trigger
 * events, click buttons and run frames to see the result. The last tests need no driving scene:
 * they wire hand-made mission content in a small test world and compare the mission board's texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "mission/mission_board.h"
#include "mission/play_handler.h"
#include "mission/score_collector.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/map_marker.h"
#include "platform/engine/ui_components.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/city_layout.h"
#include "scenes/driving_scene.h"
#include "scenes/game_scenes.h"
#include "services/ads_manager.h"
#include "support/driving_scene.h"
#include "support/recorder.h"
#include "world/run_button.h"

namespace kerbside::testing {
namespace {

// The driving scene of the game on the headless driver, after its first frame.
class DrivingSceneTest : public ::testing::Test {
protected:
    // The scene is not started here, so that a test can first put values into store_, as the one
    // on stored parts does.
    void SetUp() override { RegisterGameTypes(); }

    // Must run before Scene, The or Named is used: game_ is null until then.
    void Start() { game_ = StartDrivingScene(store_, /*city=*/true); }
    Engine& Scene() { return game_->GetEngine(); }
    template <class T>
    T& The() {
        // Inactive objects are searched too, since a behaviour may sit on something that is
        // switched off when the scene starts. A missing one throws, which fails the test with a
        // message instead of going on with a null reference.
        T* found = Scene().FindObjectOfType<T>(/*includeInactive=*/true);
        if (!found) throw std::runtime_error("the driving scene has no behaviour of that class");
        return *found;
    }
    // The first object visited with the name wins and later ones of the same name are passed over,
    // so a name used twice gives whichever ForEachObject reaches first.
    SceneObject& Named(std::string_view name) {
        SceneObject* found = nullptr;
        Scene().ForEachObject([&](SceneObject& o) {
            if (!found && o.Name() == name) found = &o;
        });
        if (!found) throw std::runtime_error("the driving scene has no " + std::string(name));
        return *found;
    }

    // Declared before game_ and so destroyed after it: the running game goes on reading this
    // store, as the mission board test shows by changing a counter after the start.
    PrefsStore store_;
    std::unique_ptr<HeadlessGame> game_;
};

// Visits the root itself and then its descendants, each parent before its children, so a button on
// the panel object is found as well as those inside it.
void Below(SceneObject& root, const std::function<void(SceneObject&)>& visit) {
    visit(root);
    for (const auto& child : root.Children()) Below(*child, visit);
}

// The object or material a reference field holds, by name; empty when it holds nothing.
std::string NameOf(const Value& value) {
    // Each kind is tried in turn. A material field that holds null fails the second half of its
    // test and falls through to the empty name.
    if (SceneObject* object = value.Object()) return object->Name();
    if (auto material = value.As<Material*>(); material && *material) return (*material)->name;
    if (auto text = value.As<std::string>()) return *text;  // a texture, by its name
    return {};
}

// Asks which type the value holds, not whether it points at something: a null reference still
// counts, so it reaches the name check and fails there instead of being skipped. A lone string is
// not a reference; texture names are looked at just as entries of a list.
bool IsReference(const Value& value) {
    return value.As<SceneObject*>() || value.As<Component*>() || value.As<Material*>();
}

// Filled from the city's mission content; the content builder may leave a piece out.
const std::set<std::string> kFromMissionContent = {"Snow",
                                                   "Rain",
                                                   "Destination",
                                                   "PicKUpPoint",
                                                   "GiftPackMission",
                                                   "DiamondMissionList",
                                                   "PassJoan",
                                                   "TotalMissionList",
                                                   "PassengerPickUpList",
                                                   "MissionsThingsOnMap"};

// Every other reference of a behaviour holds an object named like its field, or as listed here;
// arrays hold the numbered pieces, "<prefix><number>" from 1.
void ExpectWired(Component& behaviour, const std::map<std::string, std::string>& objectOf,
                 const std::map<std::string, std::string>& numbered) {
    // Going through the reflected fields means that a reference field added to a behaviour is
    // checked without a change here, and fails until its object has the field's name or is listed
    // by the caller.
    for (const FieldInfo& field : behaviour.Type().fields) {
        // A static field belongs to the class, not to the behaviour being checked.
        if (field.isStatic) continue;
        const Value value = field.get(&behaviour);
        const bool fromContent = kFromMissionContent.count(field.name) > 0;
        if (const ValueList* list = value.List()) {
            // A list from the mission content may be empty, but the entries it does have must
            // still be named, as the loop below checks for both kinds.
            if (!fromContent) {
                EXPECT_FALSE(list->empty()) << field.name;
            }
            for (size_t i = 0; i < list->size(); ++i) {
                const std::string name = NameOf((*list)[i]);
                EXPECT_FALSE(name.empty()) << field.name << "[" << i << "]";
                if (auto prefix = numbered.find(field.name); prefix != numbered.end()) {
                    // Indices start at 0 and the names at 1: with the prefix "FrontBumper", entry
                    // 2 must be "FrontBumper3".
                    EXPECT_EQ(name, prefix->second + std::to_string(i + 1)) << field.name;
                }
            }
        } else if (IsReference(value)) {
            // A single reference from the mission content is not checked at all, not even for
            // null, so a test that relies on one has to look at it itself.
            if (fromContent) continue;
            auto listed = objectOf.find(field.name);
            EXPECT_EQ(NameOf(value), listed == objectOf.end() ? field.name : listed->second) << field.name;
        }
    }
}

TEST_F(DrivingSceneTest, EveryReferenceOfTheMissionControllerAndTheLevelSetUpIsWired) {
    Start();
    auto& missions = The<ScoreCollector>();
    // The first map gives the fields whose object has another name: DirecLight must hold
    // "DirectionalLight", and custmizer and CarControl both lead to PlayerCar. The second gives
    // the prefixes of the numbered lists.
    ExpectWired(missions,
                {{"AdjustmentButton", "DrivingControls"},
                 {"DirecLight", "DirectionalLight"},
                 {"SittingPossition", "PassengerSeat"},
                 {"custmizer", "PlayerCar"},
                 {"CarControl", "PlayerCar"}},
                {{"CarFrontBumper", "FrontBumper"}, {"CarBackBumper", "BackBumper"}, {"Light", "Light"}});
    EXPECT_EQ(missions.TyreTexture.size(), size_t(ScoreCollector::kPartVariants));
    EXPECT_EQ(missions.CarFrontBumper.size(), size_t(ScoreCollector::kPartVariants));
    // One marker object for each mission point of the city layout, so a point added there needs a
    // marker in the scene as well.
    ASSERT_EQ(missions.MapMarkerMissionsPoint.size(), MissionPoints().size());
    for (const auto& point : missions.MapMarkerMissionsPoint) EXPECT_TRUE(point->GetComponent<MapMarker>());
    // The coin's animator must know this flag, since the spin is switched on and off through it.
    EXPECT_TRUE(missions.CoinImage->GetComponent<Animator>()->HasBool("IsCoin"));
    EXPECT_EQ(missions.ButtonS->clip, "click");
    EXPECT_FALSE(missions.ButtonS->playOnAwake);
    // The city's mission content: an entry for every mission number.
    EXPECT_EQ(missions.GiftPackMission.size(), 5u);
    EXPECT_EQ(missions.DiamondMissionList.size(), 5u);
    for (const auto* perPassenger :
         {&missions.PassengerPickUpList, &missions.PicKUpPoint, &missions.Destination, &missions.PassJoan}) {
        // Stops the test on a wrong size. The four lists are read side by side by passenger
        // number, so each needs an entry for each of the four missions.
        ASSERT_EQ(perPassenger->size(), 4u);
        for (const auto& entry : *perPassenger) EXPECT_TRUE(entry);
    }
    // The two runs of five add up to 25 and 26, so 51 things. The 2 and the 8 are the targets in
    // the board texts below for the first and last gift pack missions, and the 7 is the fourth
    // diamond mission's.
    EXPECT_EQ(missions.MissionsThingsOnMap.size(), size_t(2 + 4 + 5 + 6 + 8 + 2 + 3 + 5 + 7 + 9));
    // ExpectWired passes over these two, so they are checked here.
    EXPECT_TRUE(missions.Rain && missions.Snow);

    ExpectWired(The<PlayHandler>(),
                {{"AdMAayAppear", "AdMayAppearScreen"},
                 {"SoundOnImage", "SoundOnButton"},
                 {"SoundOffImage", "SoundOffButton"}},
                {{"Levels", "Track"}, {"PlayerPosition", "StartPose"}});
    ExpectWired(The<MissionBoard>(), {{"BoardTrigger", "MissionPoint1"}}, {});
}

TEST_F(DrivingSceneTest, OnlyTheStoredPartsAreFitted) {
    // The front bumper's number is stored under "CurrentHat". The three values are set before
    // Start because the parts are looked at straight after it.
    store_.SetInt("CurrentHat", 3);
    store_.SetInt("CurrentBackBumper", 7);
    store_.SetInt("CurrentLight", 2);
    Start();
    auto& missions = The<ScoreCollector>();
    struct Fitted {
        // A reference to the behaviour's own list, which outlives the loop that uses it.
        const std::vector<Ref<SceneObject>>& variants;
        size_t number;
    };
    // Part numbers start at 1, so a stored 3 means that entry 2 is active and the other variants
    // are off. Exactly one variant per part may be switched on.
    for (Fitted part :
         {Fitted{missions.CarFrontBumper, 3}, Fitted{missions.CarBackBumper, 7}, Fitted{missions.Light, 2}})
        for (size_t i = 0; i < part.variants.size(); ++i)
            EXPECT_EQ(part.variants[i]->ActiveSelf(), i + 1 == part.number) << part.variants[i]->Name();
}

// One row per button: the object it lies under, what its first binding answers to, the class name
// of the binding's target and the key that presses it.
struct PanelCommand {
    const char* panel;
    const char* command;  // the fixed text, or the operation of a binding that passes none
    const char* handler;
    // Compared with the button's RunButton; empty for a button that has no key.
    const char* key;
};

// Each panel's buttons, by what they send.
const PanelCommand kPanelCommands[] = {
    {"MissionDiscriptionMenu", "OnMissionAccept", "ScoreCollector", "Return"},
    {"MissionDiscriptionMenu", "OnNoMissionClick", "ScoreCollector", ""},
    {"CompleteScreen", "Ok", "ScoreCollector", "Return"},
    {"CompleteScreen", "Restart", "ScoreCollector", ""},
    {"MissionFailScreen", "RewardedAd", "ScoreCollector", ""},
    {"MissionFailScreen", "Ok", "ScoreCollector", "Return"},
    {"MissionFailScreen", "Restart", "ScoreCollector", ""},
    {"PetrolScreen", "OnPetrolClose", "ScoreCollector", ""},
    {"PetrolScreen", "OnBuyPetrol", "ScoreCollector", ""},
    {"PetrolScreen", "WatchAdForPetrol", "ScoreCollector", ""},
    {"WeatherPanel", "Rain", "ScoreCollector", ""},
    {"WeatherPanel", "Snow", "ScoreCollector", ""},
    {"WeatherPanel", "Auto", "ScoreCollector", ""},
    {"WeatherPanel", "NotInterested", "ScoreCollector", ""},
    {"DrivingControls", "OnHeadLightClick", "ScoreCollector", "L"},
    {"DrivingControls", "OnPause", "PlayHandler", "Escape"},
    {"DrivingControls", "ResetCar", "BackOnRoad", "R"},
    {"PausePanel", "OnResume", "PlayHandler", "Escape"},
    {"PausePanel", "OnRestart", "PlayHandler", ""},
    {"PausePanel", "OnHome", "PlayHandler", ""},
    {"PausePanel", "SettingPanel", "PlayHandler", ""},
    {"SettingPanel", "SoundON", "PlayHandler", ""},
    {"SettingPanel", "SoundOFf", "PlayHandler", ""},
    {"SettingPanel", "RateUs", "PlayHandler", ""},
    {"SettingPanel", "SettingPanelClose", "PlayHandler", ""},
    {"LevelCompleteScreen", "OnNextLeve", "PlayHandler", ""},
    {"LevelCompleteScreen", "OnRestart", "PlayHandler", ""},
    {"LevelCompleteScreen", "OnHome", "PlayHandler", ""},
    {"MissionList", "Close", "MissionBoard", "Return"},
    {"PausePanel", "Show", "ControlsCard", ""},
    {"SettingPanel", "Open", "SettingsPanel", ""},
    {"Canvas", "Toggle", "ControlsCard", "H"},
    {"ControlsCard", "Hide", "ControlsCard", ""},
    {"PlayerSettingsPanel", "low", "SettingsPanel", ""},
    {"PlayerSettingsPanel", "medium", "SettingsPanel", ""},
    {"PlayerSettingsPanel", "high", "SettingsPanel", ""},
    {"PlayerSettingsPanel", "auto", "SettingsPanel", ""},
    {"PlayerSettingsPanel", "1280x720", "SettingsPanel", ""},
    {"PlayerSettingsPanel", "1600x900", "SettingsPanel", ""},
    {"PlayerSettingsPanel", "1920x1080", "SettingsPanel", ""},
    {"PlayerSettingsPanel", "Fullscreen", "SettingsPanel", ""},
    {"PlayerSettingsPanel", "left", "SettingsPanel", ""},
    {"PlayerSettingsPanel", "right", "SettingsPanel", ""},
    {"PlayerSettingsPanel", "heading", "SettingsPanel", ""},
    {"PlayerSettingsPanel", "north", "SettingsPanel", ""},
    {"PlayerSettingsPanel", "Close", "SettingsPanel", ""},
};

TEST_F(DrivingSceneTest, EveryButtonSendsItsPanelsCommandToItsHandler) {
    Start();
    // Checked first, as the rows below look only at the first binding of a button and would not
    // notice a broken one after it.
    EXPECT_EQ(ReportBrokenBindings(Scene()), 0);
    for (const PanelCommand& c : kPanelCommands) {
        std::vector<Button*> sending;
        // Searches everything under the panel, so a command must be unique in that whole subtree.
        // For the "Canvas" row that means that no other button on the canvas may answer to
        // "Toggle".
        Below(Named(c.panel), [&](SceneObject& o) {
            auto* button = o.GetComponent<Button>();
            if (button && !button->bindings.empty() && button->bindings[0].Answers(c.command))
                sending.push_back(button);
        });
        // Has to stop the test when it fails, since sending[0] is read next.
        ASSERT_EQ(sending.size(), 1u) << c.panel << " " << c.command;
        EXPECT_EQ(sending[0]->bindings[0].target->Type().name, c.handler) << c.command;
        const auto* key = sending[0]->Owner().GetComponent<RunButton>();
        EXPECT_EQ(key ? key->keyPress : "", c.key) << c.command;
    }
    size_t buttons = 0;
    Below(Named("Canvas"), [&](SceneObject& o) { buttons += o.GetComponent<Button>() ? 1 : 0; });
    // Catches what the rows cannot: a new button under the canvas makes this count larger than the
    // table until a row is added for it.
    EXPECT_EQ(buttons, std::size(kPanelCommands)) << "a button that no row names";

    // The objects the handlers change are the buttons a player presses.
    EXPECT_TRUE(
        The<ScoreCollector>().WatchAdButton->GetComponent<Button>()->bindings[0].Answers("RewardedAd"));
    // SoundOnImage refers to a component, so its button is reached through the owner, unlike
    // WatchAdButton, which is an object.
    EXPECT_TRUE(
        The<PlayHandler>().SoundOnImage->Owner().GetComponent<Button>()->bindings[0].Answers("SoundON"));
    EXPECT_TRUE(
        The<PlayHandler>().SoundOffImage->Owner().GetComponent<Button>()->bindings[0].Answers("SoundOFf"));
}

TEST_F(DrivingSceneTest, TheMissionBoardShowsTheNextMissionsAndClosesBackToFreeRoam) {
    // Three different numbers, so that a line showing another kind's counter would not match.
    store_.SetInt("GiftPackMissionNo", 1);
    store_.SetInt("DiamondPackMissionNo", 4);
    store_.SetInt("PassengerMissionNo", 2);
    Start();
    auto& board = The<MissionBoard>();
    SceneObject& car = *The<ScoreCollector>().PlayerCar;
    SceneObject& trigger = *board.BoardTrigger;
    SceneObject& checkpoint = *board.Checkpoint;
    car.SetPosition(trigger.Position());
    // The trigger event is queued by hand and delivered by the frame that follows, so nothing has
    // changed on the board before RunFrames.
    game_->Physics().QueueTriggerEnter(car, trigger);
    game_->RunFrames(1);

    ASSERT_TRUE(board.MissionList->ActiveInHierarchy());
    // Time is slowed almost to a stop but not to zero, and closing the board has to bring it back
    // to 1.
    EXPECT_DOUBLE_EQ(Scene().Time().timeScale, 0.00001);
    EXPECT_FALSE(checkpoint.ActiveSelf());
    EXPECT_FALSE(trigger.ActiveSelf());
    EXPECT_TRUE(AdsManager::Instance()->VordaBanner);
    // The wanted text comes from the same function that the board line tests check word for word;
    // here the point is which counter reaches which label.
    EXPECT_EQ(board.GiftPackNext->text, MissionBoard::NextMissionText(MissionBoard::Kind::GiftPack, 1));
    EXPECT_EQ(board.DiamondNext->text, MissionBoard::NextMissionText(MissionBoard::Kind::Diamond, 4));
    EXPECT_EQ(board.PassengerNext->text, MissionBoard::NextMissionText(MissionBoard::Kind::Passenger, 2));

    // The panel table finds a single button under MissionList, the one that answers to "Close", so
    // the first button found is the right one.
    Button* close = board.MissionList->GetComponentInChildren<Button>();
    ASSERT_TRUE(close && close->Click());
    EXPECT_FALSE(board.MissionList->ActiveSelf());
    EXPECT_DOUBLE_EQ(Scene().Time().timeScale, 1.0);
    // The checkpoint returns at once, while the trigger waits until the car has moved away.
    EXPECT_TRUE(checkpoint.ActiveSelf());
    EXPECT_FALSE(AdsManager::Instance()->VordaBanner);

    // Switched on around the car, the trigger would show the board again at once.
    game_->RunFrames(5);
    // The car still stands on the trigger after five frames, so it must stay off.
    EXPECT_FALSE(trigger.ActiveSelf());
    // One unit past the distance, along x alone, so the result does not hang on the exact limit.
    car.SetPosition(trigger.Position() + Vec3{board.RearmDistance + 1, 0, 0});
    game_->RunFrames(1);
    EXPECT_TRUE(trigger.ActiveSelf());

    // The counters are read each time the board is shown.
    store_.SetInt("GiftPackMissionNo", 3);
    // The event is queued although the car now stands off the trigger: the board answers to the
    // event, not to the car's place.
    game_->Physics().QueueTriggerEnter(car, trigger);
    game_->RunFrames(1);
    EXPECT_EQ(board.GiftPackNext->text, MissionBoard::NextMissionText(MissionBoard::Kind::GiftPack, 3));
}

TEST_F(DrivingSceneTest, TheDrivingControlsCannotBePressedUnderAPanel) {
    Start();
    Button& pause = *Named("PauseButton").GetComponent<Button>();
    SceneObject& panel = *The<PlayHandler>().PausePanel;
    // The panel is switched on directly rather than through its pause command, so this checks that
    // its being shown is enough to block the controls.
    panel.SetActive(true);
    // Both switches of the panel are followed by a frame, so that the scene can react before the
    // button is tried.
    game_->RunFrames(1);
    EXPECT_FALSE(pause.Click()) << "Escape on the pause panel would pause again";
    panel.SetActive(false);
    game_->RunFrames(1);
    // Reads the flag instead of clicking, which would pause the game.
    EXPECT_TRUE(pause.interactable);
}

TEST_F(DrivingSceneTest, TheCoinSpinsWhileItsFlagIsSetAndRestsAfter) {
    Start();
    SceneObject& coin = *The<ScoreCollector>().CoinImage;
    auto& layout = *coin.GetComponent<RectLayout>();
    // The size at rest, taken before the flag is set, because the spin changes the layout itself.
    const float width = layout.width, height = layout.height;
    coin.GetComponent<Animator>()->SetBool("IsCoin", true);
    std::set<float> widths;
    for (int i = 0; i < 20; ++i) {
        game_->RunFrames(1);
        widths.insert(layout.width);
    }
    // More than five different widths in 20 frames show that it keeps moving. The set is sorted,
    // so its first entry is the narrowest, which must be under half the width at rest.
    EXPECT_GT(widths.size(), 5u);
    EXPECT_LT(*widths.begin(), width * 0.5f);
    coin.GetComponent<Animator>()->SetBool("IsCoin", false);
    game_->RunFrames(1);
    // Compared exactly: the saved size has to be put back as it was, or small errors would add up
    // from spin to spin.
    EXPECT_EQ(layout.width, width);
    EXPECT_EQ(layout.height, height);
}

TEST_F(DrivingSceneTest, TheGoalsMapMarkerHasAColourNoOtherMarkerComesNear) {
    Start();
    std::vector<const MapMarker*> goals, others;
    // Every marker the map may show, those switched on later included.
    Scene().ForEachObject([&](SceneObject& o) {
        if (const auto* marker = o.GetComponent<MapMarker>())
            (marker->goal ? goals : others).push_back(marker);
    });
    // Exactly one goal marker, and the test stops otherwise because goals[0] is read below.
    ASSERT_EQ(goals.size(), 1u);
    // Guards the loop against passing with few or no markers to compare.
    ASSERT_GT(others.size(), 10u);
    const Color goal = goals[0]->color;
    for (const MapMarker* other : others) {
        const Color c = other->color;
        // Straight-line distance in red, green and blue, leaving alpha out. A difference of 0.2 in
        // each channel gives the root of 0.12, about 0.35, and passes; 0.19 in each gives about
        // 0.329 and fails.
        const float apart = std::sqrt((c.r - goal.r) * (c.r - goal.r) + (c.g - goal.g) * (c.g - goal.g) +
                                      (c.b - goal.b) * (c.b - goal.b));
        // A third of the way across the colour cube; the petrol stations' orange was a fifth.
        EXPECT_GT(apart, 0.33f) << other->Owner().Name() << " " << c.ToHex();
    }
}

// Lists that are indexed by mission number keep a gap as an empty entry, since closing it would
// shift the later missions to wrong numbers. Plain collections of things drop their gaps.
TEST(MissionContentWiring, PiecesKeepTheirMissionNumbersAndMissingOnesAreLeftOut) {
    TestWorld world;
    Engine& e = world.engine;
    auto piece = [&](const std::string& name) { return &e.CreateObject(name); };
    MissionContent content;
    for (int n = 0; n < kGiftPackGroups; ++n)
        content.giftPackGroups[size_t(n)] = piece("Gifts" + std::to_string(n));
    content.diamondGroups[1] = piece("Diamonds1");  // 0 missing keeps 1 at its number; 2 to 4 end the array
    for (int n = 0; n < kPassengerSets; ++n) {
        PassengerSet& set = content.passengers[size_t(n)];
        const std::string k = std::to_string(n);
        set.pickUpSet = piece("Set" + k);
        set.pickUpPoint = piece("PickUp" + k);
        set.destination = piece("Destination" + k);
        set.seated = piece("Seated" + k);
    }
    // No number hangs on a place in this list, so the null in the middle is dropped and "Item1"
    // moves up to second place.
    content.items = {piece("Item0"), nullptr, piece("Item1")};
    content.missionGroups = {content.giftPackGroups[0], content.passengers[0].pickUpSet};
    // Snow is left unset, to check that a missing piece gives an empty reference.
    content.rain = piece("Rain");

    auto& missions = e.CreateObject("Car").AddComponent<ScoreCollector>();
    WireMissionContent(missions, content);
    // An empty entry is written as "-", so that a gap shows in the comparison and differs from an
    // entry that is not there.
    auto names = [](const std::vector<Ref<SceneObject>>& list) {
        std::vector<std::string> out;
        for (const auto& r : list) out.push_back(r ? r->Name() : "-");
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(missions.GiftPackMission), (Names{"Gifts0", "Gifts1", "Gifts2", "Gifts3", "Gifts4"}));
    // Two entries out of five groups: the gap before "Diamonds1" stays, so index 1 is still
    // mission 1, and the missing ones after it are cut off.
    EXPECT_EQ(names(missions.DiamondMissionList), (Names{"-", "Diamonds1"}));
    EXPECT_EQ(names(missions.PassengerPickUpList), (Names{"Set0", "Set1", "Set2", "Set3"}));
    EXPECT_EQ(names(missions.PicKUpPoint), (Names{"PickUp0", "PickUp1", "PickUp2", "PickUp3"}));
    EXPECT_EQ(names(missions.Destination),
              (Names{"Destination0", "Destination1", "Destination2", "Destination3"}));
    EXPECT_EQ(names(missions.PassJoan), (Names{"Seated0", "Seated1", "Seated2", "Seated3"}));
    EXPECT_EQ(names(missions.MissionsThingsOnMap), (Names{"Item0", "Item1"}));
    EXPECT_EQ(names(missions.TotalMissionList), (Names{"Gifts0", "Set0"}));
    EXPECT_EQ(missions.Rain->Name(), "Rain");
    EXPECT_FALSE(missions.Snow);
}

struct BoardLineCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and have only
    // letters, digits and underscores.
    const char* name;
    MissionBoard::Kind kind;
    // The stored counter, which starts at 0: 3 stands for the fourth mission and is shown as
    // "MISSION 4".
    int32_t number;
    const char* text;
};

struct MissionBoardLine : ::testing::TestWithParam<BoardLineCase> {};

// Compares the whole text, line breaks included, so a change to a mission's target, time or reward
// has to be made in these cases too.
TEST_P(MissionBoardLine, TellsTheNumberTargetTimeAndRewardOfTheNextMission) {
    EXPECT_EQ(MissionBoard::NextMissionText(GetParam().kind, GetParam().number), GetParam().text);
}

using Kind = MissionBoard::Kind;
// Covers both ends of the counter. With five gift pack missions the numbers 0 to 4 have a text and
// 5 has none; with four passenger missions 4 is already past the end.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, MissionBoardLine,
    ::testing::Values(
        BoardLineCase{"FirstGiftPack", Kind::GiftPack, 0,
                      "MISSION 1 OF 5\nCollect 2 gift packs\nwithin 1:40\nReward: 600 coins"},
        BoardLineCase{"LastGiftPack", Kind::GiftPack, 4,
                      "MISSION 5 OF 5\nCollect 8 gift packs\nwithin 10:00\nReward: 2400 coins"},
        BoardLineCase{"FourthDiamond", Kind::Diamond, 3,
                      "MISSION 4 OF 5\nCollect 7 diamonds\nwithin 9:10\nReward: 2100 coins"},
        BoardLineCase{
            "LastPassenger", Kind::Passenger, 3,
            "MISSION 4 OF 4\nPick a passenger up and drop them off\nwithin 9:10\nReward: 2500 coins"},
        // A counter at its limit starts again at the next frame; below 0 it offers nothing.
        BoardLineCase{"GiftPackAtItsLimit", Kind::GiftPack, 5, "No mission on offer"},
        BoardLineCase{"PassengerAtItsLimit", Kind::Passenger, 4, "No mission on offer"},
        BoardLineCase{"BelowZero", Kind::Diamond, -1, "No mission on offer"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace kerbside::testing
