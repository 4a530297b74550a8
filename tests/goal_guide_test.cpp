/*
 * Plays the driving scene headlessly and checks which object the goal guide picks at each stage of
 * a mission, and that its arrow, map point and edge marker agree with that pick. The fixture
 * starts the scene, finds the guide and the mission collector, and offers helpers that drive the
 * car into triggers and accept offers. Mission numbers go into the store before Start, because the
 * game is built on that store. The two tests at the end need no scene: they check the distance
 * text and the edge placement as plain functions of their input.
 */
#include "mission/goal_guide.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "mission/play_handler.h"
#include "mission/score_collector.h"
#include "platform/engine/map_marker.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "platform/engine/ui_components.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "support/driving_scene.h"

namespace kerbside::testing {
namespace {

// The driving scene of the game on the headless driver, with its guide to the goal.
class GoalGuideTest : public ::testing::Test {
protected:
    void Start(bool city) {
        game_ = StartDrivingScene(store_, city);
        missions_ = &MissionsOf(*game_);
        // Inactive objects are included, so the guide is found even if it starts switched off.
        guide_ = E().FindObjectOfType<GoalGuide>(/*includeInactive=*/true);
        // An exception ends the whole test, where an ASSERT in a helper would just return from the
        // helper and leave guide_ null for the caller.
        if (!guide_) throw std::runtime_error("the driving scene has no guide");
    }
    Engine& E() { return game_->GetEngine(); }
    SceneObject& Car() { return *missions_->PlayerCar; }

    // The car drives into a trigger of the tag, then the offer is accepted.
    void Accept(std::string_view tag) {
        SceneObject* point = E().FindWithTag(tag);
        ASSERT_TRUE(point) << tag;
        Enter(*point);
        // Driving in only brings up the offer; this call accepts it, and the frame after it lets
        // the guide take up the new goal.
        missions_->OnWhichMission("OnMissionAccept");
        game_->RunFrames(1);
    }
    void Enter(SceneObject& trigger) { DriveInto(*game_, Car(), trigger); }

    // What the guide shows agrees with its choice: all three parts on the goal, or none at all.
    void ExpectShowing(const SceneObject* goal) {
        // ChooseGoal is asked afresh here, while the parts show what the guide last gave them.
        // Tests that move the car or change an item by hand therefore run a frame before this
        // check.
        EXPECT_EQ(guide_->ChooseGoal(), goal);
        EXPECT_EQ(guide_->Arrow->ActiveSelf(), goal != nullptr);
        EXPECT_EQ(guide_->MapPoint->ActiveInHierarchy(), goal != nullptr);
        if (!goal) {
            // Checked only without a goal: with one, the marker depends on whether the goal is on
            // the screen.
            EXPECT_FALSE(guide_->EdgeMarker->ActiveSelf());
            return;
        }
        // The arrow turns in the horizontal plane, so the height difference is dropped: a goal 30
        // m ahead and 10 m up counts as straight ahead. A dot product above 0.99 allows about 8
        // degrees of error.
        const Vec3 to = goal->Position() - guide_->Arrow->Position();
        EXPECT_GT(Vec3::Dot(guide_->Arrow->Forward(), Vec3{to.x, 0, to.z}.Normalized()), 0.99f);
        EXPECT_NEAR((guide_->MapPoint->Position() - goal->Position()).Length(), 0, 1e-3f);
        EXPECT_TRUE(guide_->MapPoint->GetComponent<MapMarker>()->enabled);
    }

    // Declared before game_, so it is destroyed after it and outlives the game. The two raw
    // pointers below point into the game's scene and are valid only while that game lives.
    PrefsStore store_;
    std::unique_ptr<HeadlessGame> game_;
    GoalGuide* guide_ = nullptr;
    ScoreCollector* missions_ = nullptr;
};

TEST_F(GoalGuideTest, FreeRoamShowsNoGoal) {
    Start(/*city=*/true);
    game_->RunFrames(3);
    ExpectShowing(nullptr);
}

// The member pointer picks which of the collector's lists a case uses, so one test body serves
// both kinds of item.
struct ItemCase {
    const char* name;
    const char* tag;
    std::vector<Ref<SceneObject>> ScoreCollector::*groups;
};

class ItemGoalTest : public GoalGuideTest, public ::testing::WithParamInterface<ItemCase> {};

// The items of the running mission's group, not yet taken.
std::vector<SceneObject*> Items(SceneObject& group) {
    std::vector<SceneObject*> items;
    // A std::function, so that the lambda can call itself on the children. The walk goes by the
    // tag alone and ignores whether an item was taken, so it has to run before any is.
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (o.CompareTag("MissionsThings")) items.push_back(&o);
        for (const auto& child : o.Children()) visit(*child);
    };
    visit(group);
    return items;
}

TEST_P(ItemGoalTest, TheNearestItemNotYetTakenOfTheRunningMission) {
    // Both numbers are set whichever kind is being tested; they match index 1 used for the group
    // below.
    store_.SetInt("GiftPackMissionNo", 1);
    store_.SetInt("DiamondPackMissionNo", 1);
    Start(/*city=*/true);
    Accept(GetParam().tag);
    SceneObject& group = *(missions_->*GetParam().groups)[1];
    const std::vector<SceneObject*> items = Items(group);
    // One item gets taken, so a second must remain to lead on to. The test stands by the second
    // one, so a guide that simply picks the first in the list fails.
    ASSERT_GE(items.size(), 2u);

    // Beside the second item: it is the nearest.
    Car().SetPosition(items[1]->Position() + Vec3{2, 0, 0});
    game_->RunFrames(1);
    ExpectShowing(items[1]);

    // Taken (its trigger goes off at once, the item a moment later): the way leads on.
    items[1]->GetComponent<Collider>()->enabled = false;
    game_->RunFrames(1);
    SceneObject* next = guide_->ChooseGoal();
    ASSERT_TRUE(next);
    EXPECT_NE(next, items[1]);
    for (SceneObject* item : items) {
        if (item == items[1]) continue;
        // At most as far, not strictly nearer, so next passes against itself and a tie is
        // accepted. The taken item is skipped above because the car still stands 2 m from it.
        EXPECT_LE((next->Position() - Car().Position()).Length(),
                  (item->Position() - Car().Position()).Length());
    }
    ExpectShowing(next);

    // Nothing once the mission is over.
    missions_->OnWhichMission("Ok");
    game_->RunFrames(1);
    ExpectShowing(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemGoalTest,
                         ::testing::Values(ItemCase{"GiftPack", "GiftPack", &ScoreCollector::GiftPackMission},
                                           ItemCase{"Diamond", "Diamond",
                                                    &ScoreCollector::DiamondMissionList}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(GoalGuideTest, AnOfferOnScreenShowsNoGoalYet) {
    Start(/*city=*/true);
    SceneObject* point = E().FindWithTag("GiftPack");
    ASSERT_TRUE(point);
    // Entered but not accepted, so the offer menu is open and no mission runs yet.
    Enter(*point);
    ASSERT_TRUE(missions_->MissionDiscriptionMenu->ActiveSelf());
    ExpectShowing(nullptr);
}

TEST_F(GoalGuideTest, ThePassengerBeforeBoardingThenTheDropPoint) {
    store_.SetInt("PassengerMissionNo", 1);
    Start(/*city=*/true);
    Accept("Passenger");
    ExpectShowing(missions_->PicKUpPoint[1].Get());

    SceneObject* stop = E().FindWithTag("PickUpPossition");
    ASSERT_TRUE(stop);
    // Reaching the stop is what moves the goal from the passenger to the drop point.
    Enter(*stop);
    SceneObject* drop = guide_->ChooseGoal();
    ASSERT_TRUE(drop);
    EXPECT_TRUE(drop->CompareTag("DropPoint"));
    // Climbs from the drop point to the destination of ride 1. The parent is asserted before each
    // step, so a drop point from another ride fails at the root instead of following a null
    // pointer.
    for (SceneObject* up = drop; up != missions_->Destination[1].Get(); up = up->Parent())
        ASSERT_TRUE(up->Parent()) << "the drop point is not the ride's own";
    ExpectShowing(drop);
}

TEST_F(GoalGuideTest, TheNextCheckpointOfTheTrackThenItsDestination) {
    store_.SetInt("OffroadMissionNo", 0);
    Start(/*city=*/false);
    SceneObject* track = nullptr;
    // Entries of Levels can be null, so each is tested before use; the active one is the track
    // being driven.
    for (const auto& level : E().FindObjectOfType<PlayHandler>(true)->Levels)
        if (level && level->ActiveInHierarchy()) track = level.Get();
    ASSERT_TRUE(track);
    std::vector<SceneObject*> gates;
    SceneObject* finish = nullptr;
    // Looks at direct children only and keeps their order, which is the order the guide must send
    // the car through them.
    for (const auto& piece : track->Children()) {
        if (piece->CompareTag("CheckPoint")) gates.push_back(piece.get());
        if (piece->CompareTag("Destination")) finish = piece.get();
    }
    ASSERT_GE(gates.size(), 2u);
    ASSERT_TRUE(finish);

    ExpectShowing(gates[0]);
    // Each gate must be the goal before the car enters it, and entering it moves the goal on. With
    // two gates the goals run first gate, second gate, destination.
    for (size_t i = 0; i < gates.size(); ++i) {
        ExpectShowing(gates[i]);
        Enter(*gates[i]);
    }
    ExpectShowing(finish);
}

TEST_F(GoalGuideTest, AGoalBehindTheCameraPutsTheMarkerOnTheScreensEdge) {
    store_.SetInt("OffroadMissionNo", 0);
    Start(/*city=*/false);
    SceneObject* goal = guide_->ChooseGoal();
    ASSERT_TRUE(goal);
    SceneObject* eye = E().FindWithTag("MainCamera");
    ASSERT_TRUE(eye);
    // Away from the goal: the camera behind the car looks away too.
    const Vec3 away = (Car().Position() - goal->Position()).Normalized();
    // The height is dropped so the car stays level, and the vector is normalized again because
    // that shortens it.
    Car().SetRotation(Quat::LookRotation(Vec3{away.x, 0, away.z}.Normalized()));
    // Half a second at 60 frames a second, for the camera to swing round behind the turned car.
    game_->RunFrames(30);
    // A negative z means the point is behind the camera; without that the checks below would prove
    // nothing.
    ASSERT_LT(eye->GetComponent<Camera>()->WorldToScreenPoint(goal->Position()).z, 0);
    EXPECT_TRUE(guide_->EdgeMarker->ActiveInHierarchy());
    // With the way there in metres, on the screen's side of a marker at its bottom edge.
    EXPECT_EQ(guide_->DistanceText->text,
              GoalGuide::DistanceLabel((goal->Position() - Car().Position()).Length()));
    EXPECT_GT(guide_->DistancePlate->GetComponent<RectLayout>()->offsetY, 0);
}

TEST(GoalGuideDistance, MetresUpToAKilometreThenKilometres) {
    struct Case {
        float metres;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "0 m"}, Case{-3, "0 m"}, Case{std::numeric_limits<float>::quiet_NaN(), "0 m"},
          Case{84.6f, "85 m"}, Case{123, "123 m"}, Case{999.4f, "999 m"}, Case{999.6f, "1.0 km"},
          Case{1234, "1.2 km"}}) {
        SCOPED_TRACE(c.metres);
        EXPECT_EQ(GoalGuide::DistanceLabel(c.metres), c.text);
    }
}

// A projected point in pixels, with its depth in z, and the place expected for the marker. x and y
// mean nothing when shown is false.
struct EdgeCase {
    const char* name;
    Vec3 screen;
    bool shown;
    float x, y;
};

class EdgePlaceTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgePlaceTest, ClampsToTheEdgeAndFlipsBehind) {
    const EdgeCase& c = GetParam();
    // On a 1280 by 720 screen a margin of 40 keeps the marker within 40 to 1240 across and 40 to
    // 680 up, with y growing upwards.
    const GoalGuide::EdgePlace place = GoalGuide::PlaceOnEdge(c.screen, 1280, 720, 40);
    EXPECT_EQ(place.shown, c.shown);
    if (!c.shown) return;
    EXPECT_NEAR(place.x, c.x, 0.01f);
    EXPECT_NEAR(place.y, c.y, 0.01f);
}

// The marker lies where the line from the screen's centre (640, 360) to the point meets the inset
// box. BelowAndLeft is offset by (-1640, -1360); the bottom is met first, at 320/1360 of the way,
// so x is 640 - 385.88 = 254.12. Behind the camera the offset is negated: (260, 0) turns into
// (-260, 0) and ends at x = 40. StraightBehind has no direction at all and goes to the middle of
// the bottom edge. A point exactly on the screen's corner still counts as on screen.
INSTANTIATE_TEST_SUITE_P(
    Places, EdgePlaceTest,
    ::testing::Values(EdgeCase{"OnScreen", {900, 200, 50}, false, 0, 0},
                      EdgeCase{"OnTheCorner", {1280, 720, 5}, false, 0, 0},
                      EdgeCase{"FarRight", {3000, 360, 50}, true, 1240, 360},
                      EdgeCase{"BelowAndLeft", {-1000, -1000, 50}, true, 254.12f, 40},
                      EdgeCase{"AboveOnly", {640, 5000, 50}, true, 640, 680},
                      // Behind the camera the projection comes mirrored: the goal is on the left.
                      EdgeCase{"BehindMirroredRight", {900, 360, -20}, true, 40, 360},
                      EdgeCase{"StraightBehind", {640, 360, -20}, true, 640, 40}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace kerbside::testing
