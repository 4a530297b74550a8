#include "scenes/mission_content_builder.h"

#include <string>
#include <utility>

#include "mission/collision_detection.h"
#include "mission/on_pasenger_collision.h"
#include "mission/passenger_pick_up.h"
#include "mission/patrol.h"
#include "platform/engine/animator.h"
#include "platform/engine/map_marker.h"
#include "platform/engine/nav_agent.h"
#include "scenes/city_layout.h"
#include "scenes/kerb_colliders.h"
#include "scenes/mission_group_reset.h"
#include "scenes/scene_pieces.h"
#include "scenes/sit_pose.h"
#include "scenes/walk_cycle.h"

namespace kerbside {

namespace {

// Wider than a lane's half and as tall as the car, so driving over an item always takes it.
constexpr Vec3 kItemVolume{4.5f, 2.5f, 4.5f};
constexpr float kItemRing = 3;
constexpr float kGiftSize = 1.3f, kGiftHeight = 0.85f;
constexpr float kGemSize = 1.1f, kGemHeight = 1.4f;
// The car stops as soon as it touches the place, so the volume is small: the car then stands over
// the place's centre, where the passenger walks to, whichever way it came in.
constexpr Vec3 kPickUpVolume{2, 3, 2};
constexpr float kPickUpRing = 4.5f;
constexpr Vec3 kDropVolume{5, 3, 5};
constexpr float kDropRing = 5, kBeaconHeight = 5;
constexpr Vec3 kGateOpenBody{0.5f, 1.2f, 0.5f};
// How far the door trigger reaches beyond the car's body on every side.
constexpr float kDoorReach = 1.2f;
constexpr float kWalkSpeed = 1.4f;
// Where the passenger waits by the door before getting in: beside it, on the ground.
constexpr float kBesideDoor = 0.75f;

struct Figure {
    SceneObject* root = nullptr;  // at the feet
    SceneObject* pelvis = nullptr;
    std::vector<Ref<SceneObject>> legs, arms;
};

// A person from a few pieces, standing on the object's origin and facing its +z. Legs and arms
// hang from hinges at the hips and shoulders.
Figure BuildFigure(Engine& engine, SceneObject* parent, std::string name, Vec3 feet, Quat facing,
                   const WorldMaterials& m, bool cap) {
    constexpr float hip = 0.9f, legLength = 0.88f, shoulder = 0.56f, armLength = 0.58f;
    Figure figure;
    figure.root = &MakeGroup(engine, parent, std::move(name), feet, facing);
    figure.pelvis = &MakeGroup(engine, figure.root, "Pelvis", {0, hip, 0});
    MakePiece(engine, figure.pelvis, "Torso", MeshShape::Box, {0, 0.3f, 0}, {0.44f, 0.6f, 0.26f},
              m.passengerShirt);
    MakePiece(engine, figure.pelvis, "Head", MeshShape::Sphere, {0, 0.8f, 0}, {0.26f, 0.28f, 0.26f}, m.skin);
    // The cap tells the passenger from the walkers around.
    if (cap)
        MakePiece(engine, figure.pelvis, "Cap", MeshShape::Cylinder, {0, 0.93f, 0}, {0.28f, 0.08f, 0.28f},
                  m.passengerGlow);
    for (float side : {-1.0f, 1.0f}) {
        const char* which = side < 0 ? "Left" : "Right";
        SceneObject& legHinge =
            MakeGroup(engine, figure.pelvis, std::string(which) + "Hip", {side * 0.12f, 0, 0});
        MakePiece(engine, &legHinge, "Leg", MeshShape::Box, {0, -legLength / 2, 0}, {0.17f, legLength, 0.2f},
                  m.trousers);
        figure.legs.emplace_back(&legHinge);
        SceneObject& armHinge =
            MakeGroup(engine, figure.pelvis, std::string(which) + "Shoulder", {side * 0.29f, shoulder, 0});
        MakePiece(engine, &armHinge, "Arm", MeshShape::Box, {0, -armLength / 2, 0}, {0.12f, armLength, 0.14f},
                  m.passengerShirt);
        figure.arms.emplace_back(&armHinge);
    }
    return figure;
}

// A group that starts hidden; made inactive before anything goes in, so nothing in it wakes early.
SceneObject& MakeHiddenGroup(Engine& engine, SceneObject* parent, std::string name, Vec3 position = {}) {
    SceneObject& group = MakeGroup(engine, parent, std::move(name), position);
    group.SetActive(false);
    return group;
}

SceneObject& MakeRing(Engine& engine, SceneObject& parent, float diameter,
                      const std::shared_ptr<Material>& glow) {
    return MakePiece(engine, &parent, "Ring", MeshShape::Cylinder, {0, kMarkingHeight, 0},
                     {diameter, 0.04f, diameter}, glow);
}

enum class ItemKind { GiftPack, Diamond };

SceneObject& BuildItem(Engine& engine, SceneObject& group, std::string name, Vec3 spot, ItemKind kind,
                       const WorldMaterials& m) {
    const bool gift = kind == ItemKind::GiftPack;
    const std::shared_ptr<Material>& glow = gift ? m.giftPackGlow : m.diamondGlow;
    SceneObject& item = MakeGroup(engine, &group, std::move(name), spot);
    item.SetTag("MissionsThings");
    // No mesh of its own: the volume is the collider's box, larger than what the player sees.
    auto& volume = item.AddComponent<Collider>();
    volume.shape = Collider::Shape::Mesh;
    volume.isTrigger = true;
    volume.size = kItemVolume;
    volume.center = {0, kItemVolume.y / 2, 0};
    auto& marker = item.AddComponent<MapMarker>();
    marker.enabled = false;
    marker.icon = gift ? "GiftPack" : "Diamond";
    marker.color = glow->mainColor;
    item.AddComponent<CollisionDetection>();

    MakeRing(engine, item, kItemRing, glow);
    if (gift) {
        const float s = kGiftSize, band = 0.24f, wrap = s + 0.04f;
        MakePiece(engine, &item, "Box", MeshShape::Box, {0, kGiftHeight, 0}, {s, s, s}, glow);
        MakePiece(engine, &item, "Ribbon", MeshShape::Box, {0, kGiftHeight, 0}, {wrap, wrap, band},
                  m.giftRibbon);
        MakePiece(engine, &item, "Ribbon", MeshShape::Box, {0, kGiftHeight, 0}, {band, wrap, wrap},
                  m.giftRibbon);
        MakePiece(engine, &item, "Bow", MeshShape::Sphere, {0, kGiftHeight + s / 2 + 0.1f, 0},
                  {0.5f, 0.3f, 0.5f}, m.giftRibbon);
    } else {
        // A cube stood on one corner reads as a cut stone.
        MakePiece(engine, &item, "Gem", MeshShape::Box, {0, kGemHeight, 0}, {kGemSize, kGemSize, kGemSize},
                  glow, Quat::Euler(35.26f, 0, 45));
    }
    return item;
}

SceneObject& BuildItemGroup(Engine& engine, SceneObject& root, const std::string& name,
                            const std::vector<Vec3>& spots, ItemKind kind, const WorldMaterials& m,
                            MissionContent& content) {
    SceneObject& group = MakeHiddenGroup(engine, &root, name);
    auto& reset = group.AddComponent<MissionGroupReset>();
    const char* itemName = kind == ItemKind::GiftPack ? "GiftPack" : "Diamond";
    for (size_t i = 0; i < spots.size(); ++i) {
        SceneObject& item = BuildItem(engine, group, itemName + std::to_string(i + 1), spots[i], kind, m);
        content.items.push_back(&item);
        reset.pieces.emplace_back(&item);
    }
    return group;
}

PassengerSet BuildPassengerSet(Engine& engine, SceneObject& root, int number, const PassengerRide& ride,
                               const PlayerCarParts& car, const WorldMaterials& m) {
    PassengerSet set;
    const std::string n = std::to_string(number);
    SceneObject& pickUpSet = MakeHiddenGroup(engine, &root, "PassengerPickUp" + n);
    set.pickUpSet = &pickUpSet;

    const Quat facing = Yaw(ride.passenger.yawDegrees);
    const Vec3 waits = ride.passenger.position;
    SceneObject& stop = MakeGroup(engine, &pickUpSet, "Stop", {waits.x, 0, waits.z}, facing);
    if (ride.atHighwayStop) {
        MakePiece(engine, &stop, "Pad", MeshShape::Box, {0, kPavementHeight / 2, 0}, {3, kPavementHeight, 3},
                  m.concrete);
        AddRaisedSlab(engine, stop, {}, {3, kPavementHeight, 3});
    }
    MakePiece(engine, &stop, "Pole", MeshShape::Cylinder, {1.2f, 1.2f, 0.3f}, {0.08f, 2.4f, 0.08f}, m.metal);
    MakePiece(engine, &stop, "Sign", MeshShape::Box, {1.2f, 2.3f, 0.3f}, {0.6f, 0.5f, 0.05f},
              m.passengerGlow);

    SceneObject& route = MakeGroup(engine, &pickUpSet, "Route");
    std::vector<Ref<SceneObject>> points;
    for (size_t i = 0; i < ride.walk.size(); ++i)
        points.emplace_back(&MakeGroup(engine, &route, "RoutePoint" + std::to_string(i + 1), ride.walk[i]));

    Figure figure = BuildFigure(engine, &pickUpSet, "Passenger" + n, waits, facing, m, /*cap=*/true);
    SceneObject& passenger = *figure.root;
    passenger.SetTag("Human");
    auto& boarding = passenger.AddComponent<passengerPickUp>();
    boarding.PlayerCar = car.car;
    auto& walker = passenger.AddComponent<Patrol>();
    walker.points = std::move(points);
    walker.SetEnabled(false);
    auto& agent = passenger.AddComponent<NavAgent>();
    agent.speed = kWalkSpeed;
    passenger.AddComponent<Animator>().SetBool("IsWalk", false);
    auto& stride = passenger.AddComponent<WalkCycle>();
    stride.legs = figure.legs;
    stride.arms = figure.arms;
    // Solid, not a trigger: the door's trigger rides on the car and meets only solid things.
    SceneObject& reach = MakeGroup(engine, &passenger, "GateOpen");
    reach.SetTag("GateOpen");
    AddSolid(reach, kGateOpenBody, {0, kGateOpenBody.y / 2, 0});
    set.passenger = &passenger;

    SceneObject& place =
        MakeTrigger(engine, &pickUpSet, "PickUpPlace", "PickUpPossition", ride.pickUp, kPickUpVolume);
    MakeRing(engine, place, kPickUpRing, m.passengerGlow);
    auto& placeMarker = place.AddComponent<MapMarker>();
    placeMarker.icon = "Passenger";
    placeMarker.color = m.passengerGlow->mainColor;
    set.pickUpPlace = set.pickUpPoint = &place;
    auto& reset = pickUpSet.AddComponent<MissionGroupReset>();
    reset.pieces.emplace_back(&place);
    reset.passenger = &passenger;

    SceneObject& destination = MakeHiddenGroup(engine, &root, "Destination" + n, ride.dropOff);
    auto& marker = destination.AddComponent<MapMarker>();
    marker.icon = "Destination";
    marker.color = m.destinationGlow->mainColor;
    MakeRing(engine, destination, kDropRing, m.destinationGlow);
    MakePiece(engine, &destination, "Beacon", MeshShape::Cylinder, {0, kBeaconHeight / 2, 0},
              {0.5f, kBeaconHeight, 0.5f}, m.destinationGlow);
    MakeTrigger(engine, &destination, "DropPoint", "DropPoint", {}, kDropVolume);
    set.destination = &destination;

    const Vec3 door = car.door->localPosition;
    Figure seated =
        BuildFigure(engine, car.car, "SeatedPassenger" + n,
                    {door.x + kBesideDoor, -kCarRideHeight, door.z - 0.5f}, Yaw(-90), m, /*cap=*/false);
    seated.root->SetActive(false);
    seated.root->AddComponent<Animator>().SetBool("IsSit", false);
    auto& pose = seated.root->AddComponent<SitPose>();
    pose.pelvis = seated.pelvis;
    pose.legs = seated.legs;
    set.seated = seated.root;
    return set;
}

}  // namespace

MissionContent BuildMissionContent(Engine& engine, SceneObject& city, const PlayerCarParts& car,
                                   const WorldMaterials& materials) {
    MissionContent content;
    SceneObject& root = MakeGroup(engine, &city, "Missions");
    content.root = &root;

    const auto gifts = GiftPackSpots();
    const auto diamonds = DiamondSpots();
    for (size_t i = 0; i < content.giftPackGroups.size() && i < gifts.size(); ++i)
        content.giftPackGroups[i] = &BuildItemGroup(engine, root, "GiftPackMission" + std::to_string(i + 1),
                                                    gifts[i], ItemKind::GiftPack, materials, content);
    for (size_t i = 0; i < content.diamondGroups.size() && i < diamonds.size(); ++i)
        content.diamondGroups[i] = &BuildItemGroup(engine, root, "DiamondMission" + std::to_string(i + 1),
                                                   diamonds[i], ItemKind::Diamond, materials, content);

    const auto rides = PassengerRides();
    for (size_t i = 0; i < content.passengers.size() && i < rides.size(); ++i)
        content.passengers[i] = BuildPassengerSet(engine, root, int(i + 1), rides[i], car, materials);

    for (SceneObject* group : content.giftPackGroups) content.missionGroups.push_back(group);
    for (SceneObject* group : content.diamondGroups) content.missionGroups.push_back(group);
    for (const PassengerSet& set : content.passengers) {
        content.missionGroups.push_back(set.pickUpSet);
        content.missionGroups.push_back(set.destination);
    }

    // The weather follows the camera wherever the car drives, offroad too: not under the city.
    for (auto [name, kind] :
         {std::pair{"Rain", Precipitation::Kind::Rain}, std::pair{"Snow", Precipitation::Kind::Snow}}) {
        SceneObject& effect = MakeHiddenGroup(engine, nullptr, name);
        effect.AddComponent<Precipitation>().kind = kind;
        (kind == Precipitation::Kind::Rain ? content.rain : content.snow) = &effect;
    }

    // Where the walking passenger reaches the car: its footprint and a margin all round, from the
    // ground up, so the walk to the place's centre ends inside it whichever way the car faces.
    SceneObject& doorTrigger = MakeGroup(engine, car.car, "PassengerDoorTrigger");
    const Collider& body = *car.collider;
    const float bottom = -kCarRideHeight, top = body.center.y + body.size.y / 2 + 0.4f;
    Collider& reach =
        AddSolid(doorTrigger, {body.size.x + 2 * kDoorReach, top - bottom, body.size.z + 2 * kDoorReach},
                 {body.center.x, (top + bottom) / 2, body.center.z});
    reach.isTrigger = true;
    doorTrigger.AddComponent<OnPasengerCollision>();
    content.doorTrigger = &doorTrigger;
    // The door notices one arrival and then closes its trigger: each ride opens it again.
    for (const PassengerSet& set : content.passengers)
        if (auto* reset = set.pickUpSet ? set.pickUpSet->GetComponent<MissionGroupReset>() : nullptr)
            reset->pieces.emplace_back(&doorTrigger);
    return content;
}

}  // namespace kerbside
