/*
 * Checks the two halves of the minimap: turning world points into panel pixels, and gathering from
 * a scene what the map shows. The projection tests build a MapProjection from ground bounds and a
 * panel, then compare its pixels with ones worked out by hand. The content tests fill a world
 * through the fixture, call Collect and read the markers, car, roads and bounds it returns,
 * collecting again after the scene or the north-up setting changes. One test joins the halves by
 * feeding View() and Up() from the content into a projection.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/map_marker.h"
#include "platform/engine/terrain.h"
#include "platform/minimap/map_area.h"
#include "platform/minimap/map_projection.h"
#include "platform/minimap/minimap_content.h"
#include "platform/vehicle/vehicle_registry.h"
#include "support/recorder.h"

namespace kerbside::testing {

namespace {
// Compares in panel pixels, each axis on its own, with a thousandth of a pixel to spare for float
// rounding. A failure is reported at these lines, so callers that loop add a SCOPED_TRACE to tell
// the cases apart.
void ExpectPoint(MapPoint got, MapPoint want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}
}  // namespace

// World x adds to panel x, while world z is subtracted from panel y because y grows downwards. The
// point 100 m north lands at y = 20 + 50 - 100 * 0.5 = 20, the panel's top edge.
TEST(MapProjection, NorthIsUpEastIsRightAndTheViewIsCentredOnThePanel) {
    // 200 m square on a 100 px panel at (10, 20): half a pixel per metre.
    MapProjection map({-100, -100, 100, 100}, 10, 20, 100, 100);
    EXPECT_FLOAT_EQ(map.PixelsPerMetre(), 0.5f);
    struct Case {
        Vec3 world;
        MapPoint want;
    } cases[] = {
        {{0, 0, 0}, {60, 70}},        {{100, 0, 0}, {110, 70}}, {{0, 0, 100}, {60, 20}},
        {{-100, 0, -100}, {10, 120}}, {{0, 50, 0}, {60, 70}},  // height does not show
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.world.x << " " << c.world.z);
        ExpectPoint(map.ToMap(c.world), c.want);
    }
}

// The tighter side sets one scale for both axes: 200 px / 400 m = 0.5, not 200 / 100 = 2. The 100
// m depth then takes 50 px and is centred, leaving 75 px empty above and below, so z 0 lands at y
// 125 and z 100 at y 75.
TEST(MapProjection, AWideAreaKeepsItsProportionsOnASquarePanel) {
    MapProjection map({0, 0, 400, 100}, 0, 0, 200, 200);
    EXPECT_FLOAT_EQ(map.PixelsPerMetre(), 0.5f);
    ExpectPoint(map.ToMap({0, 0, 0}), {0, 125});
    ExpectPoint(map.ToMap({400, 0, 100}), {200, 75});
}

// A direction drops its height first and is then scaled to length 1, so neither the -5 nor the
// climb of 9 affects the result. Panel y is the negated z. With nothing left after dropping the
// height, the answer falls back to up the panel.
TEST(MapProjection, HeadingsTurnIntoPanelDirections) {
    MapProjection map({-10, -10, 10, 10}, 0, 0, 100, 100);
    ExpectPoint(map.Direction({0, 0, 1}), {0, -1});
    ExpectPoint(map.Direction({1, 0, 0}), {1, 0});
    ExpectPoint(map.Direction({0, 0, -5}), {0, 1});
    ExpectPoint(map.Direction({0, 1, 0}), {0, -1});  // straight up: no heading on the map
    const float h = std::sqrt(0.5f);
    ExpectPoint(map.Direction({-3, 9, 3}), {-h, -h});
}

// The point maps to (250, 0), which is (200, -50) from the panel's centre. Both offsets shrink by
// the same factor, 45 / 200, to reach the edge less the 5 px margin, which gives (95, 38.75).
// Clamping each axis alone would give (95, 5) and lose the bearing.
TEST(MapProjection, AFarPointIsPulledOntoTheEdgeAlongItsBearing) {
    MapProjection map({-100, -100, 100, 100}, 0, 0, 100, 100);
    EXPECT_FALSE(map.Contains(map.ToMap({400, 0, 100})));
    // Beyond the east edge, a quarter as far north as east: it stays a quarter up the east edge.
    ExpectPoint(map.ClampToPanel(map.ToMap({400, 0, 100}), 5), {95, 50 - 45 * 0.25f});
    ExpectPoint(map.ClampToPanel(map.ToMap({0, 0, -1000}), 5), {50, 95});
    const MapPoint inside = map.ToMap({20, 0, 30});
    ExpectPoint(map.ClampToPanel(inside, 5), inside);
}

class MinimapContentTest : public ::testing::Test {
protected:
    // The registry goes into the engine's services before a test creates a car or collects. The
    // engine gets a pointer to the fixture's own member, so tests and engine share one registry.
    MinimapContentTest() { world.engine.Services().Set<VehicleRegistry>(&vehicles); }

    // Returns the new object so that a test can switch off its marker, hide it or give it a parent
    // in the same statement.
    SceneObject& Marker(const std::string& name, Vec3 at, Color color = {1, 0, 0, 1}) {
        SceneObject& o = world.engine.CreateObject(name);
        o.localPosition = at;
        o.AddComponent<MapMarker>().color = color;
        return o;
    }
    // Adding the component is followed by an explicit registration as the player's car. The
    // component is returned, not the object, so tests reach position, rotation and active state
    // through Owner().
    CarController& Car(Vec3 at) {
        SceneObject& o = world.engine.CreateObject("PlayerCar");
        o.localPosition = at;
        auto& car = o.AddComponent<CarController>();
        vehicles.RegisterPlayerCar(car);
        return car;
    }

    TestWorld world;
    VehicleRegistry vehicles;
};

// Each rejected object fails for a different reason: marker disabled, object inactive, parent
// inactive, no marker at all. The child of the hidden parent is itself still active, so the check
// has to take in its ancestors.
TEST_F(MinimapContentTest, OnlyActiveObjectsWithAnEnabledMarkerShow) {
    Marker("Shown", {10, 0, 20}, {0, 1, 0, 1});
    Marker("Switched off", {1, 0, 1}).GetComponent<MapMarker>()->enabled = false;
    Marker("Hidden", {2, 0, 2}).SetActive(false);
    SceneObject& parent = world.engine.CreateObject("Hidden parent");
    parent.SetActive(false);
    Marker("Under a hidden parent", {3, 0, 3}).SetParent(&parent);
    world.engine.CreateObject("No marker");

    MinimapContent content = MinimapContent::Collect(world.engine);
    // Stops the test here on a wrong count, since the next lines index the first marker.
    ASSERT_EQ(content.markers.size(), 1u);
    EXPECT_EQ(content.markers[0].position, (Vec3{10, 0, 20}));
    EXPECT_EQ(content.markers[0].color, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(content.carPosition);
}

// The car carries a marker too, yet must not appear among the markers, or it would be drawn twice.
// Its yaw of 90 degrees turns forward from +z to +x, hence the expected carForward.x of 1.
TEST_F(MinimapContentTest, TheCarIsAnArrowNotAMarkerAndTheViewFollowsIt) {
    CarController& car = Car({50, 0, -30});
    car.Owner().AddComponent<MapMarker>();
    car.Owner().localRotation = Quat::Euler(0, 90, 0);
    SceneObject& city = world.engine.CreateObject("City");
    auto& area = city.AddComponent<MapArea>();
    area.minX = -500, area.minZ = -400, area.maxX = 500, area.maxZ = 400;
    area.viewRadius = 100;
    area.AddRoad({0, 0, 0}, {100, 0, 0});
    area.AddRoad({100, 0, 0}, {100, 0, 100});

    MinimapContent content = MinimapContent::Collect(world.engine);
    EXPECT_TRUE(content.markers.empty());
    ASSERT_TRUE(content.carPosition);
    EXPECT_EQ(*content.carPosition, (Vec3{50, 0, -30}));
    EXPECT_NEAR(content.carForward.x, 1, 1e-5f);
    EXPECT_TRUE(content.areaFromScene);
    EXPECT_EQ(content.area, (MapBounds{-500, -400, 500, 400}));
    // The radius of 100 m is laid around the car at (50, -30), giving x from -50 to 150 and z from
    // -130 to 70. The view may run past the area's own bounds elsewhere; here it stays inside
    // them.
    EXPECT_EQ(content.View(), (MapBounds{-50, -130, 150, 70}));
    ASSERT_EQ(content.roads.size(), 2u);
    EXPECT_EQ(content.roads[1].to, (Vec3{100, 0, 100}));

    // Radius 0 shows the whole city north up; turning with the car, it follows the car at the
    // city's own scale. A hidden car leaves no arrow.
    area.viewRadius = 0;
    world.engine.App().minimapNorthUp = true;
    EXPECT_EQ(MinimapContent::Collect(world.engine).View(), (MapBounds{-500, -400, 500, 400}));
    world.engine.App().minimapNorthUp = false;
    // The following view is a square whose half side is the larger half of the city, 500 m and not
    // the 400 m of its depth. Around the car that gives x from -450 to 550 and z from -530 to 470.
    EXPECT_EQ(MinimapContent::Collect(world.engine).View(), (MapBounds{-450, -530, 550, 470}));
    car.Owner().SetActive(false);
    EXPECT_FALSE(MinimapContent::Collect(world.engine).carPosition);
}

// Covers the two fallbacks in turn. The markers span just 10 m in z, so the guessed depth must be
// widened to at least 200 m. Once a terrain exists it takes over from the markers, and
// areaFromScene becomes true.
TEST_F(MinimapContentTest, WithoutAMapAreaTheTerrainOrTheMarkersGiveTheBounds) {
    Marker("Far", {300, 0, 0});
    Marker("Near", {0, 0, 10});
    MinimapContent guessed = MinimapContent::Collect(world.engine);
    EXPECT_FALSE(guessed.areaFromScene);
    EXPECT_LE(guessed.area.minX, 0);
    EXPECT_GE(guessed.area.maxX, 300);
    EXPECT_LE(guessed.area.minZ, 0);
    EXPECT_GE(guessed.area.maxZ, 10);
    EXPECT_GE(guessed.area.Depth(), 200);  // never a sliver

    SceneObject& ground = world.engine.CreateObject("Ground");
    ground.localPosition = {100, 0, 50};
    auto& terrain = ground.AddComponent<Terrain>();
    // Columns and rows count grid points, one more than the cells between them: 10 * 20 = 200 m by
    // 4 * 20 = 80 m. Centred on (100, 50), that is x 0 to 200 and z 10 to 90, leaving out the
    // marker at x 300.
    terrain.columns = 11, terrain.rows = 5, terrain.cellSize = 20;  // 200 x 80 m
    MinimapContent fromTerrain = MinimapContent::Collect(world.engine);
    EXPECT_TRUE(fromTerrain.areaFromScene);
    EXPECT_EQ(fromTerrain.area, (MapBounds{0, 10, 200, 90}));
}

// The scale is 1 px per metre, so a point 50 m from the centre moves 50 px. Positions and
// directions must turn together, or arrows would disagree with the points around them.
TEST(MapProjection, TurnedToAHeadingWhatLiesAheadIsUpAndWhatLiesRightIsRight) {
    MapProjection map({-100, -100, 100, 100}, 0, 0, 200, 200,
                      Quat::AngleAxis(90, Vec3::Up()) * Vec3::Forward());
    // Heading east: east is up, south to the right, north down, the centre stays.
    ExpectPoint(map.ToMap({50, 0, 0}), {100, 50});
    ExpectPoint(map.ToMap({0, 0, -50}), {150, 100});
    ExpectPoint(map.ToMap({0, 0, 50}), {50, 100});
    ExpectPoint(map.ToMap({0, 7, 0}), {100, 100});
    ExpectPoint(map.Direction({1, 0, 0}), {0, -1});
    ExpectPoint(map.Direction({0, 0, 1}), {-1, 0});
    // A heading straight up keeps north up.
    MapProjection level({-100, -100, 100, 100}, 0, 0, 200, 200, Vec3::Up());
    ExpectPoint(level.ToMap({0, 0, 50}), {100, 50});
}

// The view is 200 m wide on a 200 px panel, so 40 m is 40 px. In turned mode the expected pixels
// are the same for every yaw.
TEST_F(MinimapContentTest, WhateverTheHeadingTheWayAheadIsUpTheMapUnlessNorthIsKeptUp) {
    CarController& car = Car({50, 0, -30});
    SceneObject& city = world.engine.CreateObject("City");
    city.AddComponent<MapArea>().viewRadius = 100;
    for (float yaw : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, -90.0f, -150.0f}) {
        SCOPED_TRACE(yaw);
        car.Owner().localRotation = Quat::AngleAxis(yaw, Vec3::Up());
        const Vec3 ahead = car.Owner().Position() + car.Owner().Forward() * 40;
        const Vec3 right = car.Owner().Position() + car.Owner().Rotation() * Vec3::Right() * 40;

        world.engine.App().minimapNorthUp = false;
        const MinimapContent turned = MinimapContent::Collect(world.engine);
        const MapProjection map(turned.View(), 0, 0, 200, 200, turned.Up());
        ExpectPoint(map.ToMap(car.Owner().Position()), {100, 100});
        ExpectPoint(map.ToMap(ahead), {100, 60});
        ExpectPoint(map.ToMap(right), {140, 100});
        ExpectPoint(map.Direction(turned.carForward), {0, -1});

        // North up, heading south puts the way ahead at the bottom and the car's right on the left.
        world.engine.App().minimapNorthUp = true;
        const MinimapContent north = MinimapContent::Collect(world.engine);
        const MapProjection fixed(north.View(), 0, 0, 200, 200, north.Up());
        const Vec3 forward = car.Owner().Forward();
        // With north kept up, the heading shows in the pixel instead: z is subtracted because
        // panel y grows downwards.
        ExpectPoint(fixed.ToMap(ahead), {100 + forward.x * 40, 100 - forward.z * 40});
    }
}

// The goal flag is carried over from the component, separately from the colour. Indexing the
// results relies on markers coming out in the order they were created.
TEST_F(MinimapContentTest, TheGoalMarkerIsKnownAsTheGoal) {
    Marker("Petrol", {1, 0, 1}, {1, 0.55f, 0.1f, 1});
    Marker("Goal", {2, 0, 2}).GetComponent<MapMarker>()->goal = true;
    const MinimapContent content = MinimapContent::Collect(world.engine);
    ASSERT_EQ(content.markers.size(), 2u);
    EXPECT_FALSE(content.markers[0].goal);
    EXPECT_TRUE(content.markers[1].goal);
}

}  // namespace kerbside::testing
