/*
 * Checks the parts that bring the city to life: traffic signals, glowing lamps, walkers,
 * flickering lights, fires and mission markers. Some tests build the whole driving scene through
 * City, run one frame and compare the result with the layout it was made from. Others put a few
 * objects into an empty world and watch one component or builder alone. City switches a static
 * level flag on for its lifetime, so a test that needs the scene keeps it as a local variable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "menu/main_scene_handler.h"
#include "platform/engine/animator.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "platform/engine/ui_components.h"
#include "scenes/city_builder.h"
#include "scenes/city_layout.h"
#include "scenes/game_scenes.h"
#include "scenes/lamp_glow.h"
#include "scenes/marker_sight.h"
#include "scenes/signal_builder.h"
#include "scenes/walk_cycle.h"
#include "scenes/world_materials.h"
#include "support/recorder.h"
#include "world/c_signal_controller.h"
#include "world/flicker_light.h"
#include "world/ui_world_space.h"
#include "world/way_points.h"

namespace kerbside::testing {
namespace {

// The driving scene of the city, built and one frame run.
struct City {
    City() : world(GameScenes()) {
        // Set before the load, because the scene is set up according to this flag.
        MainSceneHandler::WhichLevel = true;
        world.engine.LoadScene(1);
        world.Frames(1);
    }
    // The flag is static and would otherwise carry over into the next test.
    ~City() { MainSceneHandler::WhichLevel = false; }
    // Gives null when no object has the name, so callers assert on the result before using it.
    SceneObject* Named(std::string_view name) {
        return world.engine.FindObject([&](SceneObject& o) { return o.Name() == name; }, true);
    }
    template <class T>
    std::vector<T*> All() {
        // Takes at most one component from each object. The pointers belong to the scene and last
        // only as long as the City does.
        std::vector<T*> found;
        world.engine.ForEachObject([&](SceneObject& o) {
            if (T* t = o.GetComponent<T>()) found.push_back(t);
        });
        return found;
    }
    TestWorld world;
};

bool Lit(const Material& m) {
    return m.emission.r + m.emission.g + m.emission.b > 0;
}

// Distance on the ground from a point to a stretch of path, with heights levelled out. For p = (3,
// 0, 4) and a path from (0, 0, 0) to (10, 0, 0), t is 30 / 100 = 0.3 and the distance is 4. For p
// = (13, 0, 4), t is 1.3, clamped to 1, so the distance of 5 is measured to the end. The ends must
// differ on the ground, as the division needs a length above zero.
float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    a.y = b.y = p.y = 0;
    Vec3 ab = b - a;
    float t = Clamp01(Vec3::Dot(p - a, ab) / Vec3::Dot(ab, ab));
    return (a + ab * t - p).Length();
}

// Finds the lamp by name, through the signal head and then the piece. Any missing step gives null,
// so a badly built junction shows up as a failed comparison and not as a crash.
const Material* LampOf(SceneObject& junction, const std::string& group, const char* lamp) {
    SceneObject* head = junction.FindChild("Signal" + group);
    SceneObject* piece = head ? head->FindChild(lamp) : nullptr;
    const MeshRenderer* mesh = piece ? piece->GetComponent<MeshRenderer>() : nullptr;
    return mesh ? mesh->material.get() : nullptr;
}

TEST(LivingCityTest, EachJunctionsControllerSwitchesItsOwnTwelveLamps) {
    // Ties the names of a lamp in the scene to the controller field that must point at its
    // material.
    struct Field {
        const char* group;
        const char* lamp;
        Ref<Material> CSignalController::*field;
    };
    const Field fields[] = {
        {"ZNeg", "RedLamp", &CSignalController::ZNegRm},
        {"ZNeg", "YellowLamp", &CSignalController::ZNegYm},
        {"ZNeg", "GreenLamp", &CSignalController::ZNegGm},
        {"ZPlus", "RedLamp", &CSignalController::ZPlusRm},
        {"ZPlus", "YellowLamp", &CSignalController::ZPlusYm},
        {"ZPlus", "GreenLamp", &CSignalController::ZPlusGm},
        {"XPlus", "RedLamp", &CSignalController::XPlusRm},
        {"XPlus", "YellowLamp", &CSignalController::XPlusYm},
        {"XPlus", "GreenLamp", &CSignalController::XPlusGm},
        {"XNeg", "RedLamp", &CSignalController::XNegRm},
        {"XNeg", "YellowLamp", &CSignalController::XNegYm},
        {"XNeg", "GreenLamp", &CSignalController::XNegGm},
    };
    City city;
    SceneObject* signals = city.Named("Signals");
    ASSERT_NE(signals, nullptr);
    ASSERT_EQ(signals->Children().size(), SignalJunctions().size());
    // Gathers the materials of all junctions. A lamp material shared by two fields or two
    // junctions would be counted once and make the total fall short of 12 per junction.
    std::set<const Material*> every;
    int phasesOff = 0;
    for (const auto& junction : signals->Children()) {
        SCOPED_TRACE(junction->Name());
        auto* controller = junction->GetComponent<CSignalController>();
        ASSERT_NE(controller, nullptr);
        for (const Field& f : fields) {
            const Material* wired = (controller->*f.field).Get();
            ASSERT_NE(wired, nullptr) << f.group << f.lamp;
            EXPECT_EQ(wired, LampOf(*junction, f.group, f.lamp)) << f.group << f.lamp;
            every.insert(wired);
        }
        // Each negated flag adds 1 for a phase that is off, summed over the city; exactly one is
        // expected in the end.
        phasesOff += !controller->IsZNegSide + !controller->IsZPlusSide + !controller->IsXNegSide +
                     !controller->IsXPlusSide;
        // A controller with all four phases off would have no side to turn to.
        EXPECT_TRUE(controller->IsZNegSide || controller->IsZPlusSide || controller->IsXNegSide ||
                    controller->IsXPlusSide);
        const auto* glow = junction->GetComponent<LampGlow>();
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->lamps.size(), 12u);
    }
    EXPECT_EQ(every.size(), 12 * signals->Children().size());
    EXPECT_EQ(phasesOff, 1);
    const std::string quiet = "Junction" + std::to_string(kJunctionWithoutXNegPhase);
    ASSERT_NE(city.Named(quiet), nullptr);
    EXPECT_FALSE(city.Named(quiet)->GetComponent<CSignalController>()->IsXPlusSide);
}

TEST(LivingCityTest, AJunctionIsBuiltAllRedAsItsControllerStarts) {
    TestWorld world;
    // No frame is run, so the colours seen below come from the builder and not from the
    // controller. They must agree with how the controller starts, or the lamps would jump on the
    // first frame.
    SignalJunction junction = BuildSignalJunction(world.engine, nullptr, 1, {}, MakeWorldMaterials());
    for (const SignalHead& head : junction.heads) {
        EXPECT_EQ(head.red->mainColor, CSignalController::kRed);
        EXPECT_EQ(head.yellow->mainColor, CSignalController::kGrey);
        EXPECT_EQ(head.green->mainColor, CSignalController::kGrey);
        EXPECT_TRUE(Lit(*head.red));
        EXPECT_FALSE(Lit(*head.yellow) || Lit(*head.green));
    }
}

TEST(LivingCityTest, ALampGlowsInWhatItShowsAndGoesDarkWithTheGrey) {
    TestWorld world;
    auto red = MakeMaterial("Red", CSignalController::kRed),
         green = MakeMaterial("Green", CSignalController::kGrey);
    // Red is lit by hand, so finding it dark later shows that the component put it out.
    red->emission = {0.9f, 0, 0, 1};
    auto& glow = world.engine.CreateObject("Junction").AddComponent<LampGlow>();
    // The local variables keep owning the materials, and the component works on the same objects
    // that the test changes below.
    glow.lamps = {red.get(), green.get()};
    world.Frames(1);
    // What a controller does between frames: one lamp out, the other lit.
    red->mainColor = CSignalController::kGrey;
    green->mainColor = CSignalController::kGreen;
    world.Frames(1);
    EXPECT_FALSE(Lit(*red));
    // The emission is the shown colour scaled by the glow strength, here in the green channel
    // alone, with alpha kept at 1.
    EXPECT_EQ(green->emission, (Color{0, glow.glow, 0, 1}));
}

TEST(LivingCityTest, WalkersGoRoundTheirRoutesAtAPersonsPaceFromSpreadStarts) {
    City city;
    SceneObject* routes = city.Named("PedestrianRoutes");
    SceneObject* walkers = city.Named("Pedestrians");
    ASSERT_TRUE(routes && walkers);
    // One set of starting points for each route, indexed in the order of the route objects.
    std::vector<std::set<int32_t>> startsByRoute(routes->Children().size());
    for (const auto& walker : walkers->Children()) {
        SCOPED_TRACE(walker->Name());
        const auto* walk = walker->GetComponent<WayPoints>();
        ASSERT_NE(walk, nullptr);
        EXPECT_GE(walk->speed, 1.2f);
        EXPECT_LE(walk->speed, 1.6f);
        ASSERT_FALSE(walk->wayPointList.empty());
        // A walker doesn't name its route, so the route is recognised as the parent of its first
        // way point.
        auto route = std::find_if(routes->Children().begin(), routes->Children().end(),
                                  [&](const auto& r) { return r.get() == walk->wayPointList[0]->Parent(); });
        ASSERT_NE(route, routes->Children().end());
        const auto& points = (*route)->Children();
        // The list must be the whole route in the same order; a skipped or swapped point would
        // send the walker across the street.
        ASSERT_EQ(walk->wayPointList.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(walk->wayPointList[i].Get(), points[i].get()) << i;
        // The start index is used to look up a way point, so it has to lie within the list.
        ASSERT_GE(walk->currentWayPoint, 0);
        ASSERT_LT(size_t(walk->currentWayPoint), points.size());
        startsByRoute[size_t(route - routes->Children().begin())].insert(walk->currentWayPoint);
        // The figure swings its limbs while it walks.
        const auto* cycle = walker->GetComponent<WalkCycle>();
        ASSERT_NE(cycle, nullptr);
        EXPECT_EQ(cycle->legs.size(), 2u);
        EXPECT_EQ(cycle->arms.size(), 2u);
        ASSERT_NE(walker->GetComponent<Animator>(), nullptr);
        EXPECT_TRUE(walker->GetComponent<Animator>()->GetBool("IsWalk"));
    }
    // A set drops duplicates, so two walkers starting from the same point leave it one short of
    // the number per route.
    for (const auto& starts : startsByRoute) EXPECT_EQ(starts.size(), size_t(kWalkersPerRoute));
}

TEST(LivingCityTest, FlickersKeepWithinTheirLightsBands) {
    City city;
    int lamps = 0, fires = 0;
    for (const FlickerLight* flicker : city.All<FlickerLight>()) {
        const SceneObject& owner = flicker->Owner();
        SCOPED_TRACE(owner.Name());
        const Light* light = owner.GetComponent<Light>();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->kind, Light::Kind::Point);
        EXPECT_GT(flicker->minIntens, 0);
        // The lower bound must stay strictly below the upper one, or the light would have no band
        // to flicker in.
        EXPECT_LT(flicker->minIntens, flicker->maxIntens);
        EXPECT_LE(flicker->maxIntens, 3);
        EXPECT_GT(flicker->minRange, 2);
        EXPECT_LT(flicker->minRange, flicker->maxRange);
        EXPECT_LE(flicker->maxRange, 20);
        EXPECT_GT(flicker->lampSpeed, 0);
        // Fires are told from lamps by the parent's name. A light at the top level has no parent,
        // so that is tested first.
        bool fire = owner.Parent() && owner.Parent()->Name().starts_with("FireBarrel");
        for (Color c : {flicker->col_Blend1, flicker->col_Blend2, flicker->col_Main}) {
            // Red is full in all the colours; green and blue decide whether the light looks like
            // fire or like a lamp.
            EXPECT_FLOAT_EQ(c.r, 1);
            if (fire) {
                // Orange to red.
                EXPECT_LE(c.g, 0.65f);
                EXPECT_LE(c.b, 0.2f);
            } else {
                // White to pale yellow, around the lamp's own light.
                EXPECT_GE(c.g, 0.85f);
                EXPECT_GE(c.b, 0.65f);
            }
        }
        if (fire) {
            ++fires;
            EXPECT_LE(flicker->maxRange, 10);
            EXPECT_LE(flicker->lampSpeed, 0.1f);
        } else {
            ++lamps;
            EXPECT_EQ(owner.Name(), "Lamp");
            EXPECT_GE(light->intensity, flicker->minIntens);
            // The light's own value may exceed the top of the band by a fifth: with a maximum of
            // 2, up to 2.4 passes.
            EXPECT_LE(light->intensity, flicker->maxIntens * 1.2f);
            EXPECT_GE(light->range, flicker->minRange);
            EXPECT_LE(light->range, flicker->maxRange * 1.2f);
        }
    }
    // The loop checks nothing if no flicker is found, so these counts make sure that both kinds
    // were there.
    EXPECT_GE(lamps, 2);
    EXPECT_GE(fires, 2);
    EXPECT_LE(fires, 3);
}

TEST(LivingCityTest, FiresBurnInTheirBarrelsClearOfWalksRingsAndTheLoop) {
    City city;
    SceneObject* fires = city.Named("Fires");
    ASSERT_NE(fires, nullptr);
    ASSERT_EQ(fires->Children().size(), FireBarrels().size());
    // Collects the stretches that must stay free. The remainder closes each ring: with four
    // corners the pairs are 0-1, 1-2, 2-3 and 3-0.
    std::vector<std::pair<Vec3, Vec3>> keepOff;
    for (const auto& route : PedestrianRoutes())
        for (size_t i = 0; i < route.size(); ++i)
            keepOff.push_back({route[i], route[(i + 1) % route.size()]});
    const auto loop = AutodriveLoop();
    for (size_t i = 0; i < loop.size(); ++i) keepOff.push_back({loop[i], loop[(i + 1) % loop.size()]});
    for (const auto& barrel : fires->Children()) {
        SCOPED_TRACE(barrel->Name());
        ASSERT_NE(barrel->GetComponent<Collider>(), nullptr);
        EXPECT_TRUE(barrel->CompareTag("CityThing"));
        SceneObject* flame = barrel->FindChild("Flame");
        ASSERT_TRUE(flame && flame->GetComponent<MeshRenderer>());
        EXPECT_TRUE(Lit(*flame->GetComponent<MeshRenderer>()->material));
        Vec3 at = barrel->Position();
        // Measured to the middle line of the path, so the 1.5 has to cover the barrel's own radius
        // and the room a walker needs.
        for (const auto& [a, b] : keepOff) EXPECT_GT(DistanceToSegment(at, a, b), 1.5f);
        city.world.engine.ForEachObject([&](SceneObject& o) {
            const Collider* volume = o.GetComponent<Collider>();
            // The distance to other trigger volumes runs from centre to centre and takes no
            // account of their size. The lake is exempt.
            if (volume && volume->isTrigger && o.Name() != "Lake") {
                EXPECT_GT((o.Position() - at).Length(), 8) << o.Name();
            }
        });
    }
}

TEST(LivingCityTest, EachMissionStartPointHasOneMarkerInItsKindsColour) {
    City city;
    SceneObject* canvas = city.Named("MissionMarkers");
    ASSERT_NE(canvas, nullptr);
    const auto* sight = canvas->GetComponent<MarkerSight>();
    ASSERT_NE(sight, nullptr);
    SceneObject* points = city.Named("MissionPoints");
    ASSERT_NE(points, nullptr);
    size_t starts = 0;
    for (const auto& point : points->Children()) {
        const Collider* volume = point->GetComponent<Collider>();
        if (!volume || !volume->isTrigger) continue;  // the board itself
        SCOPED_TRACE(point->Name());
        SceneObject* anchor = point->FindChild("MarkerAnchor");
        // A point with this tag must have no anchor and is left out of the count of starts.
        if (point->CompareTag("Mission")) {
            EXPECT_EQ(anchor, nullptr);
            continue;
        }
        ++starts;
        ASSERT_NE(anchor, nullptr);
        const auto* place = anchor->GetComponent<UIWorldSpace>();
        ASSERT_TRUE(place && place->bar);
        SceneObject* marker = place->bar.Get();
        EXPECT_EQ(marker->Parent(), canvas);
        ASSERT_TRUE(marker->GetComponent<Image>() && marker->GetComponent<RectLayout>());
        // Marker and beacon must match in colour, so that the sign on the screen can be matched to
        // the point in the street.
        EXPECT_EQ(marker->GetComponent<Image>()->color,
                  point->FindChild("Beacon")->GetComponent<MeshRenderer>()->material->mainColor);
        auto pair = std::find_if(sight->anchors.begin(), sight->anchors.end(),
                                 [&](const Ref<SceneObject>& a) { return a.Get() == anchor; });
        ASSERT_NE(pair, sight->anchors.end());
        // Anchors and markers are parallel lists: an anchor's place in the first gives its
        // marker's place in the second. Adding to one list alone would shift the pairs.
        EXPECT_EQ(sight->markers[size_t(pair - sight->anchors.begin())].Get(), marker);
    }
    EXPECT_EQ(starts, 9u);
    // A marker left on the canvas without a start point would push this count above the number of
    // starts.
    EXPECT_EQ(canvas->Children().size(), starts);
}

// A camera at the origin looking down +z, an anchor and its marker.
struct SightCase {
    const char* name;
    Vec3 anchorAt;
    bool anchorActive;
    bool shown;
};

class MarkerSightTest : public ::testing::TestWithParam<SightCase> {};

TEST_P(MarkerSightTest, ShowsAMarkerOnlyWhileItsPointIsInPlayAheadAndNear) {
    const SightCase& c = GetParam();
    TestWorld world;
    SceneObject& eye = world.engine.CreateObject("MainCamera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    SceneObject& anchor = world.engine.CreateObject("Anchor");
    anchor.localPosition = c.anchorAt;
    SceneObject& canvas = world.engine.CreateObject("Markers");
    SceneObject& marker = world.engine.CreateObject("Marker", &canvas);
    // The marker begins in the opposite of the expected state, so a component that did nothing
    // would fail every case.
    marker.SetActive(!c.shown);
    auto& sight = canvas.AddComponent<MarkerSight>();
    // Each list gets one entry, and the shared index 0 makes them a pair.
    sight.anchors = {&anchor};
    sight.markers = {&marker};
    anchor.SetActive(c.anchorActive);
    world.Frames(1);
    EXPECT_EQ(marker.ActiveSelf(), c.shown);
}

// The pair at 149 and 151 brackets the reach at about 150 units. The point beside the eye is near
// but has depth 0, so it doesn't count as ahead. The last case would be visible by its place,
// which leaves the inactive anchor as the only reason to hide the marker.
INSTANTIATE_TEST_SUITE_P(Cases, MarkerSightTest,
                         ::testing::Values(SightCase{"AheadAndNear", {5, 0, 40}, true, true},
                                           SightCase{"AtTheEdgeOfReach", {0, 0, 149}, true, true},
                                           SightCase{"TooFar", {0, 0, 151}, true, false},
                                           SightCase{"Behind", {0, 0, -20}, true, false},
                                           SightCase{"BesideTheEye", {20, 0, 0}, true, false},
                                           SightCase{"PointNotInPlay", {0, 0, 30}, false, false}),
                         [](const auto& sight) { return std::string(sight.param.name); });

}  // namespace
}  // namespace kerbside::testing
