#include "scenes/driving_scene.h"

#include "scenes/ui_factory.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "garage/metirial_picker.h"
#include "mission/back_on_road.h"
#include "mission/mission_board.h"
#include "mission/mission_summary.h"
#include "mission/play_handler.h"
#include "mission/score_collector.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/scene_wiring.h"
#include "scenes/blob_shadow.h"
#include "scenes/car_assets.h"
#include "scenes/city_layout.h"
#include "scenes/driving_ui_builder.h"
#include "scenes/driving_world_builder.h"
#include "scenes/goal_guide_builder.h"
#include "scenes/mission_markers_builder.h"
#include "scenes/player_car_builder.h"
#include "state/car_customizer.h"
#include "world/wheel_effects.h"

namespace kerbside {

namespace {

// Scene arrays indexed by a number (a part, a mission, a track): a missing piece keeps its place,
// so the pieces after it still answer to their numbers; the array ends with the last piece.
template <class Pieces>
std::vector<Ref<SceneObject>> ByNumber(const Pieces& pieces) {
    // For pieces A, null, B, null the loop leaves last at 3, so the list is A, an empty reference,
    // B. When every piece is null, last stays 0 and the list is empty. Readers must therefore
    // expect both empty entries and a list shorter than the source.
    std::vector<Ref<SceneObject>> refs;
    size_t last = 0;
    for (size_t i = 0; i < std::size(pieces); ++i)
        if (pieces[i]) last = i + 1;
    for (size_t i = 0; i < last; ++i) refs.emplace_back(pieces[i]);
    return refs;
}

// Lists that are walked whole: missing pieces are left out.
std::vector<Ref<SceneObject>> Present(const std::vector<SceneObject*>& pieces) {
    std::vector<Ref<SceneObject>> refs;
    for (SceneObject* piece : pieces)
        if (piece) refs.emplace_back(piece);
    return refs;
}

// Skips null entries and returns null when no object carries the tag, so a city without such a
// point leaves the field wired from it empty.
SceneObject* FirstTagged(const std::vector<SceneObject*>& objects, std::string_view tag) {
    for (SceneObject* object : objects)
        if (object && object->CompareTag(tag)) return object;
    return nullptr;
}

// Gives the colour and the number of start points for each mission kind, in the order gift pack,
// diamond, passenger. The UI builder indexes its badges and board cards in the same order, so the
// two must change together. The three glow materials are read without a check and must exist by
// now; points with another tag, such as the board's own "Mission", are not counted.
std::array<MissionKindLook, 3> MissionKinds(const DrivingWorld& world) {
    const WorldMaterials& m = world.materials;
    std::array<MissionKindLook, 3> kinds{
        {{m.giftPackGlow->mainColor}, {m.diamondGlow->mainColor}, {m.passengerGlow->mainColor}}};
    const std::string_view tags[] = {"GiftPack", "Diamond", "Passenger"};
    for (SceneObject* point : world.city.missionPoints)
        for (size_t k = 0; k < kinds.size(); ++k)
            if (point && point->CompareTag(tags[k])) ++kinds[k].startPoints;
    return kinds;
}

// The references wired by hand: those whose object is named otherwise, or is not one object of
// the scene. The rest are wired by name once the scene is built.
void WireScoreCollector(ScoreCollector& s, const PlayerCarParts& parts, const DrivingWorld& world,
                        const DrivingUi& ui) {
    // "DrivingControls": hidden while a passenger gets in, so the car is not driven off meanwhile.
    s.AdjustmentButton = ui.drivingControls;
    // The mission-failed screen's; the petrol screen has a "WatchAdButton" of its own.
    s.WatchAdButton = ui.watchAdButton;
    // "DirectionalLight", the sun the weather dims.
    s.DirecLight = world.sun ? world.sun->GetComponent<Light>() : nullptr;
    // The mission points' triggers, without the board that stands among them.
    s.MapMarkerMissionsPoint = Present(world.city.missionPoints);
    // By part number: "BackBumper1", "FrontBumper1", "Light1" and on.
    s.CarBackBumper = ByNumber(parts.backBumpers);
    s.CarFrontBumper = ByNumber(parts.frontBumpers);
    s.Light = ByNumber(parts.lights);
    // "PassengerSeat".
    s.SittingPossition = parts.passengerSeat;
    // No objects: the tyre's textures and material.
    s.TyreTexture.assign(TyreTextures().begin(), TyreTextures().end());
    s.Tyre = parts.materials.tyre.get();
}

void WirePlayHandler(PlayHandler& p, const DrivingWorld& world, const DrivingUi& ui) {
    // By track number: "Track1" and "StartPose1" on, among the tracks' other pieces.
    p.Levels = ByNumber(world.offroad.tracks);
    p.PlayerPosition = ByNumber(world.offroad.startPoses);
    // "AdMayAppearScreen", the same notice as the missions' before their adverts.
    p.AdMAayAppear = ui.adMayAppear;
    // The faces of "SoundOnButton" and "SoundOffButton", tinted to show the choice.
    p.SoundOnImage = ui.soundOn;
    p.SoundOffImage = ui.soundOff;
}

}  // namespace

// Turns the list of passenger records into four parallel lists, so that index n means the same
// passenger in each. The temporary arrays start out null, which ByNumber treats as missing pieces.
// There may be at most kPassengerSets passengers, as the loop writes one slot for each.
void WireMissionContent(ScoreCollector& s, const MissionContent& content) {
    s.GiftPackMission = ByNumber(content.giftPackGroups);
    s.DiamondMissionList = ByNumber(content.diamondGroups);
    std::array<SceneObject*, kPassengerSets> pickUpSets{}, pickUpPoints{}, destinations{}, seated{};
    for (size_t n = 0; n < content.passengers.size(); ++n) {
        pickUpSets[n] = content.passengers[n].pickUpSet;
        pickUpPoints[n] = content.passengers[n].pickUpPoint;
        destinations[n] = content.passengers[n].destination;
        seated[n] = content.passengers[n].seated;
    }
    s.PassengerPickUpList = ByNumber(pickUpSets);
    s.PicKUpPoint = ByNumber(pickUpPoints);
    s.Destination = ByNumber(destinations);
    s.PassJoan = ByNumber(seated);
    s.MissionsThingsOnMap = Present(content.items);
    s.TotalMissionList = Present(content.missionGroups);
    s.Rain = content.rain;
    s.Snow = content.snow;
}

// Where a car is put back on the road: every few metres along the city's roads and the tracks,
// each track point with its leg. None at a track's end, which lies in its destination.
void WireBackOnRoad(BackOnRoad& b, const DrivingWorld& world) {
    constexpr float kSpacing = 5;
    b.rideHeight = kCarRideHeight;
    for (const RoadSpan& road : CityRoads()) {
        const Vec3 along = road.to - road.from;
        const int steps = std::max(1, int(along.Length() / kSpacing));
        for (int i = 0; i <= steps; ++i)
            b.cityPoints.push_back({road.from + along * (float(i) / float(steps)), along.Normalized()});
    }
    const auto tracks = OffroadTracks();
    for (size_t t = 0; t < tracks.size() && t < world.offroad.tracks.size(); ++t) {
        std::vector<RoadPoint> points;
        const auto& path = tracks[t].path;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const Vec3 along{path[i + 1].x - path[i].x, 0, path[i + 1].z - path[i].z};
            const int steps = std::max(1, int(along.Length() / kSpacing));
            const bool ramp = std::find(tracks[t].rampSegments.begin(), tracks[t].rampSegments.end(),
                                        int(i)) != tracks[t].rampSegments.end();
            for (int k = 0; k < steps; ++k) {
                const float f = float(k) / float(steps);
                // Not onto a ramp, which stands above the ground.
                if (ramp && std::fabs(f - 0.5f) * along.Length() < kRampLength / 2 + 1) continue;
                Vec3 local = path[i] + along * f;
                local.y = OffroadGroundHeight(local.x, local.z);
                points.push_back({kOffroadOrigin + local, along.Normalized(), int(i)});
            }
        }
        b.tracks.emplace_back(world.offroad.tracks[t]);
        b.trackPoints.push_back(std::move(points));
    }
}

void BuildDrivingScene(Engine& engine) {
    // Removes itself when the menu's music lives on; started here directly, it plays its own.
    MakeMusic(engine);
    Pose start = DrivingStartPose();
    // The mission controller fits the stored parts before the first frame; the others stay off.
    PlayerCarParts parts = BuildPlayerCar(engine, start.position, start.yawDegrees, /*kinematic=*/false,
                                          /*fitFirstParts=*/false);
    SceneObject& car = *parts.car;
    AddBlobShadow(engine, car, kCarShadowSize, start.position.y - kCarRideHeight + kCarShadowRise);
    // Dust, spray, smoke and skid marks from the wheels.
    car.AddComponent<ParticleSystem>();
    car.AddComponent<SkidMarks>();
    car.AddComponent<WheelEffects>();
    DrivingWorld world = BuildDrivingWorld(engine, parts);
    MissionContent content;
    if (world.city.root) content = BuildMissionContent(engine, *world.city.root, parts, world.materials);

    // Under the HUD's canvas, which is built after it.
    if (world.city.root) BuildMissionMarkers(engine, world.city, world.materials);

    auto& missions = car.AddComponent<ScoreCollector>();
    auto& play = engine.CreateObject("PlayHandler").AddComponent<PlayHandler>();
    auto& board = engine.CreateObject("MissionBoardHandler").AddComponent<MissionBoard>();
    BuildGoalGuide(engine, missions, play, car);
    auto& backOnRoad = car.AddComponent<BackOnRoad>();
    WireBackOnRoad(backOnRoad, world);
    DrivingUi ui = BuildDrivingUi(engine, {missions, play, board, MissionKinds(world), backOnRoad});

    // The paint bought in the garage, stored under the car's name, which both scenes share.
    car.AddComponent<MetirialPicker>().carMat = parts.materials.paint.get();
    // Only the wallet's coins are here, its tuning and upgrade controls are the garage's: not
    // wired by name, which would report each of them.
    car.AddComponent<CarCustomizer>().MoneyText = ui.money;
    // Its fields name what it is for, not the objects: wired by hand.
    auto& summary = car.AddComponent<MissionSummary>();
    summary.Missions = &missions;
    summary.SummaryLine = ui.missionSummary;
    WireScoreCollector(missions, parts, world, ui);
    WireMissionContent(missions, content);
    WirePlayHandler(play, world, ui);
    // The first mission point tagged "Mission", "MissionPoint1".
    board.BoardTrigger = FirstTagged(world.city.missionPoints, "Mission");
    // The wallet and the car's controller the mission controller finds itself as it starts.
    BindByName(missions, engine, {"custmizer", "CarControl"});
    BindByName(play, engine);
    BindByName(board, engine);
}

}  // namespace kerbside
