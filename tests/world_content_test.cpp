/*
 * Builds the game's real scenes in a test engine and checks that their content holds what the
 * game's code looks for: tags, triggers, object names, lane positions and drawing counts. Most
 * tests load a scene, find a root object by name and walk the tree under it, while the road
 * helpers measure in the ground plane and ignore height. Scene choice and type data live in
 * statics, so they are set before a load and put back afterwards. Scenes must therefore be built
 * one after another, not side by side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "menu/main_scene_handler.h"
#include "platform/engine/animator.h"
#include "platform/engine/map_marker.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "platform/engine/terrain.h"
#include "platform/engine/ui_components.h"
#include "platform/vehicle/car_controller.h"
#include "scenes/car_assets.h"
#include "scenes/city_layout.h"
#include "scenes/game_scenes.h"
#include "scenes/signal_builder.h"
#include "state/car_customizer.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

// A scene of the real game, built once per test.
struct SceneWorld {
    // The level flag is set before LoadScene, so the scene finds it while it is being built. The
    // single frame lets start-up work happen, such as the driving scene fitting the first car
    // parts.
    explicit SceneWorld(int buildIndex) : world(GameScenes()) {
        // The city, as the menu's choice would have it.
        MainSceneHandler::WhichLevel = true;
        world.engine.LoadScene(buildIndex);
        world.Frames(1);
    }
    // Clears the shared flag for the next test. If two of these overlapped, the first to go would
    // clear it under the other.
    ~SceneWorld() { MainSceneHandler::WhichLevel = false; }
    // Null when the scene has none: the test asserts on it, so that it ends there.
    SceneObject* Named(std::string_view name) {
        // Keeps the first match in the engine's visiting order and ignores later objects of the
        // same name. Inactive objects are found too, as OffRoadTracks is.
        SceneObject* found = nullptr;
        world.engine.ForEachObject([&](SceneObject& o) {
            if (!found && o.Name() == name) found = &o;
        });
        return found;
    }
    TestWorld world;
};

// Visits the root itself, then its children in order, each parent before what lies under it.
// Inactive branches are walked as well.
void Below(SceneObject& root, const std::function<void(SceneObject&)>& visit) {
    visit(root);
    for (const auto& child : root.Children()) Below(*child, visit);
}

// Results come in tree order, which lets a caller take the front one as the first checkpoint. The
// root is included if it has the tag.
std::vector<SceneObject*> Tagged(SceneObject& root, std::string_view tag) {
    std::vector<SceneObject*> found;
    Below(root, [&](SceneObject& o) {
        if (o.CompareTag(tag)) found.push_back(&o);
    });
    return found;
}

// Starts from the parent, so an object does not count as below itself, unlike in Below.
bool IsBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        if (p == &ancestor) return true;
    return false;
}

bool Lit(const Material& m) {
    return m.emission.r + m.emission.g + m.emission.b > 0;
}

// Distance in the ground plane from a point to a road's centreline.
float DistanceToSpan(Vec3 p, const RoadSpan& road) {
    Vec3 a{road.from.x, 0, road.from.z}, b{road.to.x, 0, road.to.z}, q{p.x, 0, p.z};
    Vec3 ab = b - a;
    // Clamping keeps the nearest point on the span: for a road from (0,0) to (10,0) and a point at
    // (13,4), t would be 1.3, becomes 1, and the distance is 5. The two ends must differ in x or
    // z, or this divides by zero.
    float t = Clamp01(Vec3::Dot(q - a, ab) / Vec3::Dot(ab, ab));
    return (a + ab * t - q).Length();
}

// The edge itself counts as on the road, and one road in reach is enough.
bool OnCarriageway(Vec3 p) {
    for (const RoadSpan& road : CityRoads())
        if (DistanceToSpan(p, road) <= road.width / 2) return true;
    return false;
}

// Statics are reset on both sides of a test, so nothing left by an earlier one reaches the scenes
// built here.
struct WorldContentTest : ::testing::Test {
    void SetUp() override {
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
    }
    void TearDown() override { TypeRegistry::ResetStatics(); }
};

TEST_F(WorldContentTest, EveryTaggedVolumeIsATriggerWhereTheGameLooksForIt) {
    SceneWorld scene(1);
    SceneObject* city = scene.Named("City");
    SceneObject* offroad = scene.Named("OffRoadTracks");
    ASSERT_TRUE(city && offroad);
    // The bounds are inclusive: Petrol must be there exactly twice, Water one to four times.
    struct Case {
        const char* tag;
        size_t least, most;
        SceneObject* parent;
        bool onMinimap;
    };
    const Case cases[] = {
        {"Petrol", 2, 2, city, true},         {"Water", 1, 4, city, false},
        {"GiftPack", 1, 9, city, true},       {"Diamond", 1, 9, city, true},
        {"Passenger", 1, 9, city, true},      {"Mission", 1, 1, city, true},
        {"CheckPoint", 4, 40, offroad, true}, {"Destination", 4, 4, offroad, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        std::vector<SceneObject*> found;
        // Searches the whole engine rather than the expected parent, so a volume placed elsewhere
        // is still counted and then fails the parent check.
        scene.world.engine.ForEachObject([&](SceneObject& o) {
            if (o.CompareTag(c.tag)) found.push_back(&o);
        });
        EXPECT_GE(found.size(), c.least);
        EXPECT_LE(found.size(), c.most);
        for (SceneObject* o : found) {
            const Collider* volume = o->GetComponent<Collider>();
            ASSERT_NE(volume, nullptr) << o->Name();
            EXPECT_TRUE(volume->isTrigger && volume->enabled) << o->Name();
            EXPECT_TRUE(IsBelow(*o, *c.parent)) << o->Name();
            if (c.onMinimap) {
                EXPECT_NE(o->GetComponent<MapMarker>(), nullptr) << o->Name();
            }
        }
    }
    // What costs coins on impact is solid.
    for (SceneObject* thing : Tagged(*city, "CityThing")) {
        const Collider* collider = thing->GetComponent<Collider>();
        ASSERT_NE(collider, nullptr) << thing->Name();
        EXPECT_FALSE(collider->isTrigger) << thing->Name();
    }
}

// Both the offroad root and the tracks in it must start inactive, while the city starts active.
// Tracks and start poses are paired by number, 1 to 4, through their names.
TEST_F(WorldContentTest, OffroadTracksWaitHiddenWithCheckpointsADestinationAndAStartPose) {
    SceneWorld scene(1);
    SceneObject* city = scene.Named("City");
    SceneObject* offroad = scene.Named("OffRoadTracks");
    ASSERT_TRUE(city && offroad);
    EXPECT_TRUE(city->ActiveSelf());
    EXPECT_FALSE(offroad->ActiveSelf());
    const Terrain* ground = offroad->GetComponentInChildren<Terrain>(true);
    ASSERT_NE(ground, nullptr);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        SceneObject* track = offroad->FindChild("Track" + std::to_string(n));
        SceneObject* start = offroad->FindChild("StartPose" + std::to_string(n));
        ASSERT_TRUE(track && start);
        EXPECT_FALSE(track->ActiveSelf());
        std::vector<SceneObject*> checkpoints = Tagged(*track, "CheckPoint");
        ASSERT_GE(checkpoints.size(), 1u);
        EXPECT_EQ(Tagged(*track, "Destination").size(), 1u);
        // The car starts above the ground, inside the walls, facing its first checkpoint.
        Vec3 local = start->localPosition;
        // The start pose's local position is used as it is for the height lookup, so the pose and
        // the terrain have to share the offroad's frame.
        EXPECT_GT(local.y, ground->HeightAt(local.x, local.z) + 0.3f);
        // Taking the larger of the two distances makes the limit a square around the origin, not a
        // circle.
        EXPECT_LT(std::max(std::abs(local.x), std::abs(local.z)), kOffroadRimStart);
        Vec3 ahead = checkpoints.front()->Position() - start->Position();
        // Height is dropped before normalizing, so a checkpoint on a hill does not skew the angle.
        // A dot product of 0.7 allows the start to point about 45 degrees off.
        EXPECT_GT(Vec3::Dot(start->Forward(), Vec3{ahead.x, 0, ahead.z}.Normalized()), 0.7f);
    }
}

// A ramp's foot lies under the ground at both its corners, so no wheel meets a step where the
// ground falls away to one side.
TEST_F(WorldContentTest, EveryRampRisesFromUnderTheGroundAcrossItsWidth) {
    SceneWorld scene(1);
    SceneObject* offroad = scene.Named("OffRoadTracks");
    ASSERT_NE(offroad, nullptr);
    const Terrain* ground = offroad->GetComponentInChildren<Terrain>(true);
    ASSERT_NE(ground, nullptr);
    // Without the count at the end, a renamed ramp would let the test pass with nothing checked.
    int ramps = 0;
    Below(*offroad, [&](SceneObject& o) {
        if (o.Name() != "Ramp") return;
        ++ramps;
        const Collider* solid = o.GetComponent<Collider>();
        // Inside the visitor this assertion leaves only the current object; the walk goes on to
        // the next.
        ASSERT_NE(solid, nullptr);
        // Tracks sit at the offroad's origin: a ramp's own transform is in the terrain's frame.
        for (float side : {-0.5f, 0.5f}) {
            // This is a corner of the top face at the ramp's -z end. For a box sized 4 by 0.5 by
            // 10 the two corners are (-2, 0.25, -5) and (2, 0.25, -5) before the ramp's rotation
            // and position are applied.
            const Vec3 foot = o.localPosition + o.localRotation * Vec3{side * solid->size.x, solid->size.y / 2,
                                                                       -solid->size.z / 2};
            EXPECT_LT(foot.y, ground->HeightAt(foot.x, foot.z)) << o.Parent()->Name();
        }
    });
    EXPECT_EQ(ramps, 7);
}

TEST_F(WorldContentTest, SignalHeadsFaceTheirTrafficWithTwelveLampsOfTheirOwn) {
    SceneWorld scene(1);
    SceneObject* signals = scene.Named("Signals");
    ASSERT_NE(signals, nullptr);
    ASSERT_GE(signals->Children().size(), 4u);
    // Holds material addresses, so two lamps sharing one material would leave the set short. Four
    // junctions need 48 entries. A shared material would make lamps at different heads light up
    // together.
    std::set<const Material*> lamps;
    for (const auto& junction : signals->Children()) {
        for (const char* group : SignalJunction::kGroupNames) {
            SCOPED_TRACE(junction->Name() + " " + group);
            SceneObject* head = junction->FindChild(std::string("Signal") + group);
            ASSERT_NE(head, nullptr);
            int lit = 0;
            for (const char* lamp : {"RedLamp", "YellowLamp", "GreenLamp"}) {
                SceneObject* piece = head->FindChild(lamp);
                ASSERT_TRUE(piece && piece->GetComponent<MeshRenderer>());
                ASSERT_NE(piece->GetComponent<MeshRenderer>()->material, nullptr);
                const Material& m = *piece->GetComponent<MeshRenderer>()->material;
                lamps.insert(&m);
                lit += Lit(m);
                // Only the lamp that shows glows, whichever the junction's cycle has lit.
                EXPECT_EQ(Lit(m), m.mainColor != kSignalDark) << lamp;
            }
            EXPECT_EQ(lit, 1);
            // Facing the approaching traffic, at its right-hand corner.
            Vec3 out = head->Position() - junction->Position();
            // Drivers look at the head from the front, so they travel against its forward
            // direction.
            Vec3 traffic = -head->Forward();
            EXPECT_GT(Vec3::Dot(head->Forward(), out), 0);
            // The vector (z, 0, -x) points to the right of travel: traffic heading (0, 0, 1) has
            // (1, 0, 0) on its right. A positive dot product puts the head on that side of the
            // junction's centre.
            EXPECT_GT(Vec3::Dot(Vec3{traffic.z, 0, -traffic.x}, out), 0);
        }
    }
    EXPECT_EQ(lamps.size(), 12 * signals->Children().size());
}

TEST_F(WorldContentTest, BothScenesShowTheSameCarWithOneOfEachPartFitted) {
    struct Case {
        int scene;
        const char* moneyText;
        bool kinematic;
        float floor;  // where the tyres should touch
    };
    // Scene 0 is the garage, where the car is kinematic and stands on a floor at 0.2; scene 1 is
    // the driving scene, with a car moved by physics on ground at 0.
    for (const Case& c : {Case{0, "TotalMoneyText", true, 0.2f}, Case{1, "MoneyText", false, 0}}) {
        SCOPED_TRACE(c.scene);
        SceneWorld scene(c.scene);
        SceneObject* found = scene.Named("PlayerCar");
        SceneObject* moneyText = scene.Named(c.moneyText);
        ASSERT_TRUE(found && moneyText);
        SceneObject& car = *found;
        EXPECT_EQ(car.Tag(), "Player");
        ASSERT_TRUE(car.GetComponent<CarController>() && car.GetComponent<RigidBody>() &&
                    car.GetComponent<Collider>());
        EXPECT_EQ(car.GetComponent<RigidBody>()->kinematic, c.kinematic);
        EXPECT_FALSE(car.GetComponent<Collider>()->isTrigger);
        ASSERT_NE(car.GetComponent<MeshRenderer>(), nullptr);
        EXPECT_NE(car.GetComponent<MeshRenderer>()->material, nullptr);
        ASSERT_NE(car.GetComponent<CarCustomizer>(), nullptr);
        EXPECT_EQ(car.GetComponent<CarCustomizer>()->MoneyText.Get(), moneyText->GetComponent<Text>());

        std::vector<SceneObject*> wheels;
        Below(car, [&](SceneObject& o) {
            // Wheels are picked by mesh shape, so their names do not matter here.
            if (auto* mesh = o.GetComponent<MeshRenderer>(); mesh && mesh->shape == MeshShape::Wheel)
                wheels.push_back(&o);
        });
        ASSERT_EQ(wheels.size(), 4u);
        std::set<std::pair<bool, bool>> corners;
        for (SceneObject* wheel : wheels) {
            const MeshRenderer& mesh = *wheel->GetComponent<MeshRenderer>();
            // Each wheel becomes a pair telling its side and its end of the car. Four different
            // pairs mean one wheel per corner; two wheels on the same corner would leave three.
            corners.insert({wheel->localPosition.x<0, wheel->localPosition.z> 0});
            ASSERT_NE(mesh.material, nullptr);
            // The same material object is required, not just an equal one, so a change of its
            // texture shows on all four wheels.
            EXPECT_EQ(mesh.material, wheels.front()->GetComponent<MeshRenderer>()->material);
            EXPECT_EQ(mesh.material->mainTexture, TyreTextures()[0]);
            // The lowest point is the centre less half the height: a wheel 0.7 high has to sit at
            // 0.55 in the garage to touch 0.2.
            EXPECT_NEAR(wheel->Position().y - mesh.size.y / 2, c.floor, 0.05f);
        }
        EXPECT_EQ(corners.size(), 4u);

        for (const char* part : {"FrontBumper", "BackBumper", "Light"}) {
            SCOPED_TRACE(part);
            int fitted = 0;
            for (int n = 1; n <= kCarPartVariants; ++n) {
                SceneObject* variant = car.FindChild(part + std::to_string(n));
                ASSERT_NE(variant, nullptr) << n;
                EXPECT_NE(variant->GetComponentInChildren<MeshRenderer>(true), nullptr) << n;
                fitted += variant->ActiveSelf();
                // Later variants must be off in both scenes. The first may still be off in the
                // garage, which is why only the driving scene demands exactly one.
                if (n > 1) {
                    EXPECT_FALSE(variant->ActiveSelf()) << n;
                }
            }
            // The stored first part: the driving scene fits it as it starts, the garage's shop
            // as it sets its panels up.
            if (c.scene == 1) {
                EXPECT_EQ(fitted, 1);
            }
            EXPECT_LE(fitted, 1);
        }
        SceneObject* door = car.FindChild("Door");
        ASSERT_TRUE(door && door->GetComponent<Animator>());
        EXPECT_TRUE(door->GetComponent<Animator>()->HasBool("IsDoorOpen"));
        SceneObject* headLight = car.FindChild("HeadLight");
        ASSERT_TRUE(headLight && headLight->GetComponent<Light>());
        EXPECT_EQ(headLight->GetComponent<Light>()->kind, Light::Kind::Spot);
        EXPECT_NE(car.FindChild("PassengerSeat"), nullptr);

        SceneObject* eye = scene.world.engine.FindWithTag("MainCamera");
        ASSERT_TRUE(eye && eye->GetComponent<Camera>());
        Vec3 onScreen = eye->GetComponent<Camera>()->WorldToScreenPoint(car.Position());
        // A positive z means the car is in front of the camera; without it a point behind could
        // still land inside the 1280 by 720 screen.
        EXPECT_GT(onScreen.z, 0);
        EXPECT_TRUE(onScreen.x > 0 && onScreen.x < 1280 && onScreen.y > 0 && onScreen.y < 720);
    }
}

TEST_F(WorldContentTest, SevenTyreTreadsThatDiffer) {
    const auto& treads = TyreTextures();
    for (size_t i = 0; i < treads.size(); ++i) {
        ASSERT_NE(treads[i], nullptr);
        // Four bytes per pixel.
        EXPECT_EQ(treads[i]->rgba.size(), size_t(treads[i]->width * treads[i]->height * 4));
        // Each pair is compared once, and by pixel content, so two separate textures with the same
        // picture fail.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(treads[i]->rgba, treads[j]->rgba) << i << " " << j;
    }
}

TEST_F(WorldContentTest, AutodriveLoopKeepsToTheRightLaneAndMeetsNoTrigger) {
    const std::vector<Vec3> loop = AutodriveLoop();
    const std::vector<RoadSpan> roads = CityRoads();
    ASSERT_GE(loop.size(), 8u);
    for (size_t i = 0; i < loop.size(); ++i) {
        // The loop is closed: after the last point comes the first.
        Vec3 p = loop[i], next = loop[(i + 1) % loop.size()];
        EXPECT_TRUE(OnCarriageway(p)) << i;
        EXPECT_LT((next - p).Length(), 20) << i;
        // On a straight leg the road's centreline lies to the left.
        Vec3 heading = (next - p).Normalized();
        // Bends are skipped, since only a leg within about 8 degrees of the x or z axis has a lane
        // to compare with.
        if (std::abs(heading.x) > 0.99f || std::abs(heading.z) > 0.99f) {
            const RoadSpan* nearest = nullptr;
            for (const RoadSpan& road : roads) {
                bool parallel = std::abs(Vec3::Dot((road.to - road.from).Normalized(), heading)) > 0.99f;
                // Crossing roads are ruled out first. Near a junction the centreline of the cross
                // street can be closer than that of the road being driven.
                if (parallel && (!nearest || DistanceToSpan(p, road) < DistanceToSpan(p, *nearest)))
                    nearest = &road;
            }
            ASSERT_NE(nearest, nullptr);
            // Projects the point onto the centreline; the result is the same whichever way the
            // road was laid out. With a road along z through the origin, heading (0, 0, 1) and p
            // at (2, 0, 30), the centre is (0, 0, 30) and the offset to the right is 2.
            Vec3 centre = nearest->from + heading * Vec3::Dot(p - nearest->from, heading);
            Vec3 right{heading.z, 0, -heading.x};
            EXPECT_NEAR(Vec3::Dot(p - centre, right), kLaneOffset, 0.01f) << i;
        }
    }
    Vec3 start = CityStartPose().position;
    // The start has to share its x with a loop point and lie within 20 of it along z, the same
    // distance that limits the gap between points.
    bool startsOnLoop = std::any_of(loop.begin(), loop.end(), [&](Vec3 p) {
        return std::abs(p.x - start.x) < 0.01f && std::abs(p.z - start.z) < 20;
    });
    EXPECT_TRUE(startsOnLoop);

    // A trigger on the loop would stop the autodrive car with an offer or a petrol panel.
    SceneWorld scene(1);
    SceneObject* city = scene.Named("City");
    ASSERT_NE(city, nullptr);
    Below(*city, [&](SceneObject& o) {
        const Collider* volume = o.GetComponent<Collider>();
        if (!volume || !volume->isTrigger) return;
        // Half the diagonal of the footprint covers the volume however it is turned, and 1.5 is
        // added as room beside it. A 4 by 3 volume gives 2.5 + 1.5 = 4.
        float reach = 0.5f * std::hypot(volume->size.x, volume->size.z) + 1.5f;
        for (size_t i = 0; i < loop.size(); ++i) {
            // A leg of the loop is treated as a road so that the same distance helper serves; its
            // width plays no part in that.
            RoadSpan leg{loop[i], loop[(i + 1) % loop.size()]};
            EXPECT_GT(DistanceToSpan(o.Position(), leg), reach) << o.Name();
        }
    });
}

TEST_F(WorldContentTest, FixedThingsAndWalkersStayOffTheCarriageway) {
    SceneWorld scene(1);
    SceneObject* city = scene.Named("City");
    SceneObject* routes = scene.Named("PedestrianRoutes");
    ASSERT_TRUE(city && routes);
    // Objects are judged by their position alone, not by their size.
    for (SceneObject* thing : Tagged(*city, "CityThing"))
        EXPECT_FALSE(OnCarriageway(thing->Position()))
            << thing->Name() << " at " << thing->Position().x << "," << thing->Position().z;
    ASSERT_GE(routes->Children().size(), 1u);
    for (const auto& route : routes->Children()) {
        // A route needs at least four waypoints, and each one is tested against the roads.
        EXPECT_GE(route->Children().size(), 4u) << route->Name();
        for (const auto& waypoint : route->Children())
            EXPECT_FALSE(OnCarriageway(waypoint->Position())) << route->Name();
    }
}

TEST_F(WorldContentTest, CityKeepsWithinTheDrawingBudget) {
    SceneWorld scene(1);
    SceneObject* city = scene.Named("City");
    ASSERT_NE(city, nullptr);
    int renderers = 0, pointLights = 0;
    std::set<const Material*> looks;
    Below(*city, [&](SceneObject& o) {
        if (auto* mesh = o.GetComponent<MeshRenderer>()) {
            ++renderers;
            // Signal lamps are left out because each has a material of its own by design and would
            // swamp the count. Other pieces named Lamp still count, and the parent is looked at
            // only for names containing Lamp.
            if (o.Name().find("Lamp") == std::string::npos || !o.Parent()->Name().starts_with("Signal"))
                looks.insert(mesh->material.get());
        }
        // Spot lights are not part of this limit.
        if (auto* light = o.GetComponent<Light>(); light && light->kind == Light::Kind::Point) ++pointLights;
    });
    EXPECT_LT(renderers, 2500);
    EXPECT_LE(pointLights, kMaxCityPointLights);
    // Repeated pieces share their look, so they draw in batches.
    EXPECT_LT(looks.size(), 64u);
}

TEST_F(WorldContentTest, DrivingSceneComesOutTheSameOnEveryBuild) {
    using Pieces = std::vector<std::tuple<std::string, float, float, float, float>>;
    // Fills `pieces`; a void function, so that its assertion ends the test.
    auto snapshot = [](Pieces& pieces) {
        // This world is gone when the lambda returns, so the second build starts with the level
        // flag freshly set rather than cleared by the first.
        SceneWorld scene(1);
        SceneObject* city = scene.Named("City");
        ASSERT_NE(city, nullptr);
        Below(*city, [&](SceneObject& o) {
            const MeshRenderer* mesh = o.GetComponent<MeshRenderer>();
            Vec3 p = o.Position();
            // Objects without a mesh get -1 for height, so gaining or losing a renderer shows up
            // as a difference too.
            pieces.emplace_back(o.Name(), p.x, p.y, p.z, mesh ? mesh->size.y : -1);
        });
    };
    Pieces first, second;
    // If a snapshot failed and the test went on, two empty lists would compare equal.
    ASSERT_NO_FATAL_FAILURE(snapshot(first));
    ASSERT_NO_FATAL_FAILURE(snapshot(second));
    // The comparison is exact, floats and order included: even a tiny shift or two swapped objects
    // count as a different build.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace kerbside::testing
