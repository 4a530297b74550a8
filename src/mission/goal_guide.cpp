#include "mission/goal_guide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "mission/play_handler.h"
#include "mission/score_collector.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "platform/engine/ui_components.h"
#include "state/scene_refs.h"

namespace kerbside {

KERBSIDE_REFLECT(GoalGuide, Behaviour) {
    KERBSIDE_FIELDS(Missions, Level, PlayerCar, Arrow, EdgeMarker, MapPoint, DistancePlate, DistanceText,
                    arrowHeight, edgeMargin, distanceOffset);
}

namespace {

// The UI's reference size, which a RectLayout's offsets count in.
constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

SceneObject* At(const std::vector<Ref<SceneObject>>& list, int32_t index) {
    // Numbers come from the store; the mission controller logs a missing entry, this only looks.
    if (index < 0 || size_t(index) >= list.size()) return nullptr;
    return list[size_t(index)].Get();
}

// The first object tagged `tag` at or below `root`, in build order.
SceneObject* FirstTagged(SceneObject& root, std::string_view tag) {
    if (root.CompareTag(tag)) return &root;
    for (const auto& child : root.Children())
        if (SceneObject* found = FirstTagged(*child, tag)) return found;
    return nullptr;
}

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

GoalGuide::EdgePlace GoalGuide::PlaceOnEdge(Vec3 screen, float width, float height, float margin) {
    const bool behind = screen.z < 0;
    if (!behind && screen.x >= 0 && screen.x <= width && screen.y >= 0 && screen.y <= height) return {};
    const float cx = width / 2, cy = height / 2;
    float dx = screen.x - cx, dy = screen.y - cy;
    // Behind the camera the projection mirrors the point through the centre.
    if (behind) dx = -dx, dy = -dy;
    if (std::abs(dx) < 1e-3f && std::abs(dy) < 1e-3f) dy = -1;  // straight behind: the bottom edge
    const float halfX = std::max(cx - margin, 0.0f), halfY = std::max(cy - margin, 0.0f);
    const float inf = std::numeric_limits<float>::infinity();
    const float t = std::min(std::abs(dx) > 0 ? halfX / std::abs(dx) : inf,
                             std::abs(dy) > 0 ? halfY / std::abs(dy) : inf);
    return {true, cx + dx * t, cy + dy * t};
}

std::string GoalGuide::DistanceLabel(float metres) {
    if (!(metres > 0)) metres = 0;  // also NaN
    char text[32];
    if (std::lround(metres) < 1000)
        std::snprintf(text, sizeof text, "%ld m", std::lround(metres));
    else
        std::snprintf(text, sizeof text, "%.1f km", double(metres) / 1000);
    return text;
}

SceneObject* GoalGuide::NextOnTrack() const {
    if (!Level) return nullptr;
    for (const auto& track : Level->Levels) {
        if (!ActiveInScene(track)) continue;
        // Checkpoints go out as they are passed; the next is the first left on the way.
        for (const auto& piece : track->Children())
            if (piece->CompareTag("CheckPoint") && piece->ActiveSelf()) return piece.get();
        SceneObject* finish = FirstTagged(*track, "Destination");
        return finish && finish->ActiveInHierarchy() ? finish : nullptr;
    }
    return nullptr;
}

namespace {

// Depth first below `o`, as the items of a mission group nest; a plain recursion, since this runs
// every frame of a mission and a std::function would allocate each time.
void FindNearestItem(SceneObject& o, Vec3 from, SceneObject*& nearest, float& best) {
    if (!o.ActiveSelf()) return;
    if (o.CompareTag("MissionsThings")) {
        // A taken item keeps standing a moment with its trigger off.
        const Collider* trigger = o.GetComponent<Collider>();
        const float distance = (o.Position() - from).Length();
        if ((!trigger || trigger->enabled) && distance < best) best = distance, nearest = &o;
    }
    for (const auto& child : o.Children()) FindNearestItem(*child, from, nearest, best);
}

}  // namespace

SceneObject* GoalGuide::NearestItem(const SceneObject& group) const {
    if (!group.ActiveInHierarchy() || !PlayerCar) return nullptr;
    SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& child : group.Children()) FindNearestItem(*child, PlayerCar->Position(), nearest, best);
    return nearest;
}

SceneObject* GoalGuide::ChooseGoal() const {
    if (!PlayerCar) return nullptr;
    if (SceneObject* gate = NextOnTrack()) return gate;
    if (!Missions) return nullptr;
    const ScoreCollector& s = *Missions;
    if (ActiveInScene(s.MissionFailScreen) || ActiveInScene(s.CompleteScreen)) return nullptr;
    const ScoreCollector::Running kind = s.RunningMission();
    const int32_t n = s.MissionNumber(kind);
    switch (kind) {
        case ScoreCollector::Running::GiftPack:
        case ScoreCollector::Running::Diamond: {
            const auto& groups =
                kind == ScoreCollector::Running::GiftPack ? s.GiftPackMission : s.DiamondMissionList;
            SceneObject* group = At(groups, n);
            return group ? NearestItem(*group) : nullptr;
        }
        case ScoreCollector::Running::Passenger: {
            if (!s.PassengerReached()) return At(s.PicKUpPoint, n);
            SceneObject* destination = At(s.Destination, n);
            if (!destination) return nullptr;
            SceneObject* drop = FirstTagged(*destination, "DropPoint");
            return drop ? drop : destination;
        }
        case ScoreCollector::Running::None:
            break;
    }
    return nullptr;
}

void GoalGuide::LateUpdate() {
    SceneObject* goal = ChooseGoal();
    Show(Arrow, goal != nullptr);
    Show(MapPoint, goal != nullptr);
    if (!goal) {
        Show(EdgeMarker, false);
        return;
    }
    const Vec3 target = goal->Position();
    if (MapPoint) MapPoint->SetPosition(target);
    if (Arrow) {
        const Vec3 over = PlayerCar->Position() + Vec3{0, arrowHeight, 0};
        Arrow->SetPosition(over);
        // Kept level: a goal up a hill or under a bridge still reads as "that way".
        Vec3 flat = target - over;
        flat.y = 0;
        if (flat.Length() > 1e-3f) Arrow->SetRotation(Quat::LookRotation(flat.Normalized()));
    }
    ShowEdgeMarker(*goal);
}

void GoalGuide::ShowEdgeMarker(const SceneObject& goal) {
    // Kept up to date while hidden too, so it is right the frame the marker shows.
    if (DistanceText) DistanceText->text = DistanceLabel((goal.Position() - PlayerCar->Position()).Length());
    if (!EdgeMarker) return;
    Engine& engine = GetEngine();
    const Camera* lens = engine.MainCamera();
    auto* layout = EdgeMarker->GetComponent<RectLayout>();
    const float width = float(engine.screenWidth), height = float(engine.screenHeight);
    if (!lens || !layout || width <= 0 || height <= 0) {
        Show(EdgeMarker, false);
        return;
    }
    // Reference pixels scale to the screen by one factor, as the UI's do.
    const float scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
    const EdgePlace place =
        PlaceOnEdge(lens->WorldToScreenPoint(goal.Position()), width, height, edgeMargin * scale);
    Show(EdgeMarker, place.shown);
    if (!place.shown) return;
    layout->anchorX = layout->anchorY = 0;
    layout->offsetX = place.x / scale;
    layout->offsetY = place.y / scale;
    // Below a marker on the upper half of the screen, above one on the lower, so it stays on it.
    if (auto* plate = DistancePlate ? DistancePlate->GetComponent<RectLayout>() : nullptr)
        plate->offsetY = place.y > height / 2 ? -distanceOffset : distanceOffset;
}

}  // namespace kerbside
