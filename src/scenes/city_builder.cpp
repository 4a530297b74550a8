/*
 * Turns the plain positions and sizes of the city layout into scene objects under one "City" root,
 * with colliders, triggers, map markers and walkers. BuildCity creates the root first, since the
 * other steps hang their groups under it, then lays the ground, roads, blocks, station, furniture,
 * signals, mission points and pedestrians in turn. Steps whose objects are wired up later leave
 * pointers to them in the CityContent, which is returned at the end. Flat layers over the ground
 * are kept apart by height, such as kRoadHeight for roads and kMarkingHeight for paint.
 */
#include "scenes/city_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/graphics_quality.h"
#include "platform/engine/map_marker.h"
#include "platform/minimap/map_area.h"
#include "scenes/blob_shadow.h"
#include "scenes/city_layout.h"
#include "scenes/kerb_colliders.h"
#include "scenes/petrol_station_builder.h"
#include "scenes/scene_pieces.h"
#include "scenes/street_furniture_builder.h"
#include "scenes/walk_cycle.h"
#include "world/c_signal_controller.h"
#include "world/way_points.h"

namespace kerbside {

namespace {

constexpr float kWallHeight = 1.5f;
constexpr float kBarrierHeight = 0.9f;
constexpr float kTallBuilding = 30;  // roofs of taller ones carry plant rooms
constexpr Vec3 kMissionTriggerSize{5, 3, 5};
constexpr float kBeaconHeight = 5;

// A flat strip on the ground along an axis-aligned line.
SceneObject& LayStrip(Engine& engine, SceneObject& parent, const char* name, Vec3 from, Vec3 to, float width,
                      float height, const std::shared_ptr<Material>& material) {
    Vec3 mid = (from + to) * 0.5f;
    float length = (to - from).Length();
    // The axis with the larger difference gets the length and the other the width, so a slanting
    // line would come out as a straight strip. `height` replaces the y of both ends, which should
    // be equal, as a difference would add to the length.
    bool alongX = std::abs(to.x - from.x) > std::abs(to.z - from.z);
    Vec3 size = alongX ? Vec3{length, 1, width} : Vec3{width, 1, length};
    return MakePiece(engine, &parent, name, MeshShape::Plane, {mid.x, height, mid.z}, size, material);
}

// Fits as many whole periods as the line holds and shares the remainder between its two ends, so
// the pattern is centred. For a 50 m line and a period of 6 there are 8 dashes, 2 m are left over,
// and the centres run from 1 + 3 = 4 m to 46 m. A line shorter than one period gets no dash.
void LayDashes(Engine& engine, SceneObject& parent, Vec3 from, Vec3 to, float period, float dash,
               const std::shared_ptr<Material>& paint) {
    Vec3 along = (to - from).Normalized();
    float length = (to - from).Length();
    int count = int(length / period);
    float start = (length - float(count) * period) / 2 + period / 2;
    for (int k = 0; k < count; ++k) {
        Vec3 centre = from + along * (start + period * float(k));
        LayStrip(engine, parent, "Marking", centre - along * (dash / 2), centre + along * (dash / 2),
                 kMarkingWidth, kMarkingHeight, paint);
    }
}

void BuildGround(Engine& engine, SceneObject& city, const WorldMaterials& m) {
    const float extent = 2 * kGroundHalfExtent;
    SceneObject& ground =
        MakePiece(engine, &city, "Ground", MeshShape::Plane, {}, {extent, 1, extent}, m.grass);
    // A thick slab, so nothing fast tunnels through it.
    AddSolid(ground, {extent, 2, extent}, {0, -1, 0});
    SceneObject& boundary = MakeGroup(engine, &city, "Boundary");
    for (float s : {-1.0f, 1.0f}) {
        SceneObject& ew =
            MakePiece(engine, &boundary, "Wall", MeshShape::Box, {s * kGroundHalfExtent, kWallHeight / 2, 0},
                      {0.6f, kWallHeight, extent}, m.hedge);
        // The collider is given its size separately from the drawn box, so a change to one must be
        // made to the other.
        AddSolid(ew, {0.6f, kWallHeight, extent});
        SceneObject& ns =
            MakePiece(engine, &boundary, "Wall", MeshShape::Box, {0, kWallHeight / 2, s * kGroundHalfExtent},
                      {extent, kWallHeight, 0.6f}, m.hedge);
        AddSolid(ns, {extent, kWallHeight, 0.6f});
    }
}

void BuildRoads(Engine& engine, SceneObject& city, const WorldMaterials& m) {
    SceneObject& roads = MakeGroup(engine, &city, "Roads");
    // The pieces stop at the edges of the junction squares, which the next loop fills. Road and
    // junction lie at the same height, so they must not overlap. The highway is not among these
    // pieces; BuildHighway lays it.
    for (const RoadSpan& piece : RoadPieces()) {
        bool alongX = std::abs(piece.to.x - piece.from.x) > std::abs(piece.to.z - piece.from.z);
        LayStrip(engine, roads, "Road", piece.from, piece.to, piece.width, kRoadHeight,
                 alongX ? m.roadAlongX : m.roadAlongZ);
        // Dashes are laid on the pieces rather than on whole roads, which keeps them out of the
        // junctions.
        LayDashes(engine, roads, piece.from, piece.to, kDashPeriod, kDashLength, m.marking);
    }
    for (Vec3 j : JunctionCentres())
        MakePiece(engine, &roads, "Junction", MeshShape::Plane, {j.x, kRoadHeight, j.z},
                  {kRoadWidth, 1, kRoadWidth}, m.asphalt);
    // Stop lines across the incoming lane of each signalled approach.
    const float d = kStopLineDistance, l = kLaneOffset, w = kRoadWidth / 2 - 0.4f;
    for (Vec3 j : SignalJunctions()) {
        // From here on the four lines meet cars heading +z, -z, -x and +x, in that order.
        LayStrip(engine, roads, "StopLine", {j.x + l - w / 2, 0, j.z - d}, {j.x + l + w / 2, 0, j.z - d},
                 0.4f, kMarkingHeight, m.marking);
        LayStrip(engine, roads, "StopLine", {j.x - l - w / 2, 0, j.z + d}, {j.x - l + w / 2, 0, j.z + d},
                 0.4f, kMarkingHeight, m.marking);
        LayStrip(engine, roads, "StopLine", {j.x + d, 0, j.z + l - w / 2}, {j.x + d, 0, j.z + l + w / 2},
                 0.4f, kMarkingHeight, m.marking);
        LayStrip(engine, roads, "StopLine", {j.x - d, 0, j.z - l - w / 2}, {j.x - d, 0, j.z - l + w / 2},
                 0.4f, kMarkingHeight, m.marking);
    }
}

void BuildHighway(Engine& engine, SceneObject& city, const WorldMaterials& m) {
    SceneObject& highway = MakeGroup(engine, &city, "Highway");
    const float x = kHighwayX, half = kHighwayWidth / 2, lane = kHighwayWidth / 4;
    // The cast drops any remainder, so the highway's length must be a whole number of segments for
    // the road and the side barrier to reach the barrier at the far end.
    int segments = int(2 * kHighwayHalfLength / kHighwaySegment);
    for (int k = 0; k < segments; ++k) {
        float z0 = -kHighwayHalfLength + kHighwaySegment * float(k), z1 = z0 + kHighwaySegment;
        LayStrip(engine, highway, "Road", {x, 0, z0}, {x, 0, z1}, kHighwayWidth, kRoadHeight, m.highway);
        LayStrip(engine, highway, "Marking", {x, 0, z0}, {x, 0, z1}, 2 * kMarkingWidth, kMarkingHeight,
                 m.marking);
        // Dashed lines a quarter of the width either side of the solid middle line make four equal
        // lanes. Their centres lie 1/8 and 3/8 of the width out, the offsets the layout uses for
        // spots on the highway. The dashes are centred afresh within each segment.
        for (float s : {-1.0f, 1.0f})
            LayDashes(engine, highway, {x + s * lane, 0, z0}, {x + s * lane, 0, z1}, 2 * kDashPeriod / 1.2f,
                      kDashLength * 1.6f, m.marking);
        // The west side stays open where the connectors join.
        SceneObject& barrier = MakePiece(engine, &highway, "Barrier", MeshShape::Box,
                                         {x + half + 0.5f, kBarrierHeight / 2, (z0 + z1) / 2},
                                         {0.5f, kBarrierHeight, kHighwaySegment}, m.concrete);
        AddSolid(barrier, {0.5f, kBarrierHeight, kHighwaySegment});
    }
    // The end barriers are 0.5 m thick and centred 0.25 m past the road, so their inner faces
    // stand exactly at its ends.
    for (float s : {-1.0f, 1.0f}) {
        SceneObject& end = MakePiece(engine, &highway, "Barrier", MeshShape::Box,
                                     {x, kBarrierHeight / 2, s * (kHighwayHalfLength + 0.25f)},
                                     {kHighwayWidth, kBarrierHeight, 0.5f}, m.concrete);
        AddSolid(end, {kHighwayWidth, kBarrierHeight, 0.5f});
    }
}

// Kerb stones along the four edges of a block's pavement: seen only, the wheels meet the slopes over
// them. Their faces stand a centimetre proud of the pavement's, so the two never fight for a pixel.
void LayKerbs(Engine& engine, SceneObject& kerbs, Vec3 centre, float side, const WorldMaterials& m) {
    const float width = kKerbWidth, proud = 0.01f, height = kPavementHeight + 0.006f;
    // Half the kerb's width in from the block's edge, then out by `proud`: with a side of 40 and a
    // kerb 0.3 wide the centre is at 19.86 and the outer face at 20.01. The top is likewise 6 mm
    // above the pavement's. Each stone is longer by `proud` at both ends, so the four close at the
    // corners.
    const float edge = side / 2 - width / 2 + proud;
    for (float s : {-1.0f, 1.0f}) {
        MakePiece(engine, &kerbs, "Kerb", MeshShape::Box, {centre.x, height / 2, centre.z + s * edge},
                  {side + 2 * proud, height, width}, m.kerb);
        MakePiece(engine, &kerbs, "Kerb", MeshShape::Box, {centre.x + s * edge, height / 2, centre.z},
                  {width, height, side + 2 * proud}, m.kerb);
    }
}

void BuildBlocks(Engine& engine, SceneObject& city, const WorldMaterials& m, CityContent& content) {
    SceneObject& pavements = MakeGroup(engine, &city, "Pavements");
    SceneObject& kerbs = MakeGroup(engine, &city, "Kerbs");
    // `ring` is the distance from the block's centre to the middle of a pavement strip whose outer
    // edge lies on the block's edge.
    const float side = 2 * kBlockHalf, ring = kBlockHalf - kPavementWidth / 2;
    for (const CityBlock& b : CityBlocks()) {
        Vec3 c = b.centre;
        if (b.use != BlockUse::Petrol) LayKerbs(engine, kerbs, c, side, m);
        switch (b.use) {
            case BlockUse::Buildings:
            case BlockUse::Plaza:
                MakePiece(engine, &pavements, "Pavement", MeshShape::Box, {c.x, kPavementHeight / 2, c.z},
                          {side, kPavementHeight, side},
                          b.use == BlockUse::Plaza ? m.plazaStone : m.pavement);
                // The drawn box is placed by its middle, at half the pavement's height, while the
                // slab takes the same size with a y of 0.
                AddRaisedSlab(engine, pavements, {c.x, 0, c.z}, {side, kPavementHeight, side});
                break;
            case BlockUse::Park:
            case BlockUse::Lake:
                // Only a ring of pavement: the inside is the grass of the ground.
                for (float s : {-1.0f, 1.0f}) {
                    MakePiece(engine, &pavements, "Pavement", MeshShape::Box,
                              {c.x, kPavementHeight / 2, c.z + s * ring},
                              {side, kPavementHeight, kPavementWidth}, m.pavement);
                    // Shorter by a pavement width at each end, so these two strips fit between the
                    // first two instead of overlapping them at the corners.
                    MakePiece(engine, &pavements, "Pavement", MeshShape::Box,
                              {c.x + s * ring, kPavementHeight / 2, c.z},
                              {kPavementWidth, kPavementHeight, side - 2 * kPavementWidth}, m.pavement);
                }
                AddRaisedRing(engine, pavements, {c.x, 0, c.z}, side, kPavementWidth, kPavementHeight);
                break;
            case BlockUse::Petrol:
                break;  // the station lays its own
        }
    }

    SceneObject& buildings = MakeGroup(engine, &city, "Buildings");
    for (const Building& b : CityBuildings()) {
        // The layout gives a building's position at ground level, but a box is drawn about its
        // centre, so it is lifted by half its height.
        SceneObject& building =
            MakePiece(engine, &buildings, "Building", MeshShape::Box, {b.centre.x, b.size.y / 2, b.centre.z},
                      b.size, m.facades[size_t(b.facade)]);
        AddSolid(building, b.size);
        // The position is relative to the centre of the building: half its height reaches the
        // roof, and another 0.6 is half of the 1.2 m plant room. It gets no collider.
        if (b.size.y > kTallBuilding)
            MakePiece(engine, &building, "Roof", MeshShape::Box, {0, b.size.y / 2 + 0.6f, 0},
                      {b.size.x * 0.4f, 1.2f, b.size.z * 0.4f}, m.roof);
    }

    Area lake = LakeArea();
    // The shore is 4 m longer and wider than the lake, which leaves a 2 m rim on every side of the
    // water.
    MakePiece(engine, &city, "Shore", MeshShape::Plane, {lake.centre.x, kRoadHeight, lake.centre.z},
              {lake.size.x + 4, 1, lake.size.z + 4}, m.plazaStone);
    SceneObject& water =
        MakeTrigger(engine, &city, "Lake", "Water", {lake.centre.x, 0, lake.centre.z}, lake.size);
    auto& surface = water.AddComponent<MeshRenderer>();
    surface.shape = MeshShape::Plane;
    surface.size = {lake.size.x, 1, lake.size.z};
    surface.material = m.water;
    // The renderer draws the plane at the object's origin: lift the object, drop the volume back.
    water.localPosition.y = kMarkingHeight;
    water.GetComponent<Collider>()->center.y -= kMarkingHeight;
    content.water = &water;

    SceneObject& stations = MakeGroup(engine, &city, "PetrolStations");
    int number = 0;
    for (const Pose& site : PetrolStations()) {
        SceneObject& station = BuildPetrolStation(engine, &stations, ++number, site, m);
        // The trigger is looked up by name, so this string must stay the same as the one the
        // station's builder uses. The list keeps the order of PetrolStations(), as does the
        // numbering from 1.
        content.petrolTriggers.push_back(station.FindChild("PetrolTrigger"));
    }
}

void BuildStation(Engine& engine, SceneObject& city, const WorldMaterials& m) {
    SceneObject& station = MakeGroup(engine, &city, "Station");
    // `front` is the forecourt's edge away from the city. The hall, platform and track are placed
    // from it, in that order toward +z.
    const float z = kStationForecourtZ, front = z + kStationForecourtDepth / 2;
    MakePiece(engine, &station, "Forecourt", MeshShape::Box, {0, kPavementHeight / 2, z},
              {60, kPavementHeight, kStationForecourtDepth}, m.plazaStone);
    AddRaisedSlab(engine, station, {0, 0, z}, {60, kPavementHeight, kStationForecourtDepth});
    // Draws a box and makes it solid with one size. Pieces made directly with MakePiece below, the
    // clock and the rails, are only seen.
    auto solid = [&](const char* name, Vec3 at, Vec3 size,
                     const std::shared_ptr<Material>& material) -> SceneObject& {
        SceneObject& piece = MakePiece(engine, &station, name, MeshShape::Box, at, size, material);
        AddSolid(piece, size);
        return piece;
    };
    solid("StationHall", {0, 6, front + 7}, {48, 12, 14}, m.brick);
    // The tower covers `front` - 1 to `front` + 5, so it stands 1 m out of the hall's face. Its
    // clock is a child placed from the tower's centre: 7 above 11 puts it 18 m up, and 3.01 clears
    // the wall by a centimetre. The quarter turn about x makes the disc's flat side face along z.
    SceneObject& tower = solid("ClockTower", {0, 11, front + 2}, {6, 22, 6}, m.brick);
    MakePiece(engine, &tower, "Clock", MeshShape::Cylinder, {0, 7, -3.01f}, {2.6f, 0.1f, 2.6f}, m.lampGlow,
              Quat::AngleAxis(90, Vec3::Right()));
    solid("Platform", {0, 0.5f, front + 19}, {140, 1, 6}, m.concrete);
    for (float dz : {-0.7f, 0.7f})
        MakePiece(engine, &station, "Rail", MeshShape::Box, {0, 0.075f, front + 25 + dz}, {220, 0.15f, 0.12f},
                  m.rail);
    // The carriages share the track's middle line. At 3.4 m tall and centred at 1.9 their
    // undersides are at 0.2, just over the 0.15 m rails. A length of 18 every 20 m leaves 2 m
    // between them.
    for (float x : {-20.0f, 0.0f, 20.0f}) solid("Carriage", {x, 1.9f, front + 25}, {18, 3.4f, 3}, m.train);
}

void BuildMissionPoints(Engine& engine, SceneObject& city, const WorldMaterials& m, CityContent& content) {
    SceneObject& group = MakeGroup(engine, &city, "MissionPoints");
    int counts[4] = {};
    for (const MissionPoint& point : MissionPoints()) {
        // `kind` picks both the counter and the glow, so their order must agree. Any tag other
        // than the first three falls into the last kind.
        int kind = point.tag == "GiftPack"    ? 0
                   : point.tag == "Diamond"   ? 1
                   : point.tag == "Passenger" ? 2
                                              : 3;
        const std::shared_ptr<Material>* glow[4] = {&m.giftPackGlow, &m.diamondGlow, &m.passengerGlow,
                                                    &m.missionGlow};
        // Numbers run separately for each kind, so the third diamond point is "DiamondPoint3"
        // wherever it stands in the list. Reordering points of one kind renames them.
        std::string name = point.tag + "Point" + std::to_string(++counts[kind]);
        SceneObject& trigger =
            MakeTrigger(engine, &group, name, point.tag, point.position, kMissionTriggerSize);
        auto& marker = trigger.AddComponent<MapMarker>();
        marker.icon = point.tag;
        // The map marker takes its colour from the glow material, so the map and the beacon in the
        // world match.
        marker.color = (*glow[kind])->mainColor;
        MakePiece(engine, &trigger, "Ring", MeshShape::Cylinder, {0, kMarkingHeight, 0},
                  {kMissionTriggerSize.x, 0.04f, kMissionTriggerSize.z}, *glow[kind]);
        MakePiece(engine, &trigger, "Beacon", MeshShape::Cylinder, {0, kBeaconHeight / 2, 0},
                  {0.5f, kBeaconHeight, 0.5f}, *glow[kind]);
        if (point.tag == "Mission") {
            // The board stands behind the trigger, facing the plaza's road.
            SceneObject& board = MakePiece(engine, &group, "MissionBoard", MeshShape::Box,
                                           point.position + Vec3{-8, 2.6f, 0}, {0.4f, 3, 6}, m.missionBoard);
            AddSolid(board, {0.4f, 3, 6});
            // The board is 0.4 thick, so a 0.02 screen centred at 0.21 lies flat on its +x face,
            // the one toward the trigger.
            MakePiece(engine, &board, "Screen", MeshShape::Box, {0.21f, 0, 0}, {0.02f, 2.6f, 5.6f},
                      m.missionGlow);
            // The board's centre is 2.6 m up and its lower edge at 1.1. Legs 1.2 long, centred 2.1
            // below that centre, reach from there to 0.1 m below the trigger's level.
            MakePiece(engine, &board, "Legs", MeshShape::Box, {0, -2.1f, 0}, {0.3f, 1.2f, 4}, m.metal);
        }
        // Pushed in the order of MissionPoints(), which the header promises to users of the list.
        content.missionPoints.push_back(&trigger);
    }
}

// A figure with hinged legs and arms, so its walk can swing them.
SceneObject& MakeWalker(Engine& engine, SceneObject& parent, const std::string& name, Vec3 at,
                        const WorldMaterials& m, bool shirt) {
    SceneObject& walker = MakeGroup(engine, &parent, name, at);
    MakePiece(engine, &walker, "Body", MeshShape::Cylinder, {0, 1.05f, 0}, {0.42f, 0.6f, 0.3f},
              shirt ? m.passengerShirt : m.clothes);
    MakePiece(engine, &walker, "Head", MeshShape::Sphere, {0, 1.52f, 0}, {0.26f, 0.28f, 0.26f}, m.skin);
    auto& cycle = walker.AddComponent<WalkCycle>();
    for (float side : {-1.0f, 1.0f}) {
        // The group is the hinge and the leg hangs from it: at 0.78 up, a 0.78 box centred 0.39
        // below ends at the walker's feet. Turning the group swings the leg about its top. The
        // arms hang from the shoulders in the same way, and both lists hold the left limb first.
        SceneObject& hip =
            MakeGroup(engine, &walker, side < 0 ? "LeftLeg" : "RightLeg", {side * 0.1f, 0.78f, 0});
        MakePiece(engine, &hip, "Leg", MeshShape::Box, {0, -0.39f, 0}, {0.14f, 0.78f, 0.16f}, m.trousers);
        cycle.legs.emplace_back(&hip);
    }
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& shoulder =
            MakeGroup(engine, &walker, side < 0 ? "LeftArm" : "RightArm", {side * 0.27f, 1.32f, 0});
        MakePiece(engine, &shoulder, "Arm", MeshShape::Box, {0, -0.28f, 0}, {0.1f, 0.56f, 0.1f}, m.skin);
        cycle.arms.emplace_back(&shoulder);
    }
    walker.AddComponent<Animator>().SetBool("IsWalk", true);
    AddBlobShadow(engine, walker, {0.9f, 0, 0.9f}, at.y);
    return walker;
}

void BuildPedestrians(Engine& engine, SceneObject& city, const WorldMaterials& m, CityContent& content) {
    SceneObject& routes = MakeGroup(engine, &city, "PedestrianRoutes");
    SceneObject& walkers = MakeGroup(engine, &city, "Pedestrians");
    int number = 0, walkerNumber = 0;
    const GraphicsQuality* quality = engine.Services().Get<GraphicsQuality>();
    // Without a quality service the count is the medium level's constant, and a setting of zero or
    // less still gives one walker a route.
    const int perRoute = std::max(1, quality ? quality->Current().walkersPerRoute : kWalkersPerRoute);
    for (const auto& waypoints : PedestrianRoutes()) {
        SceneObject& route = MakeGroup(engine, &routes, "PedestrianRoute" + std::to_string(++number));
        // One list is filled for the route and then assigned to all its walkers, in the order of
        // the layout's points.
        std::vector<Ref<SceneObject>> list;
        for (size_t i = 0; i < waypoints.size(); ++i)
            list.emplace_back(&MakeGroup(engine, &route, "Waypoint" + std::to_string(i + 1), waypoints[i]));
        content.pedestrianRoutes.push_back(&route);
        for (int k = 0; k < perRoute; ++k) {
            // Each starts at its own waypoint, so the walkers of a block keep apart.
            const size_t start = waypoints.size() * size_t(k) / size_t(perRoute);
            ++walkerNumber;
            SceneObject& walker = MakeWalker(engine, walkers, "Pedestrian" + std::to_string(walkerNumber),
                                             waypoints[start], m, walkerNumber % 2 == 0);
            auto& walk = walker.AddComponent<WayPoints>();
            walk.wayPointList = list;
            // The index counts from 0 and names the waypoint the walker is placed on, while the
            // objects' names count from 1: index 0 is "Waypoint1".
            walk.currentWayPoint = int32_t(start);
            // Not all at one pace: 1.25 to 1.55 m/s.
            walk.speed = kWalkingPace + 0.15f * float(walkerNumber % 3 - 1);
            content.pedestrians.push_back(&walker);
        }
    }
}

}  // namespace

CityContent BuildCity(Engine& engine, const WorldMaterials& materials) {
    CityContent content;
    SceneObject& city = engine.CreateObject("City");
    content.root = &city;
    // What the minimap shows: the city's ground and its road centrelines.
    auto& map = city.AddComponent<MapArea>();
    // The map reaches one block pitch past the grid to the west, south and north; to the east it
    // goes far enough to take in the highway.
    map.minX = map.minZ = -kCityHalfExtent - kBlockPitch;
    map.maxX = kHighwayX + kHighwayWidth;
    map.maxZ = kCityHalfExtent + kBlockPitch;
    map.roadWidth = kRoadWidth;
    for (const RoadSpan& road : CityRoads()) map.AddRoad(road.from, road.to);
    map.AddRoad({kHighwayX, 0, -kHighwayHalfLength}, {kHighwayX, 0, kHighwayHalfLength});
    BuildGround(engine, city, materials);
    BuildRoads(engine, city, materials);
    BuildHighway(engine, city, materials);
    BuildBlocks(engine, city, materials, content);
    BuildStation(engine, city, materials);
    content.fires = BuildStreetFurniture(engine, city, materials);
    SceneObject& signals = MakeGroup(engine, &city, "Signals");
    int number = 0;
    for (Vec3 centre : SignalJunctions())
        content.junctions.push_back(BuildSignalJunction(engine, &signals, ++number, centre, materials));
    if (content.junctions.size() >= size_t(kJunctionWithoutXNegPhase))
        // The X flags are crossed: this one enables the X- phase.
        content.junctions[kJunctionWithoutXNegPhase - 1]
            .root->GetComponent<CSignalController>()
            ->IsXPlusSide = false;
    BuildMissionPoints(engine, city, materials, content);
    BuildPedestrians(engine, city, materials, content);
    return content;
}

}  // namespace kerbside
