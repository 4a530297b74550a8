/*
 * Checks what happens when a body enters a mission item: a body tagged Player takes it, others
 * leave it alone. Each case builds a small street in a headless game, queues the trigger by hand
 * and counts frames until the item vanishes. The collider goes at once and the object itself only
 * after a delay in game time, so slow motion lengthens the wait in frames.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "mission/collision_detection.h"
#include "mission/score_collector.h"
#include "platform/engine/map_marker.h"
#include "platform/engine/physics_components.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"

namespace kerbside::testing {

namespace {

struct ItemCase {
    const char* name;
    const char* tag;  // of the body that enters the item
    bool firstLevel;
    double timeScale;
    bool taken;
    // True only for an item taken while IsFirstLevel is set; on later missions the marker stays
    // enabled until the item itself vanishes.
    bool markerHidden;
};

// gtest finds this by argument-dependent lookup, so it must stay in ItemCase's namespace. Failures
// then print the case name and not the struct's raw bytes.
void PrintTo(const ItemCase& c, std::ostream* out) {
    *out << c.name;
}

struct MissionItem : ::testing::TestWithParam<ItemCase> {
    void SetUp() override { RegisterGameTypes(); }
    // IsFirstLevel is static and would otherwise carry over into the next test.
    void TearDown() override { TypeRegistry::ResetStatics(); }
};

}  // namespace

TEST_P(MissionItem, TheCarTakesItAndItVanishesAFewTenthsOfAGameSecondLater) {
    const ItemCase& c = GetParam();
    PrefsStore store;
    SceneObject *item = nullptr, *body = nullptr;
    // The builder captures by reference and fills item and body when the scene is built, so both
    // stay null until then.
    HeadlessGame game(store, {{"Street", [&](Engine& e) {
                                   body = &e.CreateObject("Body");
                                   body->SetTag(c.tag);
                                   body->AddComponent<Collider>();
                                   item = &e.CreateObject("GiftPack");
                                   item->SetTag("MissionsThings");
                                   auto& mesh = item->AddComponent<Collider>();
                                   mesh.shape = Collider::Shape::Mesh;
                                   mesh.isTrigger = true;
                                   item->AddComponent<MapMarker>();
                                   item->AddComponent<CollisionDetection>();
                               }}});
    ScoreCollector::IsFirstLevel = c.firstLevel;
    game.GetEngine().Time().timeScale = c.timeScale;
    game.RunFrames(1);
    // The event is only queued here; the next frame delivers it, and that frame is not part of the
    // countdown below.
    game.Physics().QueueTriggerEnter(*body, *item);
    game.RunFrames(1);
    EXPECT_EQ(item->GetComponent<Collider>()->enabled, !c.taken);
    EXPECT_EQ(item->GetComponent<MapMarker>()->enabled, !c.markerHidden);
    // 0.3 game seconds are 18 frames at full speed.
    const int frames = int(CollisionDetection::kVanishSeconds * 60 / c.timeScale + 0.5);
    // At half speed the count is 0.3 * 60 / 0.5 = 36 frames. The added 0.5 rounds to the nearest
    // whole, so a product slightly below 36 isn't cut to 35. Stopping one frame short pins the
    // exact frame of vanishing.
    game.RunFrames(frames - 1);
    EXPECT_TRUE(item->ActiveSelf()) << "still there a frame before";
    game.RunFrames(1);
    // An item that wasn't taken must still be active after the same wait.
    EXPECT_EQ(item->ActiveSelf(), !c.taken);
    EXPECT_TRUE(ScoreCollector::IsFirstLevel == c.firstLevel) << "read, not cleared";
}

// The last row sets the first-mission flag for a body that isn't the player, so the flag alone
// must not hide the marker.
INSTANTIATE_TEST_SUITE_P(Bodies, MissionItem,
                         ::testing::Values(ItemCase{"CarOnAFirstMission", "Player", true, 1.0, true, true},
                                           ItemCase{"CarOnALaterMission", "Player", false, 1.0, true, false},
                                           ItemCase{"CarInSlowMotion", "Player", false, 0.5, true, false},
                                           ItemCase{"SomethingElse", "CityThing", true, 1.0, false, false}),
                         [](const auto& item) { return std::string(item.param.name); });

}  // namespace kerbside::testing
