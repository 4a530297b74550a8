/*
 * Works out the plan of the city and the offroad ground as plain data, without creating any scene
 * objects. Most positions come from the grid lines, with a few small tables saying which blocks
 * are special. The functions keep no state and buildings are drawn from fixed seeds, so repeated
 * calls agree with each other. That lets callers ask for roads, blocks or spots separately and
 * still have them fit together. List order matters in places, because callers number junctions,
 * stations and mission points by it.
 */
#include "scenes/city_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/random.h"

namespace kerbside {

namespace {

struct BlockRole {
    int ix, iz;
    BlockUse use;
};

// Blocks that are not plain buildings. The petrol stations and the lake keep off the autodrive
// loop, whose corners are the junctions of grid lines 2 and 4 (x) and 2 and 5 (z).
constexpr BlockRole kBlockRoles[] = {
    {0, 1, BlockUse::Lake},   {1, 1, BlockUse::Park},  {4, 0, BlockUse::Petrol},
    {1, 5, BlockUse::Petrol}, {2, 3, BlockUse::Plaza},
};

// Blocks whose two street lamps carry a point light: around the city start.
constexpr int kLitBlocks[][2] = {{1, 2}, {2, 2}, {1, 3}, {2, 3}};

constexpr int kLoopWest = 2, kLoopEast = 4, kLoopSouth = 2, kLoopNorth = 5;  // grid lines
constexpr float kLoopCornerRadius = 6;
constexpr float kLoopSpacing = 15;

// All four are plain building blocks, which have pavement all round. A block listed here needs
// that, because the routes run at pavement height.
constexpr int kPedestrianBlocks[][2] = {{2, 2}, {3, 3}, {1, 3}, {4, 2}};

// Only the exceptions are in the table; a block not found there holds buildings. If a block were
// listed twice, the first entry would win.
BlockUse UseOf(int ix, int iz) {
    for (const BlockRole& role : kBlockRoles)
        if (role.ix == ix && role.iz == iz) return role.use;
    return BlockUse::Buildings;
}

Vec3 BlockCentre(int ix, int iz) {
    return {GridLine(ix) + kBlockPitch / 2, 0, GridLine(iz) + kBlockPitch / 2};
}

bool IsLit(int ix, int iz) {
    for (const auto& b : kLitBlocks)
        if (b[0] == ix && b[1] == iz) return true;
    return false;
}

// Tests a square around each signal junction, reaching a quarter of a block pitch each way, rather
// than a circle.
bool NearSignalJunction(Vec3 p) {
    for (Vec3 j : SignalJunctions())
        if (std::abs(p.x - j.x) < kBlockPitch / 4 && std::abs(p.z - j.z) < kBlockPitch / 4) return true;
    return false;
}

constexpr int kFacadeCount = 6;
constexpr float kMinBuildingHeight = 5;

void AddBuilding(std::vector<Building>& out, Vec3 blockCentre, float dx, float dz, Vec3 size, int facade) {
    // Low draws in the outer blocks can fall under the minimum: a draw of 6 m scaled by 0.7 gives
    // 4.2 and is raised to 5.
    size.y = std::max(size.y, kMinBuildingHeight);
    out.push_back({{blockCentre.x + dx, 0, blockCentre.z + dz}, size, facade});
}

}  // namespace

std::vector<CityBlock> CityBlocks() {
    std::vector<CityBlock> blocks;
    for (int iz = 0; iz < kCityBlocks; ++iz)
        for (int ix = 0; ix < kCityBlocks; ++ix)
            blocks.push_back({ix, iz, BlockCentre(ix, iz), UseOf(ix, iz)});
    return blocks;
}

// Whole centrelines that run straight through the junctions and cross there, including the
// highway. For drawing road surfaces use RoadPieces() instead, which has no overlaps.
std::vector<RoadSpan> CityRoads() {
    std::vector<RoadSpan> roads;
    for (int i = 0; i <= kCityBlocks; ++i) {
        float c = GridLine(i);
        roads.push_back({{c, 0, -kCityHalfExtent}, {c, 0, kCityHalfExtent}});
        roads.push_back({{-kCityHalfExtent, 0, c}, {kCityHalfExtent, 0, c}});
    }
    // Two connectors join the grid to the highway, on the second line from each end. The road
    // after them leads from the middle line to the near edge of the station's forecourt.
    for (int i : {1, kCityBlocks - 1})
        roads.push_back({{kCityHalfExtent, 0, GridLine(i)}, {kHighwayX, 0, GridLine(i)}});
    roads.push_back({{GridLine(kCityBlocks / 2), 0, kCityHalfExtent},
                     {GridLine(kCityBlocks / 2), 0, kStationForecourtZ - kStationForecourtDepth / 2}});
    roads.push_back({{kHighwayX, 0, -kHighwayHalfLength}, {kHighwayX, 0, kHighwayHalfLength}, kHighwayWidth});
    return roads;
}

std::vector<RoadSpan> RoadPieces() {
    std::vector<RoadSpan> pieces;
    const float edge = kRoadWidth / 2;
    for (int i = 0; i <= kCityBlocks; ++i)
        for (int j = 0; j < kCityBlocks; ++j) {
            // Half a road width is cut off at both ends, so a piece stops where the square of the
            // junction begins.
            float c = GridLine(i), from = GridLine(j) + edge, to = GridLine(j + 1) - edge;
            pieces.push_back({{c, 0, from}, {c, 0, to}});
            pieces.push_back({{from, 0, c}, {to, 0, c}});
        }
    // Connectors start beyond the junction square of the edge road and stop at the highway's near
    // side, not at its centreline as in CityRoads().
    const float outside = kCityHalfExtent + edge;
    for (int i : {1, kCityBlocks - 1})
        pieces.push_back({{outside, 0, GridLine(i)}, {kHighwayX - kHighwayWidth / 2, 0, GridLine(i)}});
    pieces.push_back({{GridLine(kCityBlocks / 2), 0, outside},
                      {GridLine(kCityBlocks / 2), 0, kStationForecourtZ - kStationForecourtDepth / 2}});
    return pieces;
}

std::vector<Vec3> JunctionCentres() {
    std::vector<Vec3> junctions;
    for (int iz = 0; iz <= kCityBlocks; ++iz)
        for (int ix = 0; ix <= kCityBlocks; ++ix) junctions.push_back({GridLine(ix), 0, GridLine(iz)});
    return junctions;
}

// The order gives the junctions their numbers, counted from 1. The header's
// kJunctionWithoutXNegPhase and the fire barrels near junctions 1 and 4 rely on it.
std::vector<Vec3> SignalJunctions() {
    return {{GridLine(2), 0, GridLine(2)},
            {GridLine(4), 0, GridLine(2)},
            {GridLine(2), 0, GridLine(4)},
            {GridLine(4), 0, GridLine(4)}};
}

std::vector<Building> CityBuildings() {
    std::vector<Building> out;
    // The distance from the middle to a corner of the grid. It scales heights from 1.3 times at
    // the centre toward 0.6 at the corners, so a 40 m draw would be 52 m in the very middle.
    const float maxDistance = kCityHalfExtent * std::sqrt(2.0f);
    for (const CityBlock& block : CityBlocks()) {
        if (block.use != BlockUse::Buildings) continue;
        // Each block has its own seed, so one block's change leaves the others as they were.
        Random rng(uint64_t(block.iz * kCityBlocks + block.ix + 1));
        // Downtown stands taller than the edge.
        float tall = 1.3f - 0.7f *
                                std::sqrt(block.centre.x * block.centre.x + block.centre.z * block.centre.z) /
                                maxDistance;
        // Each draw is its own statement: the order of a call's arguments is up to the compiler.
        auto facade = [&] { return rng.Range(0, kFacadeCount); };
        // Draws come from one sequence per block, so adding, removing or moving one changes what
        // follows it in the same block.
        auto height = [&](float min, float max) { return rng.Range(min, max) * tall; };
        Vec3 c = block.centre;
        // Whichever layout is drawn, the footprints stay within 18 m of the block's centre, which
        // limits how far they reach toward the pavement's walks. Sizes and offsets must be changed
        // together to keep that.
        switch (rng.Range(0, 4)) {
            case 0: {  // one tower
                float width = rng.Range(26.0f, 34.0f);
                float up = height(34, 60);
                float depth = rng.Range(26.0f, 34.0f);
                AddBuilding(out, c, 0, 0, {width, up, depth}, facade());
                break;
            }
            // Centred 9.5 m out and at most 17 m wide, a house spans from 1 m to 18 m from the
            // middle, so neighbours keep a gap of at least 2 m.
            case 1:  // four houses
                for (float sx : {-1.0f, 1.0f})
                    for (float sz : {-1.0f, 1.0f}) {
                        float width = rng.Range(13.0f, 17.0f);
                        float up = height(8, 26);
                        float depth = rng.Range(13.0f, 17.0f);
                        AddBuilding(out, c, sx * 9.5f, sz * 9.5f, {width, up, depth}, facade());
                    }
                break;
            case 2: {  // two slabs, along x or z
                // Either way the long side is 36 m and `depth` is the short one; the two slabs
                // share the direction but draw their own depth and height.
                bool alongX = rng.Range(0, 2) == 0;
                for (float side : {-1.0f, 1.0f}) {
                    float depth = rng.Range(14.0f, 17.0f);
                    float up = height(10, 30);
                    if (alongX)
                        AddBuilding(out, c, 0, side * 9.5f, {36, up, depth}, facade());
                    else
                        AddBuilding(out, c, side * 9.5f, 0, {depth, up, 36}, facade());
                }
                break;
            }
            default: {  // a slab behind two small ones
                float up = height(12, 32);
                // The slab begins 1.5 m north of the centre and the small ones end 2 m south of
                // it, which leaves 3.5 m between them.
                AddBuilding(out, c, 0, 9.5f, {36, up, 16}, facade());
                for (float sx : {-1.0f, 1.0f}) {
                    float small = height(6, 20);
                    AddBuilding(out, c, sx * 10, -10, {16, small, 16}, facade());
                }
                break;
            }
        }
    }
    return out;
}

std::vector<StreetLamp> StreetLamps() {
    std::vector<StreetLamp> lamps;
    const float side = kBlockHalf - kFurnitureInset;
    for (const CityBlock& b : CityBlocks()) {
        bool lit = IsLit(b.ix, b.iz);
        // The petrol forecourt takes the whole north side.
        if (b.use != BlockUse::Petrol)
            lamps.push_back({{{b.centre.x + 8, kPavementHeight, b.centre.z + side}, 0}, lit});
        // Every other lit block has an east lamp on the blink.
        lamps.push_back(
            {{{b.centre.x + side, kPavementHeight, b.centre.z - 8}, 90}, lit, lit && (b.ix + b.iz) % 2 == 1});
    }
    return lamps;
}

std::vector<Vec3> StreetTrees() {
    std::vector<Vec3> trees;
    const float side = kBlockHalf - kFurnitureInset;
    for (const CityBlock& b : CityBlocks()) {
        Vec3 c = b.centre;
        switch (b.use) {
            case BlockUse::Buildings:
            case BlockUse::Plaza:
                // Trees on pavement stand at its height, while those of the park and the lake
                // stand at 0, on the grass inside the ring.
                trees.push_back({c.x - side, kPavementHeight, c.z + 6});
                break;
            case BlockUse::Park:
                for (float dx : {-14.0f, -5.0f, 5.0f, 14.0f})
                    for (float dz : {-12.0f, 0.0f, 12.0f}) trees.push_back({c.x + dx, 0, c.z + dz});
                break;
            case BlockUse::Lake:
                // The shore reaches 17 m from the centre in x (half of 30, plus 2), so trees at 18
                // stand a metre clear of it.
                for (float dx : {-18.0f, 18.0f})
                    for (float dz : {-18.5f, 18.5f}) trees.push_back({c.x + dx, 0, c.z + dz});
                break;
            case BlockUse::Petrol:
                break;
        }
    }
    return trees;
}

std::vector<Prop> StreetProps() {
    std::vector<Prop> props;
    const float side = kBlockHalf - kFurnitureInset;
    for (const CityBlock& b : CityBlocks()) {
        Vec3 c = b.centre;
        if (b.use == BlockUse::Buildings || b.use == BlockUse::Plaza) {
            const float y = kPavementHeight;
            props.push_back({PropKind::Bench, {{c.x + 6, y, c.z - side}, 180}});
            props.push_back({PropKind::Bin, {{c.x + 1, y, c.z - side}, 0}});
            // The corner toward -x and -z, 1.5 m in from both edges. Blocks with an even index sum
            // get a hydrant; the odd ones get a sign here unless the corner is close to a signal
            // junction.
            Vec3 corner{c.x - kBlockHalf + 1.5f, y, c.z - kBlockHalf + 1.5f};
            if ((b.ix + b.iz) % 2 == 0)
                props.push_back({PropKind::Hydrant, {{c.x - side, y, c.z - 12}, 0}});
            else if (!NearSignalJunction(corner))
                props.push_back({PropKind::Sign, {corner, 180}});
        }
        if (b.use == BlockUse::Park)
            for (float dx : {-9.5f, 9.5f}) props.push_back({PropKind::Bench, {{c.x + dx, 0, c.z + 18}, 0}});
        if (b.use == BlockUse::Plaza) {
            // Loose pieces that a car can knock about.
            for (int k = 0; k < 6; ++k)
                props.push_back({PropKind::Cone, {{c.x - 14 + 2.0f * float(k), kPavementHeight, c.z - 14}, 0}});
            for (int k = 0; k < 3; ++k)
                props.push_back(
                    {PropKind::Barrel, {{c.x + 14, kPavementHeight, c.z + 14 - 2.0f * float(k)}, 0}});
        }
    }
    return props;
}

std::vector<Vec3> FireBarrels() {
    const float corner = kBlockHalf - kFurnitureInset;
    // These blocks are written out rather than looked up in kBlockRoles, so moving the park there
    // means changing its indices here too.
    const Vec3 nearJunction1 = BlockCentre(2, 2), nearJunction4 = BlockCentre(3, 3);
    const Vec3 park = BlockCentre(1, 1);
    return {
        // On the kerb side of the walks, a few metres along from the signal poles.
        {nearJunction1.x - corner, kPavementHeight, nearJunction1.z - corner + 7},
        {nearJunction4.x + corner, kPavementHeight, nearJunction4.z + corner - 7},
        // Between the park's trees.
        {park.x, 0, park.z - 6},
    };
}

std::vector<Pose> PetrolStations() {
    std::vector<Pose> stations;
    // The stations are numbered by callers in the order of the table.
    for (const BlockRole& role : kBlockRoles)
        if (role.use == BlockUse::Petrol) stations.push_back({BlockCentre(role.ix, role.iz), 0});
    return stations;
}

// Returns the first lake in the table; with none listed the area is empty, with zero size.
Area LakeArea() {
    for (const BlockRole& role : kBlockRoles)
        if (role.use == BlockUse::Lake) return {BlockCentre(role.ix, role.iz), {30, 2, 34}};
    return {};
}

std::vector<MissionPoint> MissionPoints() {
    // On the right lane of roads the autodrive loop does not use, so a driver meets them on purpose.
    const float l = kLaneOffset;
    // Right lanes again: +l on a north-south road heads +z and -l heads -z, while on an east-west
    // road +l heads -x and -l heads +x. The plaza's block is written out in the last entry and
    // must follow kBlockRoles.
    return {
        {"GiftPack", {GridLine(1) + l, 0, 30}},
        {"GiftPack", {GridLine(5) + l, 0, -90}},
        {"GiftPack", {30, 0, GridLine(6) - l}},
        {"Diamond", {GridLine(3) + l, 0, 90}},
        {"Diamond", {-150, 0, GridLine(1) + l}},
        {"Diamond", {150, 0, GridLine(4) - l}},
        {"Passenger", {GridLine(0) - l, 0, 90}},
        {"Passenger", {90, 0, GridLine(3) - l}},
        {"Passenger", {-30, 0, GridLine(0) - l}},
        // On the plaza, in front of the mission board.
        {"Mission", {BlockCentre(2, 3).x + 4, 0, BlockCentre(2, 3).z}},
    };
}

namespace {

// A point on the lane of a grid road: lane +1 is the +x (or +z) side of the centreline.
Vec3 OnNorthSouth(int line, int lane, float z) {
    return {GridLine(line) + float(lane) * kLaneOffset, 0, z};
}
// Lane +1 is driven toward -x here but toward +z in OnNorthSouth, so the same sign does not mean
// the same turn of direction on both.
Vec3 OnEastWest(int line, int lane, float x) {
    return {x, 0, GridLine(line) + float(lane) * kLaneOffset};
}

// The highway has four equal lanes, two on each side of its middle; these are the distances from
// the centreline to the middle of the inner and the outer one.
constexpr float kHighwayInnerLane = kHighwayWidth / 8, kHighwayOuterLane = 3 * kHighwayWidth / 8;
// Where a waiting passenger stands: this far in from the kerb or the highway's edge.
constexpr float kWaitInset = 2;
// The first step of the walk: just off the kerb.
constexpr float kKerbStep = 0.5f;

}  // namespace

// The groups grow from 2 spots to 8. The lane follows the grid, but the place along the road is a
// plain number, so a change of block pitch may move a spot into a junction.
std::vector<std::vector<Vec3>> GiftPackSpots() {
    const float hx = kHighwayX;
    return {
        {OnNorthSouth(1, 1, 95), OnEastWest(5, 1, -150)},
        {OnNorthSouth(5, 1, -40), OnEastWest(3, -1, 150), OnNorthSouth(6, 1, 30), OnNorthSouth(5, -1, 30)},
        {OnNorthSouth(3, 1, 205), OnEastWest(6, 1, -30), OnNorthSouth(2, -1, 150), OnNorthSouth(4, 1, 150),
         OnNorthSouth(3, -1, 150)},
        {OnNorthSouth(1, -1, -30), OnEastWest(3, 1, -90), OnEastWest(3, -1, -150), OnNorthSouth(0, -1, -30),
         OnEastWest(2, -1, -150), OnNorthSouth(1, 1, -90)},
        {OnNorthSouth(5, -1, -150), OnEastWest(0, -1, 150), OnNorthSouth(6, 1, -150), OnNorthSouth(6, 1, -90),
         OnEastWest(1, 1, 210), Vec3{hx - kHighwayInnerLane, 0, -60}, Vec3{hx + kHighwayInnerLane, 0, -170},
         OnEastWest(1, -1, 150)},
    };
}

// Groups of 2, 3, 5, 7 and 9 spots, built with the same lane helpers and the same plain distances
// along the roads as the gift packs.
std::vector<std::vector<Vec3>> DiamondSpots() {
    return {
        {OnNorthSouth(3, -1, 30), OnEastWest(4, -1, 30)},
        {OnNorthSouth(0, -1, -150), OnEastWest(0, 1, -150), OnNorthSouth(1, 1, -150)},
        {OnNorthSouth(6, 1, 150), OnEastWest(6, 1, 150), OnNorthSouth(5, -1, 135), OnNorthSouth(5, 1, 90),
         OnEastWest(5, -1, 210)},
        {OnNorthSouth(3, 1, 150), OnEastWest(6, -1, -150), OnNorthSouth(0, -1, 150), OnEastWest(4, 1, -150),
         OnEastWest(3, -1, -30), OnEastWest(3, 1, 30), OnNorthSouth(3, -1, -90)},
        {OnEastWest(1, -1, -90), OnNorthSouth(2, -1, -150), OnNorthSouth(3, 1, -150), OnEastWest(0, 1, 30),
         OnEastWest(2, 1, -90), OnNorthSouth(0, -1, -90), OnEastWest(0, -1, -150), OnNorthSouth(1, -1, -165),
         OnNorthSouth(2, -1, -90)},
    };
}

std::vector<PassengerRide> PassengerRides() {
    // Measured from the road's centreline: `wait` is 2 m behind the kerb on the pavement, `step`
    // half a metre in front of it on the road.
    const float kerb = kRoadWidth / 2, wait = kerb + kWaitInset, step = kerb - kKerbStep;
    const float edge = kHighwayX - kHighwayWidth / 2;
    // The passenger's walk has two points, the step off the kerb and then the pick-up spot in the
    // nearest lane. The pick-up is stored once more by itself for the car.
    auto ride = [](Pose passenger, Vec3 kerbStep, Vec3 pickUp, Vec3 dropOff) {
        return PassengerRide{passenger, false, {kerbStep, pickUp}, pickUp, dropOff};
    };
    const float west = GridLine(0), east = GridLine(5), south = GridLine(0);
    std::vector<PassengerRide> rides = {
        // East pavement of the west edge road, to the middle of the south-east.
        ride({{west + wait, kPavementHeight, 20}, -90}, {west + step, 0, 20}, OnNorthSouth(0, 1, 20),
             OnEastWest(1, -1, 30)),
        // West pavement of a road in the north-east, to the far south of the highway.
        ride({{east - wait, kPavementHeight, 160}, 90}, {east - step, 0, 160}, OnNorthSouth(5, -1, 160),
             {kHighwayX - kHighwayOuterLane, 0, -220}),
        // A stop beside the highway's southbound lanes, back into the east of the city.
        ride({{edge - kWaitInset, kPavementHeight, 60}, 90}, {edge + kKerbStep, 0, 60},
             {kHighwayX - kHighwayOuterLane, 0, 60}, OnEastWest(5, 1, 90)),
        // North pavement of the south edge road, to the station's forecourt.
        ride({{-100, kPavementHeight, south + wait}, 180}, {-100, 0, south + step}, OnEastWest(0, 1, -100),
             {0, 0, kStationForecourtZ - 5}),
    };
    // Set by index, so the highway ride must stay third in the list.
    rides[2].atHighwayStop = true;
    return rides;
}

std::vector<std::vector<Vec3>> PedestrianRoutes() {
    std::vector<std::vector<Vec3>> routes;
    const float r = kBlockHalf - kWalkInset;
    for (const auto& b : kPedestrianBlocks) {
        Vec3 c = BlockCentre(b[0], b[1]);
        // Corners and middles of the sides in one continuous round, eight points, so that
        // consecutive ones are joined by a straight walk along the pavement. The last leads back
        // to the first.
        const float offsets[][2] = {{-r, -r}, {0, -r}, {r, -r}, {r, 0}, {r, r}, {0, r}, {-r, r}, {-r, 0}};
        std::vector<Vec3> route;
        for (const auto& o : offsets) route.push_back({c.x + o[0], kPavementHeight, c.z + o[1]});
        routes.push_back(std::move(route));
    }
    return routes;
}

std::vector<Vec3> AutodriveLoop() {
    // Clockwise seen from above, so every corner is a right turn from the right lane.
    const float west = GridLine(kLoopWest) + kLaneOffset, east = GridLine(kLoopEast) - kLaneOffset;
    const float south = GridLine(kLoopSouth) + kLaneOffset, north = GridLine(kLoopNorth) - kLaneOffset;
    const Vec3 corners[] = {{west, 0, south}, {west, 0, north}, {east, 0, north}, {east, 0, south}};
    const float r = kLoopCornerRadius;
    std::vector<Vec3> loop;
    for (int k = 0; k < 4; ++k) {
        Vec3 a = corners[k], b = corners[(k + 1) % 4], next = corners[(k + 2) % 4];
        // `in` is the direction of travel up to corner b and `out` the direction after it. The
        // straight part leaves a radius free at both ends, so a side must be longer than 12 m.
        Vec3 in = (b - a).Normalized(), out = (next - b).Normalized();
        Vec3 start = a + in * r, end = b - in * r;
        float length = (end - start).Length();
        // Rounding up keeps the points at most 15 m apart: a straight of 100 m is cut into 7 steps
        // of about 14.3 m. The loop below leaves out the last point, which is then added exactly.
        int steps = int(std::ceil(length / kLoopSpacing));
        for (int s = 0; s < steps; ++s) loop.push_back(start + (end - start) * (float(s) / float(steps)));
        loop.push_back(end);
        Vec3 centre = end + out * r;
        // One point halfway round the corner. `in - out` is √2 long, so the factor brings it to
        // the radius. With the corner at the origin, going +z and then +x, the centre is (6, -6)
        // and the point about (1.76, -1.76). The next side starts where the arc ends.
        loop.push_back(centre + (in - out) * (r * 0.70710678f));
    }
    return loop;
}

Pose CityStartPose() {
    // On the loop's west side, in the lane that runs toward +z; a yaw of 0 looks the same way, so
    // the car starts in the direction of travel.
    return {{GridLine(kLoopWest) + kLaneOffset, 0, -30}, 0};
}

float OffroadGroundHeight(float x, float z) {
    struct Hill {
        float x, z, height, radius;
    };
    static constexpr Hill kHills[] = {
        {-80, 70, 16, 38}, {70, -60, 12, 34}, {100, 100, 9, 26}, {-110, -90, 7, 30}};
    // Gentle waves between 0.2 and 1.8 m. Hills and rim only add to them, so the ground is never
    // lower than 0.2.
    float h = 1.0f + 0.8f * std::sin(x * 0.045f) * std::cos(z * 0.038f);
    for (const Hill& hill : kHills) {
        float dx = x - hill.x, dz = z - hill.z;
        // A bell curve with `radius` as its spread, not its foot: at that distance about 61% of
        // the height is left, 9.7 m for the 16 m hill, and the slope fades out gradually beyond.
        h += hill.height * std::exp(-(dx * dx + dz * dz) / (2 * hill.radius * hill.radius));
    }
    // Distance past a square border, not a round one. The rise is quadratic, so it starts without
    // a crease and soon becomes steep: 3 m at 10 m beyond, 12 m at 20.
    float beyond = std::max(std::abs(x), std::abs(z)) - kOffroadRimStart;
    if (beyond > 0) h += 0.03f * beyond * beyond;
    return h;
}

// The points give the course in plan only: their y is 0, below the lowest ground of
// OffroadGroundHeight(). Some are set on its hilltops, (-80, 70) in Track2 and (100, 100) and (70,
// -60) in Track4, so moving a hill changes those climbs.
std::vector<OffroadTrack> OffroadTracks() {
    return {
        {"Track1",
         {{-140, 0, -140},
          {-95, 0, -120},
          {-40, 0, -135},
          {10, 0, -110},
          {60, 0, -125},
          {110, 0, -100},
          {140, 0, -60}},
         {2}},
        {"Track2",
         {{-140, 0, 10}, {-110, 0, 45}, {-80, 0, 70}, {-45, 0, 100}, {-10, 0, 125}, {35, 0, 135}},
         {3}},
        {"Track3",
         {{-140, 0, -40}, {-85, 0, -30}, {-30, 0, -15}, {25, 0, -5}, {80, 0, 10}, {135, 0, 25}},
         {0, 1, 2, 3}},
        {"Track4",
         {{140, 0, 140}, {100, 0, 100}, {55, 0, 55}, {20, 0, 10}, {45, 0, -30}, {70, 0, -60}, {110, 0, -95}},
         {3}},
    };
}

}  // namespace kerbside
