/*
 * Turns the track data into a scene tree: one terrain under an inactive root, then for each track
 * its gates, ramps and marker posts, plus a start pose. The terrain comes first because every
 * later piece asks it for the ground height at its own x and z. Positions are in the root's frame,
 * and the root alone carries the offset to kOffroadOrigin. Tracks start inactive as well, so
 * showing one takes both the root and that track being switched on.
 */
#include "scenes/offroad_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/map_marker.h"
#include "platform/engine/terrain.h"
#include "scenes/city_layout.h"
#include "scenes/player_car_builder.h"
#include "scenes/scene_pieces.h"

namespace kerbside {

namespace {

constexpr float kRadToDeg = 180.0f / kPi;
constexpr Vec3 kCheckpointSize{12, 7, 3};
constexpr Vec3 kDestinationSize{14, 7, 4};
constexpr float kArchSink = 1;  // arches and volumes reach below the ground on slopes
constexpr float kMarkerSpacing = 25;
constexpr float kRampThickness = 0.4f;
constexpr float kStartDrop = 0.3f;  // the car settles onto its wheels from just above the ground

// The arguments are x then z, so straight ahead (+z) gives 0 and +x gives 90 degrees.
float YawOf(Vec3 direction) {
    return std::atan2(direction.x, direction.z) * kRadToDeg;
}

Terrain& BuildTerrain(Engine& engine, SceneObject& root, const WorldMaterials& m) {
    SceneObject& ground = engine.CreateObject("Terrain", &root);
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.columns = terrain.rows = kOffroadGridPoints;
    terrain.cellSize = kOffroadCellSize;
    terrain.heights.resize(size_t(kOffroadGridPoints * kOffroadGridPoints));
    // Heights are stored row by row along z: point (x, z) is at z * kOffroadGridPoints + x. The
    // first point lies at -kOffroadHalfExtent on both axes, and each step adds one cell.
    for (int z = 0; z < kOffroadGridPoints; ++z)
        for (int x = 0; x < kOffroadGridPoints; ++x)
            terrain.heights[size_t(z * kOffroadGridPoints + x)] =
                OffroadGroundHeight(-kOffroadHalfExtent + float(x) * kOffroadCellSize,
                                    -kOffroadHalfExtent + float(z) * kOffroadCellSize);
    terrain.material = m.offroadGround;
    return terrain;
}

// Works in the trigger's frame, whose origin is kArchSink under the ground. For a 12 by 7 gate the
// posts stand at x = 6.3, just outside the opening, and the beam is 13.1 long, ending flush with
// their outer faces.
void BuildArch(Engine& engine, SceneObject& trigger, Vec3 size, const std::shared_ptr<Material>& glow) {
    float height = size.y - kArchSink;
    for (float s : {-1.0f, 1.0f})
        MakePiece(engine, &trigger, "Post", MeshShape::Box, {s * (size.x / 2 + 0.3f), size.y / 2, 0},
                  {0.5f, size.y, 0.5f}, glow);
    MakePiece(engine, &trigger, "Beam", MeshShape::Box, {0, kArchSink + height, 0},
              {size.x + 1.1f, 0.6f, 0.5f}, glow);
}

SceneObject& BuildGate(Engine& engine, SceneObject& track, const Terrain& ground, const char* name,
                       const char* tag, Vec3 at, float yaw, Vec3 size,
                       const std::shared_ptr<Material>& glow) {
    // The path point's own y is not used; the gate follows the terrain under its centre.
    Vec3 base{at.x, ground.HeightAt(at.x, at.z) - kArchSink, at.z};
    SceneObject& gate = MakeTrigger(engine, &track, name, tag, base, size, Yaw(yaw));
    auto& marker = gate.AddComponent<MapMarker>();
    marker.icon = tag;
    marker.color = glow->mainColor;
    BuildArch(engine, gate, size, glow);
    return gate;
}

void BuildRamp(Engine& engine, SceneObject& track, const Terrain& ground, Vec3 from, Vec3 to,
               const WorldMaterials& m) {
    // The ramp sits at the middle of its segment and rises towards `to`, so it is climbed in the
    // direction of the path. The two points must differ in x or z to give a direction.
    Vec3 along = Vec3{to.x - from.x, 0, to.z - from.z}.Normalized();
    Vec3 mid = (from + to) * 0.5f;
    Vec3 low = mid - along * (kRampLength / 2), high = mid + along * (kRampLength / 2);
    // The low edge just under the ground across its whole width, so the wheels roll on without a
    // step where the ground falls away to one side.
    const Vec3 across = Vec3{along.z, 0, -along.x} * (kRampWidth / 2);
    float lowY = std::min({ground.HeightAt(low.x, low.z), ground.HeightAt(low.x + across.x, low.z + across.z),
                           ground.HeightAt(low.x - across.x, low.z - across.z)}) -
                 0.05f;
    float highY = ground.HeightAt(high.x, high.z) + kRampRise;
    float pitch = std::atan2(highY - lowY, kRampLength) * kRadToDeg;
    // A positive pitch tips +z down, so it is negated to lift the far end. With a length of 10 and
    // a rise of 2, the pitch is about 11.3 degrees and the sloping face about 10.2 long.
    Quat rotation = Quat::Euler(-pitch, YawOf(along), 0);
    float slopeLength = std::sqrt(kRampLength * kRampLength + (highY - lowY) * (highY - lowY));
    Vec3 top{mid.x, (lowY + highY) / 2, mid.z};
    // Moved half a thickness along the ramp's own normal, so that the top face, not the middle of
    // the box, runs through both edge heights.
    Vec3 centre = top - (rotation * Vec3::Up()) * (kRampThickness / 2);
    Vec3 size{kRampWidth, kRampThickness, slopeLength};
    SceneObject& ramp = MakePiece(engine, &track, "Ramp", MeshShape::Box, centre, size, m.rampWood, rotation);
    AddSolid(ramp, size);
}

void BuildMarkers(Engine& engine, SceneObject& track, const Terrain& ground, Vec3 from, Vec3 to,
                  const WorldMaterials& m) {
    Vec3 along = Vec3{to.x - from.x, 0, to.z - from.z};
    float length = along.Length();
    along = along.Normalized();
    Vec3 side{along.z, 0, -along.x};
    // Posts stand at the middle of equal shares, so neighbouring segments don't double them at a
    // shared point. A length of 60 gives 2 pairs, at 15 and 45; a segment under 25 still gets one.
    int count = std::max(1, int(length / kMarkerSpacing));
    for (int k = 0; k < count; ++k) {
        Vec3 p = from + along * (length * (float(k) + 0.5f) / float(count));
        for (float s : {-1.0f, 1.0f}) {
            Vec3 q = p + side * (s * kTrackHalfWidth);
            MakePiece(engine, &track, "Marker", MeshShape::Box, {q.x, ground.HeightAt(q.x, q.z) + 0.5f, q.z},
                      {0.25f, 1.2f, 0.25f}, m.trackMarker);
        }
    }
}

}  // namespace

OffroadContent BuildOffroad(Engine& engine, const WorldMaterials& m) {
    OffroadContent content;
    SceneObject& root = engine.CreateObject("OffRoadTracks");
    root.localPosition = kOffroadOrigin;
    root.SetActive(false);
    const Terrain& ground = BuildTerrain(engine, root, m);

    const std::vector<OffroadTrack> tracks = OffroadTracks();
    // Stops at the shorter of the two lists; slots without data stay null. Each path needs at
    // least two points, since the start and finish directions read its neighbours.
    for (size_t t = 0; t < tracks.size() && t < content.tracks.size(); ++t) {
        const OffroadTrack& data = tracks[t];
        const std::vector<Vec3>& path = data.path;
        SceneObject& track = engine.CreateObject(data.name, &root);
        track.SetActive(false);
        content.tracks[t] = &track;
        // The first point is the start and the last the finish, so five points give CheckPoint1 to
        // CheckPoint3.
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            // Square to the line through the checkpoint.
            float yaw = YawOf((path[i + 1] - path[i - 1]).Normalized());
            std::string name = "CheckPoint" + std::to_string(i);
            BuildGate(engine, track, ground, name.c_str(), "CheckPoint", path[i], yaw, kCheckpointSize,
                      m.checkpointGlow);
        }
        float lastYaw = YawOf((path.back() - path[path.size() - 2]).Normalized());
        SceneObject& finish = BuildGate(engine, track, ground, "Destination", "Destination", path.back(),
                                        lastYaw, kDestinationSize, m.destinationGlow);
        // Adding kArchSink brings the pad back up from the sunken gate to the ground.
        MakePiece(engine, &finish, "Pad", MeshShape::Cylinder, {0, kArchSink + 0.05f, 0}, {10, 0.1f, 10},
                  m.destinationGlow);
        // Segment s runs from point s to s + 1, so it must be below the path's last index.
        for (int segment : data.rampSegments)
            BuildRamp(engine, track, ground, path[size_t(segment)], path[size_t(segment) + 1], m);
        for (size_t i = 0; i + 1 < path.size(); ++i)
            BuildMarkers(engine, track, ground, path[i], path[i + 1], m);

        Vec3 start = path.front();
        float startYaw = YawOf((path[1] - path[0]).Normalized());
        // Hung on the root, not the track, and numbered from 1 while the array counts from 0.
        content.startPoses[t] =
            &MakeGroup(engine, &root, "StartPose" + std::to_string(t + 1),
                       {start.x, ground.HeightAt(start.x, start.z) + kCarRideHeight + kStartDrop, start.z},
                       Yaw(startYaw));
    }
    return content;
}

}  // namespace kerbside
