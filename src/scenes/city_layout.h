#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace kerbside {

// Where everything in the driving scene stands, as plain data: the builders place objects from
// it, the autodrive follows it and the tests check the builders against it. Metres; x east,
// z north, y up; a yaw of 90 degrees turns +z to +x. Traffic keeps right: a car heading +z drives
// on the +x side of the centreline.

// City grid: kCityBlocks x kCityBlocks blocks between straight roads, centred on the origin.
inline constexpr int kCityBlocks = 6;
inline constexpr float kBlockPitch = 60;  // centreline to centreline
inline constexpr float kRoadWidth = 12;
inline constexpr float kLaneOffset = 3;                                  // lane centre from the centreline
inline constexpr float kCityHalfExtent = kBlockPitch * kCityBlocks / 2;  // outermost centrelines
inline constexpr float kBlockHalf = (kBlockPitch - kRoadWidth) / 2;      // kerb from block centre
inline constexpr float kPavementWidth = 4;
inline constexpr float kLotHalf = kBlockHalf - kPavementWidth;  // building lots stay inside this
// Low enough for the car to roll over the kerb. The wheels roll up a slope as wide as the kerb
// stones onto the pavement's solid top, a plain box set in from its edges.
inline constexpr float kPavementHeight = 0.05f;
inline constexpr float kKerbWidth = 0.3f;
// Road surfaces float above the ground plane and lane paint above the road, far enough apart
// that the depth buffer keeps them apart at the draw distance.
inline constexpr float kRoadHeight = 0.02f;
inline constexpr float kMarkingHeight = 0.04f;
inline constexpr float kMarkingWidth = 0.25f;
inline constexpr float kDashLength = 6, kDashPeriod = 12;
inline constexpr float kFurnitureInset = 1;                    // lamps, trees and props from the kerb
inline constexpr float kWalkInset = 3;                         // pedestrians from the kerb
inline constexpr float kSignalCorner = kRoadWidth / 2 + 1.5f;  // signal poles from a junction centre
inline constexpr float kStopLineDistance = kRoadWidth / 2 + 1;

// The ground under everything, walled at its edge so the car cannot fall off the world.
inline constexpr float kGroundHalfExtent = 320;

// The highway along the east edge, joined to the grid by two connector roads.
inline constexpr float kHighwayX = 240;
inline constexpr float kHighwayWidth = 20;
inline constexpr float kHighwayHalfLength = 300;
inline constexpr float kHighwaySegment = 60;  // pieces short enough to cull

// The railway station beyond the north edge, reached along the middle north-south road.
inline constexpr float kStationForecourtZ = 245;
inline constexpr float kStationForecourtDepth = 30;

// Lights cost: only a few street lamps and the fires carry a point light, the rest only glow. The
// renderer lights with the eight nearest the view.
inline constexpr int kMaxCityPointLights = 11;

struct Pose {
    Vec3 position;  // on the ground or the pavement it stands on
    float yawDegrees = 0;
};

struct RoadSpan {
    Vec3 from, to;  // centreline end points on the ground
    float width = kRoadWidth;
};

enum class BlockUse { Buildings, Plaza, Park, Lake, Petrol };

struct CityBlock {
    int ix = 0, iz = 0;  // 0..kCityBlocks-1, west to east and south to north
    Vec3 centre;
    BlockUse use = BlockUse::Buildings;
};

struct Building {
    Vec3 centre;  // of the footprint, on the ground
    Vec3 size;
    int facade = 0;  // which of the shared facade looks
};

enum class PropKind { Bench, Bin, Hydrant, Sign, Cone, Barrel };

struct Prop {
    PropKind kind = PropKind::Bench;
    Pose pose;
};

struct StreetLamp {
    Pose pose;            // the arm reaches along the yaw, over the road
    bool lit = false;     // carries a point light
    bool faulty = false;  // a lit lamp whose light flickers
};

struct MissionPoint {
    std::string tag;  // "GiftPack", "Diamond", "Passenger" or "Mission"
    Vec3 position;
};

struct Area {
    Vec3 centre;
    Vec3 size;
};

// Centreline of grid line i (0..kCityBlocks), along either axis.
constexpr float GridLine(int i) {
    return -kCityHalfExtent + kBlockPitch * float(i);
}

std::vector<CityBlock> CityBlocks();
// Every drivable centreline: the grid, the highway connectors, the station road and the highway.
std::vector<RoadSpan> CityRoads();
// The road surfaces between junctions (grid, connectors, station road), each laid with a dashed
// centre line; junction squares and the highway are laid on their own.
std::vector<RoadSpan> RoadPieces();
std::vector<Vec3> JunctionCentres();
// Four-way junctions with a signal head on each approach.
std::vector<Vec3> SignalJunctions();
// The buildings of every Buildings block, from a fixed-seed generator so every build matches.
std::vector<Building> CityBuildings();
// Street furniture stands on the pavement (y at its top), or on the grass of the park and the lake.
std::vector<StreetLamp> StreetLamps();
std::vector<Vec3> StreetTrees();
std::vector<Prop> StreetProps();
// Burning barrels: on pavements beside two signalled junctions and in the park, off the walks.
std::vector<Vec3> FireBarrels();
// Block centre and yaw; the forecourt faces the road at the station's local +z.
std::vector<Pose> PetrolStations();
Area LakeArea();
std::vector<MissionPoint> MissionPoints();
// Mission items by mission number, on the lanes of roads the autodrive loop keeps off: gift packs
// near the gift-pack start points, diamonds near the diamond ones, spread so each mission is a drive.
std::vector<std::vector<Vec3>> GiftPackSpots();
std::vector<std::vector<Vec3>> DiamondSpots();

// A passenger mission's places.
struct PassengerRide {
    Pose passenger;              // waiting on a pavement, or at a stop beside the highway, facing the road
    bool atHighwayStop = false;  // the stop is laid for them
    std::vector<Vec3> walk;      // the way to the car, ending where the car stops
    Vec3 pickUp;                 // on the lane beside the passenger
    Vec3 dropOff;                // on a lane, or on the station forecourt
};

// By passenger mission number: picked up and dropped in the city; dropped on the highway; picked
// up on the highway; dropped at the station.
std::vector<PassengerRide> PassengerRides();
// Closed walks along the pavements, in walking order.
std::vector<std::vector<Vec3>> PedestrianRoutes();
// A closed loop on the right lane around several blocks, for --autodrive; no trigger lies on it.
std::vector<Vec3> AutodriveLoop();
// Where the car starts in the city: on the autodrive loop, heading along it.
Pose CityStartPose();

// Offroad: a walled heightfield of hills west of the city, with four tracks over it. Track
// positions are local to kOffroadOrigin.
inline constexpr Vec3 kOffroadOrigin{-620, 0, 0};
inline constexpr int kOffroadGridPoints = 49;  // per side
inline constexpr float kOffroadCellSize = 8;
inline constexpr float kOffroadHalfExtent = kOffroadCellSize * float(kOffroadGridPoints - 1) / 2;
inline constexpr float kOffroadRimStart = 160;  // the ground rises into a wall beyond this
inline constexpr float kTrackHalfWidth = 7;     // marker posts either side of the line
inline constexpr float kRampLength = 9, kRampWidth = 5, kRampRise = 1.6f;

struct OffroadTrack {
    std::string name;
    // Start, then one checkpoint at each inner point, then the destination (y ignored).
    std::vector<Vec3> path;
    // Segments (from path[i] to path[i + 1]) with a ramp at their middle.
    std::vector<int> rampSegments;
};

// Ground height at a local offroad point; the terrain samples it at its grid points.
float OffroadGroundHeight(float x, float z);
std::vector<OffroadTrack> OffroadTracks();

}  // namespace kerbside
