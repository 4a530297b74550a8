/*
 * Builds the city with its mission content around a player car and checks that the missions can be
 * played there: items lie on the roads, passengers can reach the car, and a group that is shown
 * again is complete. The fixture builds everything in a scene callback and keeps the handles the
 * builders return, from which the tests start. Placement is measured on the ground plane, x and z,
 * with heights checked separately where they matter. The last test reads the layout tables alone
 * and needs no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "mission/collision_detection.h"
#include "mission/mission_catalogue.h"
#include "mission/on_pasenger_collision.h"
#include "mission/passenger_pick_up.h"
#include "mission/patrol.h"
#include "platform/engine/animator.h"
#include "platform/engine/map_marker.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "scenes/city_builder.h"
#include "scenes/city_layout.h"
#include "scenes/game_scenes.h"
#include "scenes/gate_swing.h"
#include "scenes/mission_content_builder.h"
#include "scenes/player_car_builder.h"
#include "scenes/scene_pieces.h"
#include "scenes/sit_pose.h"
#include "scenes/walk_cycle.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

// Projects the point onto the road's centre line with heights dropped, and holds the result
// between the ends, so past an end the distance is to that end. For a road from (0, 0) to (10, 0)
// the point (13, 4) gives t = 1 and a distance of 5. The road must have a length, as the
// projection divides by its square.
float DistanceToSpan(Vec3 p, const RoadSpan& road) {
    Vec3 a{road.from.x, 0, road.from.z}, b{road.to.x, 0, road.to.z}, q{p.x, 0, p.z};
    Vec3 ab = b - a;
    float t = Clamp01(Vec3::Dot(q - a, ab) / Vec3::Dot(ab, ab));
    return (a + ab * t - q).Length();
}

// On a road surface, `margin` metres clear of its edge.
bool OnCarriageway(Vec3 p, float margin = 0) {
    // The margin narrows the road on both sides: one 10 wide with margin 1 accepts points up to 4
    // from its centre line. Being on any one road is enough, so crossings need no special case.
    for (const RoadSpan& road : CityRoads())
        if (DistanceToSpan(p, road) <= road.width / 2 - margin) return true;
    return false;
}

// Here the margin works outwards and grows each footprint, so a point beside a wall counts as
// inside when it is nearer than the margin. Footprints are taken as aligned with the x and z axes.
bool InsideBuilding(Vec3 p, float margin) {
    for (const Building& b : CityBuildings())
        if (std::abs(p.x - b.centre.x) < b.size.x / 2 + margin &&
            std::abs(p.z - b.centre.z) < b.size.z / 2 + margin)
            return true;
    return false;
}

// Distance over the ground; a difference in height does not count.
float Flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A square about the origin: the larger of the two offsets decides, and half a road's width beyond
// the extent still belongs to the city.
bool InCity(Vec3 p) {
    return std::max(std::abs(p.x), std::abs(p.z)) <= kCityHalfExtent + kRoadWidth / 2;
}
bool OnHighway(Vec3 p) {
    return std::abs(p.x - kHighwayX) <= kHighwayWidth / 2 && std::abs(p.z) <= kHighwayHalfLength;
}
bool OnStationForecourt(Vec3 p) {
    return std::abs(p.x) <= 30 && std::abs(p.z - kStationForecourtZ) <= kStationForecourtDepth / 2;
}

// Strict: an object is not below itself, since the climb starts at its parent.
bool IsBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        if (p == &ancestor) return true;
    return false;
}

// Visits the root too, before its children, so a count made with it includes the object it starts
// from.
void Below(SceneObject& root, const std::function<void(SceneObject&)>& visit) {
    visit(root);
    for (const auto& child : root.Children()) Below(*child, visit);
}

// The city with its mission content around a car standing in it.
struct MissionContentTest : ::testing::Test {
    void SetUp() override {
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
        // The scene's builder captures the fixture and fills `car`, `city` and `content` while the
        // scene is built, so the tests may read them once SetUp is done.
        world = std::make_unique<TestWorld>(
            std::vector<SceneDefinition>{{"Missions", [this](Engine& engine) { Build(engine); }}});
        world->engine.LoadScene(0);
        world->Frames(1);
    }
    void TearDown() override {
        world.reset();
        TypeRegistry::ResetStatics();
    }
    // The order follows what each builder needs: the mission content hangs its root under the city
    // and its seated passengers and door trigger under the car, so both must exist first. The
    // car's origin is raised by its ride height above the start pose.
    void Build(Engine& engine) {
        Pose start = CityStartPose();
        car = BuildPlayerCar(engine, start.position + Vec3{0, kCarRideHeight, 0}, start.yawDegrees,
                             /*kinematic=*/false, /*fitFirstParts=*/false);
        WorldMaterials materials = MakeWorldMaterials();
        city = BuildCity(engine, materials).root;
        content = BuildMissionContent(engine, *city, car, materials);
    }

    std::unique_ptr<TestWorld> world;
    // These hold pointers to objects that the world owns, and they are dead once TearDown resets
    // it.
    PlayerCarParts car;
    SceneObject* city = nullptr;
    MissionContent content;
};

struct ItemKindCase {
    const char* name;
    const char* startTag;
    std::vector<int32_t> targets;
};

TEST_F(MissionContentTest, EveryItemGroupHoldsItsMissionsTargetOfTakeableItemsOnTheRoads) {
    auto targets = [](const ItemMission* catalogue, int count) {
        std::vector<int32_t> out;
        for (int i = 0; i < count; ++i) out.push_back(catalogue[i].target);
        return out;
    };
    ASSERT_NE(content.root, nullptr);
    EXPECT_EQ(content.root->Name(), "Missions");
    EXPECT_EQ(content.root->Parent(), city);
    // Runs in parallel with `kinds`, so index k must mean the same kind of item in both.
    const std::array<SceneObject*, 5>* groups[] = {&content.giftPackGroups, &content.diamondGroups};
    const ItemKindCase kinds[] = {
        {"GiftPack", "GiftPack", targets(kGiftPackCatalogue, kGiftPackMissionCount)},
        {"Diamond", "Diamond", targets(kDiamondCatalogue, kDiamondMissionCount)}};
    std::set<SceneObject*> listed(content.items.begin(), content.items.end());
    size_t total = 0;
    for (int k = 0; k < 2; ++k) {
        std::vector<Vec3> starts;
        for (const MissionPoint& point : MissionPoints())
            if (point.tag == kinds[k].startTag) starts.push_back(point.position);
        for (size_t g = 0; g < groups[k]->size(); ++g) {
            SCOPED_TRACE(std::string(kinds[k].name) + " mission " + std::to_string(g));
            SceneObject* group = (*groups[k])[g];
            ASSERT_NE(group, nullptr);
            EXPECT_FALSE(group->ActiveSelf());
            EXPECT_EQ(group->Parent(), content.root);
            ASSERT_EQ(int32_t(group->Children().size()), kinds[k].targets[g]);
            Vec3 middle;
            for (const auto& item : group->Children()) {
                SCOPED_TRACE(item->Name());
                // Counts the group's items that `content.items` lists as well; the sum is compared
                // after the loops.
                total += listed.count(item.get());
                EXPECT_EQ(item->Tag(), "MissionsThings");
                const Collider* volume = item->GetComponent<Collider>();
                ASSERT_NE(volume, nullptr);
                EXPECT_EQ(volume->shape, Collider::Shape::Mesh);
                EXPECT_TRUE(volume->isTrigger && volume->enabled);
                // A mesh collider takes the size of a renderer on its own object: there is none, so the
                // generous box counts. A car anywhere on the item's lane, at any height of its body, is in
                // it.
                EXPECT_EQ(item->GetComponent<MeshRenderer>(), nullptr);
                // Two boxes touch while their centres are no further apart than their half widths
                // together. That sum has to cover the lane offset, so a car that passes this far
                // to the side still takes the item. The car's width is used for both axes because
                // it may drive along either.
                EXPECT_GE(volume->size.x / 2 + car.collider->size.x / 2, kLaneOffset);
                EXPECT_GE(volume->size.z / 2 + car.collider->size.x / 2, kLaneOffset);
                EXPECT_LE(volume->center.y - volume->size.y / 2, 0.3f);
                EXPECT_GE(volume->center.y + volume->size.y / 2, kCarRideHeight + 0.5f);
                const MapMarker* marker = item->GetComponent<MapMarker>();
                ASSERT_NE(marker, nullptr);
                EXPECT_FALSE(marker->enabled);
                EXPECT_NE(item->GetComponent<CollisionDetection>(), nullptr);
                const MeshRenderer* look = item->GetComponentInChildren<MeshRenderer>(true);
                ASSERT_TRUE(look && look->material);
                EXPECT_GT(
                    look->material->emission.r + look->material->emission.g + look->material->emission.b,
                    0.5f);

                Vec3 at = item->Position();
                // Adds up to the middle of the group, as each item gives its share: with four
                // items, a quarter of each position.
                middle += at / float(group->Children().size());
                EXPECT_TRUE(OnCarriageway(at, 1)) << at.x << "," << at.z;
                EXPECT_FALSE(InsideBuilding(at, 3)) << at.x << "," << at.z;
                for (const auto& other : group->Children())
                    if (other != item) {
                        EXPECT_GT(Flat(at, other->Position()), 25) << other->Name();
                    }
            }
            // Starts far above the limit, so a kind of item without any start point fails the
            // check below and does not slip through.
            float nearest = 1e9f;
            for (Vec3 start : starts) nearest = std::min(nearest, Flat(middle, start));
            EXPECT_LT(nearest, 130);
        }
    }
    // The first check shows that every listed item sits in one of the groups, the second that none
    // is listed twice, since the set would have dropped the repeat.
    EXPECT_EQ(total, content.items.size());
    EXPECT_EQ(listed.size(), content.items.size());
}

enum class District { City, Highway, Station };

struct RideCase {
    District pickUp, dropOff;
};

bool In(District d, Vec3 p) {
    switch (d) {
        case District::City:
            return InCity(p);
        case District::Highway:
            return OnHighway(p);
        case District::Station:
            return OnStationForecourt(p);
    }
    return false;
}

TEST_F(MissionContentTest, EachPassengerSetWaitsHiddenWithAWalkToThePickUpPlaceAndADestinationElsewhere) {
    // Indexed by mission number, so the order must follow that of `content.passengers`: mission 1,
    // for example, starts in the city and ends on the highway.
    const RideCase rides[kPassengerSets] = {{District::City, District::City},
                                            {District::City, District::Highway},
                                            {District::Highway, District::City},
                                            {District::City, District::Station}};
    std::set<SceneObject*> seats;
    for (int n = 0; n < kPassengerSets; ++n) {
        SCOPED_TRACE("passenger mission " + std::to_string(n));
        const PassengerSet& set = content.passengers[size_t(n)];
        ASSERT_TRUE(set.pickUpSet && set.passenger && set.pickUpPlace && set.pickUpPoint && set.destination &&
                    set.seated);
        EXPECT_FALSE(set.pickUpSet->ActiveSelf());
        EXPECT_EQ(set.pickUpSet->Parent(), content.root);

        // Exactly one waiting passenger in the set, found by tag and by type.
        int humans = 0;
        Below(*set.pickUpSet, [&](SceneObject& o) { humans += o.CompareTag("Human"); });
        EXPECT_EQ(humans, 1);
        SceneObject& passenger = *set.passenger;
        EXPECT_EQ(passenger.Tag(), "Human");
        EXPECT_TRUE(IsBelow(passenger, *set.pickUpSet));
        const passengerPickUp* boarding = passenger.GetComponent<passengerPickUp>();
        ASSERT_NE(boarding, nullptr);
        EXPECT_EQ(boarding->PlayerCar.Get(), car.car);
        const Patrol* walker = passenger.GetComponent<Patrol>();
        ASSERT_NE(walker, nullptr);
        EXPECT_FALSE(walker->IsEnabled());
        ASSERT_NE(passenger.GetComponent<NavAgent>(), nullptr);
        const Animator* walk = passenger.GetComponent<Animator>();
        ASSERT_TRUE(walk && walk->HasBool("IsWalk"));
        EXPECT_FALSE(walk->GetBool("IsWalk"));
        SceneObject* reach = passenger.FindChild("GateOpen");
        ASSERT_NE(reach, nullptr);
        EXPECT_EQ(reach->Tag(), "GateOpen");
        ASSERT_NE(reach->GetComponent<Collider>(), nullptr);
        // Solid, unlike the door's collider, which is a trigger: this is the body that the door
        // trigger detects when the passenger arrives.
        EXPECT_FALSE(reach->GetComponent<Collider>()->isTrigger);

        // The route stays put while the passenger walks it, and ends where the car stops.
        ASSERT_FALSE(walker->points.empty());
        for (const Ref<SceneObject>& point : walker->points) {
            ASSERT_NE(point.Get(), nullptr);
            EXPECT_TRUE(IsBelow(*point, *set.pickUpSet));
            // A point below the passenger would move along with every step and could not be
            // reached.
            EXPECT_FALSE(IsBelow(*point, passenger));
        }
        EXPECT_LT(Flat(walker->points.back()->Position(), set.pickUpPlace->Position()), 0.01f);

        EXPECT_EQ(set.pickUpPlace->Tag(), "PickUpPossition");
        EXPECT_EQ(set.pickUpPoint, set.pickUpPlace);
        EXPECT_TRUE(IsBelow(*set.pickUpPlace, *set.pickUpSet));
        ASSERT_NE(set.pickUpPlace->GetComponent<Collider>(), nullptr);
        EXPECT_TRUE(set.pickUpPlace->GetComponent<Collider>()->isTrigger);
        EXPECT_NE(set.pickUpPlace->GetComponentInChildren<MeshRenderer>(true), nullptr);

        // Waiting off the road, beside the place, which is on a lane.
        Vec3 waits = passenger.Position(), place = set.pickUpPlace->Position();
        // With no margin given, any spot on the asphalt fails, while the place itself must lie a
        // metre inside the road's edge.
        EXPECT_FALSE(OnCarriageway(waits)) << waits.x << "," << waits.z;
        EXPECT_FALSE(InsideBuilding(waits, 0.5f));
        EXPECT_LT(Flat(waits, place), 8);
        EXPECT_TRUE(OnCarriageway(place, 1));
        EXPECT_TRUE(In(rides[n].pickUp, place));

        EXPECT_FALSE(set.destination->ActiveSelf());
        // Kept apart from the pick-up set, so that switching the set off after boarding does not
        // hide the destination too.
        EXPECT_FALSE(IsBelow(*set.destination, *set.pickUpSet));
        EXPECT_TRUE(IsBelow(*set.destination, *content.root));
        EXPECT_NE(set.destination->GetComponent<MapMarker>(), nullptr);
        EXPECT_NE(set.destination->GetComponentInChildren<MeshRenderer>(true), nullptr);
        SceneObject* drop = set.destination->FindChild("DropPoint");
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->Tag(), "DropPoint");
        ASSERT_NE(drop->GetComponent<Collider>(), nullptr);
        EXPECT_TRUE(drop->GetComponent<Collider>()->isTrigger);
        Vec3 to = drop->Position();
        EXPECT_TRUE(In(rides[n].dropOff, to)) << to.x << "," << to.z;
        // The forecourt is accepted by itself because it is not part of the road list.
        EXPECT_TRUE(OnCarriageway(to, 1) || OnStationForecourt(to));
        EXPECT_GT(Flat(to, place), 150);

        // The seated figure is a child of the car and so travels with it. Each mission has its
        // own, which the count of distinct seats after the loop confirms.
        EXPECT_EQ(set.seated->Parent(), car.car);
        EXPECT_FALSE(set.seated->ActiveSelf());
        const Animator* sit = set.seated->GetComponent<Animator>();
        ASSERT_TRUE(sit && sit->HasBool("IsSit"));
        EXPECT_FALSE(sit->GetBool("IsSit"));
        seats.insert(set.seated);

        for (SceneObject* entry : {set.pickUpSet, set.destination})
            EXPECT_EQ(std::count(content.missionGroups.begin(), content.missionGroups.end(), entry), 1);
    }
    EXPECT_EQ(seats.size(), size_t(kPassengerSets));
    for (SceneObject* group : content.giftPackGroups)
        EXPECT_EQ(std::count(content.missionGroups.begin(), content.missionGroups.end(), group), 1);
    for (SceneObject* group : content.diamondGroups)
        EXPECT_EQ(std::count(content.missionGroups.begin(), content.missionGroups.end(), group), 1);
    // Together with the checks that each entry occurs once, the size shows that nothing else is in
    // the list. A passenger set counts twice, for its pick-up set and its destination.
    EXPECT_EQ(content.missionGroups.size(), size_t(kGiftPackGroups + kDiamondGroups + 2 * kPassengerSets));
}

// The car stops where its body first touches the pick-up volume. From there the passenger, waiting
// outside the door trigger, must end the walk inside it, from whichever side the car came.
TEST_F(MissionContentTest, TheWalkToThePickUpPlaceEndsInTheDoorTriggerWhereverTheCarStopped) {
    SceneObject* door = content.doorTrigger;
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Parent(), car.car);
    ASSERT_NE(door->GetComponent<OnPasengerCollision>(), nullptr);
    const Collider* volume = door->GetComponent<Collider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger && volume->enabled);
    const Collider& body = *car.collider;
    // How much the trigger is larger than the body, of which half sticks out on each side: a
    // trigger 2 wider than the car reaches 1 beyond each door. Too little and the walk would end
    // outside it, too much and it would already cover the waiting passenger.
    for (float side : {volume->size.x - body.size.x, volume->size.z - body.size.z}) {
        EXPECT_GE(side / 2, 0.8f);
        EXPECT_LE(side / 2, 1.5f);
    }
    // The door trigger in the car's frame, grown by the passenger's "GateOpen" body.
    const Collider* gate = content.passengers[0].passenger->FindChild("GateOpen")->GetComponent<Collider>();
    ASSERT_NE(gate, nullptr);
    Vec3 doorCentre = door->localPosition + volume->center;
    // Growing the trigger by half the size of the passenger's body turns the question whether two
    // boxes overlap into whether one point lies in a box. Height is left at 0 here, because
    // `inDoor` looks at x and z only.
    Vec3 doorHalf = volume->size / 2 + Vec3{gate->size.x / 2, 0, gate->size.z / 2};
    auto inDoor = [&](Vec3 local) {
        return std::abs(local.x - doorCentre.x) <= doorHalf.x &&
               std::abs(local.z - doorCentre.z) <= doorHalf.z;
    };
    // The car's origin stands at ride height, so adding that turns heights in the car's frame into
    // heights above the ground, where the passenger's own are measured.
    const float carBottom = body.center.y - body.size.y / 2 + kCarRideHeight;
    EXPECT_LE(doorCentre.y - volume->size.y / 2 + kCarRideHeight, gate->center.y - gate->size.y / 2 + 0.05f);
    EXPECT_GT(doorCentre.y + volume->size.y / 2 + kCarRideHeight, carBottom + gate->size.y / 2);

    for (int n = 0; n < kPassengerSets; ++n) {
        const PassengerSet& set = content.passengers[size_t(n)];
        const Collider* place = set.pickUpPlace->GetComponent<Collider>();
        ASSERT_NE(place, nullptr);
        Vec3 centre = set.pickUpPlace->Position();
        Vec3 waits = set.passenger->Position();
        Vec3 ends = set.passenger->GetComponent<Patrol>()->points.back()->Position();
        // The four headings bring the car to the place from each of its sides.
        for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            Quat facing = Yaw(yaw);
            Vec3 ahead = facing * Vec3::Forward(), right = facing * Vec3::Right();
            // Half the size of the place as seen along the heading: at yaw 0 the car looks along z
            // and gets half of size.z, at yaw 90 half of size.x.
            float reachAhead = std::abs(ahead.x) * place->size.x / 2 + std::abs(ahead.z) * place->size.z / 2;
            float reachSide = std::abs(right.x) * place->size.x / 2 + std::abs(right.z) * place->size.z / 2;
            // Along the lane's own heading the car may also come in off centre.
            bool alongLane = std::abs(Vec3::Dot(ahead, (waits - centre).Normalized())) < 0.5f;
            // The furthest the car can be off centre and still touch the place: both half widths
            // together, less 0.05 so that a real overlap is left.
            float graze = reachSide + body.size.x / 2 - 0.05f;
            for (float offset : {-graze, 0.0f, graze}) {
                SCOPED_TRACE("mission " + std::to_string(n) + " yaw " + std::to_string(int(yaw)) +
                             " offset " + std::to_string(offset));
                // Backs the car off from the centre by half the place and half its own length, so
                // that its nose just meets the volume, then shifts it sideways by the offset.
                Vec3 stands = centre - ahead * (reachAhead + body.size.z / 2) + right * offset;
                // Puts a world point into the car's frame: first relative to the car, with height
                // dropped, then turned back by its heading.
                auto local = [&](Vec3 point) {
                    return facing.Inverse() * Vec3{point.x - stands.x, 0, point.z - stands.z};
                };
                EXPECT_TRUE(inDoor(local(ends)));
                // Asked only for headings along the lane. A car that comes across it from the
                // passenger's side stops over the spot where the passenger stands, so there the
                // trigger may already cover the waiting figure.
                if (alongLane) {
                    EXPECT_FALSE(inDoor(local(waits)));
                }
            }
        }
    }
}

// What taking an item and boarding leave switched off, an offer of the same mission brings back.
TEST_F(MissionContentTest, AGroupShownAgainHasWhatAnEarlierTryUsedUp) {
    SceneObject& items = *content.giftPackGroups[0];
    items.SetActive(true);
    SceneObject& taken = *items.Children().front();
    ASSERT_EQ(taken.Tag(), "MissionsThings");
    // Leaves the item as taking it does, with its collider off and the object hidden, so both have
    // to be brought back.
    taken.GetComponent<Collider>()->enabled = false;
    taken.SetActive(false);
    items.SetActive(false);
    // No frame runs between this and the checks, so the restoring has to happen while the group is
    // being switched on and not in a later update.
    items.SetActive(true);
    EXPECT_TRUE(taken.ActiveInHierarchy());
    EXPECT_TRUE(taken.GetComponent<Collider>()->enabled);

    const PassengerSet& set = content.passengers[1];
    set.pickUpSet->SetActive(true);
    world->Frames(1);
    SceneObject& passenger = *set.passenger;
    const Vec3 waits = passenger.Position();
    // The door belongs to the car and not to the passenger set, yet showing the set again has to
    // switch its collider back on.
    Collider& door = *content.doorTrigger->GetComponent<Collider>();
    // Arrived, walked over and got in.
    set.pickUpPlace->SetActive(false);
    passenger.GetComponent<Animator>()->SetBool("IsWalk", true);
    passenger.GetComponent<Patrol>()->SetEnabled(true);
    world->Frames(60);
    // Makes sure the passenger really left the spot; otherwise the later check that it is back
    // there would prove nothing.
    ASSERT_GT(Flat(passenger.Position(), waits), 0.5f);
    door.enabled = false;
    passenger.GetComponent<Patrol>()->SetEnabled(false);
    passenger.GetComponent<NavAgent>()->enabled = false;
    passenger.SetActive(false);
    set.pickUpSet->SetActive(false);

    set.pickUpSet->SetActive(true);
    EXPECT_TRUE(set.pickUpPlace->ActiveInHierarchy());
    EXPECT_TRUE(door.enabled);
    EXPECT_TRUE(passenger.ActiveInHierarchy());
    EXPECT_LT(Flat(passenger.Position(), waits), 0.01f);
    EXPECT_FALSE(passenger.GetComponent<Animator>()->GetBool("IsWalk"));
    EXPECT_FALSE(passenger.GetComponent<Patrol>()->IsEnabled());
    // Standing at the right place once is not enough: over these frames a walk left over from the
    // earlier try would carry the passenger off again.
    world->Frames(30);
    EXPECT_LT(Flat(passenger.Position(), waits), 0.01f);
    // The walk begins again when the boarding lets the walker go.
    passenger.GetComponent<Patrol>()->SetEnabled(true);
    world->Frames(30);
    EXPECT_GT(Flat(passenger.Position(), waits), 0.3f);
}

TEST_F(MissionContentTest, TheDrivingCarStartsWithNoPartShownTheShowroomCarWithTheFirst) {
    for (bool fitFirst : {false, true}) {
        SCOPED_TRACE(fitFirst);
        // The driving car is the fixture's own. The showroom car is built as an extra one at
        // height 50, clear of the city and of the car already standing there.
        PlayerCarParts parts = fitFirst ? BuildPlayerCar(world->engine, {0, 50, 0}, 0, true, true) : car;
        for (const auto* kind : {&parts.frontBumpers, &parts.backBumpers, &parts.lights})
            for (size_t i = 0; i < kind->size(); ++i) {
                ASSERT_NE((*kind)[i], nullptr);
                // The first part of each kind is on only in the showroom car; the rest stay off in
                // both.
                EXPECT_EQ((*kind)[i]->ActiveSelf(), fitFirst && i == 0) << (*kind)[i]->Name();
            }
    }
    // The passenger's door swings on "IsGateRight"; "IsDoorOpen" is there for the boarding too.
    const Animator* flags = car.door->GetComponent<Animator>();
    ASSERT_NE(flags, nullptr);
    for (const char* flag : {"IsDoorOpen", "IsGateRight"}) {
        EXPECT_TRUE(flags->HasBool(flag)) << flag;
        EXPECT_FALSE(flags->GetBool(flag)) << flag;
    }
    const GateSwing* swing = car.door->GetComponent<GateSwing>();
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->flag, "IsGateRight");

    // Rain and snow wait hidden outside the city, so they fall offroad too.
    for (auto [effect, kind] : {std::pair{content.rain, Precipitation::Kind::Rain},
                                std::pair{content.snow, Precipitation::Kind::Snow}}) {
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(effect->ActiveSelf());
        EXPECT_FALSE(IsBelow(*effect, *city));
        ASSERT_NE(effect->GetComponent<Precipitation>(), nullptr);
        EXPECT_EQ(effect->GetComponent<Precipitation>()->kind, kind);
    }
    EXPECT_EQ(content.rain->Name(), "Rain");
    EXPECT_EQ(content.snow->Name(), "Snow");
}

TEST_F(MissionContentTest, ThePassengerSwingsLimbsOnlyWhileWalkingAndTheSeatedOneFoldsOnlyWhileSitting) {
    const PassengerSet& set = content.passengers[0];
    // Both figures start hidden, and they have to be switched on before the frames run so that
    // their poses are updated.
    set.pickUpSet->SetActive(true);
    set.seated->SetActive(true);
    world->Frames(1);
    const WalkCycle* stride = set.passenger->GetComponent<WalkCycle>();
    ASSERT_TRUE(stride && stride->legs.size() == 2 && stride->arms.size() == 2);
    // Turns a vector pointing straight down with the limb and reads how far it leans forward: 0
    // for a hanging limb, 0.5 at 30 degrees, 1 when it points straight ahead, and negative when it
    // swings back.
    auto swing = [](const Ref<SceneObject>& limb) { return (limb->localRotation * Vec3{0, -1, 0}).z; };
    Animator& walk = *set.passenger->GetComponent<Animator>();
    walk.SetBool("IsWalk", true);
    float widest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        world->Frames(1);
        // Keeps the widest swing over all frames, because a single frame may catch the legs as
        // they pass each other.
        widest = std::max(widest, std::abs(swing(stride->legs[0])));
        // Legs swing against each other, each arm against its leg.
        EXPECT_NEAR(swing(stride->legs[0]), -swing(stride->legs[1]), 1e-4f);
        EXPECT_NEAR(swing(stride->legs[0]), -swing(stride->arms[0]), 1e-4f);
    }
    // Needed beside the mirror checks in the loop, which limbs that never move would also meet,
    // with 0 on both sides.
    EXPECT_GT(widest, 0.3f);
    walk.SetBool("IsWalk", false);
    // A single frame has to be enough to straighten the limbs; there is no easing out.
    world->Frames(1);
    for (const auto* limbs : {&stride->legs, &stride->arms})
        for (const Ref<SceneObject>& limb : *limbs) EXPECT_NEAR(swing(limb), 0, 1e-4f);

    const SitPose* pose = set.seated->GetComponent<SitPose>();
    ASSERT_TRUE(pose && pose->pelvis && pose->legs.size() == 2);
    // Taken before sitting down, to check later that standing up gives back the same height and
    // leaves no drift.
    float standing = pose->pelvis->localPosition.y;
    Animator& sit = *set.seated->GetComponent<Animator>();
    sit.SetBool("IsSit", true);
    world->Frames(1);
    EXPECT_LT(pose->pelvis->localPosition.y, 0.1f);
    // A swing of 1 means that the leg points straight ahead, level with the seat.
    for (const Ref<SceneObject>& leg : pose->legs) EXPECT_NEAR(swing(leg), 1, 1e-4f);
    sit.SetBool("IsSit", false);
    world->Frames(1);
    EXPECT_FLOAT_EQ(pose->pelvis->localPosition.y, standing);
    for (const Ref<SceneObject>& leg : pose->legs) EXPECT_NEAR(swing(leg), 0, 1e-4f);
}

// Mission places are met on purpose: none sits on another trigger the car would meet first.
TEST(MissionLayoutTest, MissionPlacesKeepClearOfStartPointsPetrolStationsAndTheLake) {
    // Gathers the item spots and both ends of every ride into one list, so that each place is held
    // to the same clearances.
    std::vector<Vec3> places;
    for (const auto& spots : {GiftPackSpots(), DiamondSpots()})
        for (const auto& group : spots) places.insert(places.end(), group.begin(), group.end());
    for (const PassengerRide& ride : PassengerRides()) {
        places.push_back(ride.pickUp);
        places.push_back(ride.dropOff);
    }
    Area lake = LakeArea();
    for (Vec3 p : places) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.z));
        for (const MissionPoint& point : MissionPoints()) EXPECT_GT(Flat(p, point.position), 12) << point.tag;
        // A station's forecourt takes the half of its block towards the road at its +z.
        for (const Pose& station : PetrolStations())
            EXPECT_FALSE(std::abs(p.x - station.position.x) < kBlockHalf + 2 && p.z > station.position.z &&
                         p.z < station.position.z + kBlockHalf + 2);
        // A place fails only if it is within the margin on both axes, so one that lies level with
        // the lake but well to its side is accepted.
        EXPECT_FALSE(std::abs(p.x - lake.centre.x) < lake.size.x / 2 + 3 &&
                     std::abs(p.z - lake.centre.z) < lake.size.z / 2 + 3);
    }
}

}  // namespace
}  // namespace kerbside::testing
