#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/desktop/physics/bullet_physics.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/city_builder.h"
#include "scenes/city_layout.h"
#include "scenes/player_car_builder.h"
#include "scenes/world_materials.h"

namespace kerbside::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct NoEvents final : PhysicsEventSink {
    void TriggerEntered(SceneObject&, SceneObject&) override {}
    void Contacted(SceneObject&, SceneObject&, Vec3) override {}
};

// A kind of raised edge in the city: a point on it, the way up onto it and how high its top is.
struct Edge {
    const char* name;
    Vec3 at;
    Vec3 inward;
    float height;
};

void PrintTo(const Edge& e, std::ostream* out) {
    *out << e.name;
}

Vec3 BlockCentre(int ix, int iz) {
    return {GridLine(ix) + kBlockPitch / 2, 0, GridLine(iz) + kBlockPitch / 2};
}

// The game's city and its car on the desktop physics. Nothing but physics runs: no trigger reacts.
struct CityOnBullet {
    CityOnBullet() {
        engine.Services().Set<VehicleRegistry>(&registry);
        BuildCity(engine, MakeWorldMaterials());
        parts = BuildPlayerCar(engine, CityStartPose().position + Vec3{0, kCarRideHeight, 0}, 0, false);
        physics.Step(kFrame, events);
    }

    // The car put down `back` metres before the edge, turned `degrees` from square to it, and
    // given `kmh` once it stands there; then the throttle held. True once both rear wheels stand
    // on the top within `seconds`; the wheels' lowest contact on the way is noted.
    bool GetsUp(const Edge& edge, float degrees, float kmh, float back, double seconds) {
        CarController& car = *parts.controller;
        SceneObject& object = *parts.car;
        const Vec3 heading = Quat::AngleAxis(degrees, Vec3::Up()) * edge.inward;
        const Vec3 start = edge.at - heading * back;
        object.SetPosition({start.x, kCarRideHeight, start.z});
        object.SetRotation(Quat::AngleAxis(std::atan2(heading.x, heading.z) / kDegToRad, Vec3::Up()));
        car.input = {};
        physics.Step(kFrame, events);
        car.maxspeed = kmh > 0 ? kmh : 220;
        parts.body->velocity = heading * (kmh / 3.6f);
        car.input.throttle = 1;
        for (int frame = 0; frame < int(seconds / kFrame); ++frame) {
            physics.Step(kFrame, events);
            const auto& wheels = car.wheelContacts;
            bool up = true;
            for (int i : {CarController::kRearLeft, CarController::kRearRight})
                up = up && wheels[size_t(i)].grounded && wheels[size_t(i)].point.y > edge.height - 0.01f &&
                     Vec3::Dot(wheels[size_t(i)].point - edge.at, edge.inward) > 0;
            if (up) return true;
        }
        return false;
    }

    PrefsStore store;
    VehicleRegistry registry;
    Engine engine{store, {}};
    BulletPhysics physics{engine};
    NoEvents events;
    PlayerCarParts parts;
};

struct KerbClimb : ::testing::TestWithParam<Edge> {};

}  // namespace

// From a standstill, and at 10 and 25 km/h, square to the edge and at 30 degrees, the car climbs
// every kind of raised edge in the city with the throttle held.
TEST_P(KerbClimb, TheCarGetsUpOntoTheEdgeWithinAFewSeconds) {
    const Edge& edge = GetParam();
    CityOnBullet city;
    struct Approach {
        float degrees, kmh, back;
        double seconds;
    };
    const Approach approaches[] = {{0, 0, 3, 4},  {30, 0, 3, 4},  {0, 10, 5, 3},
                                   {30, 10, 5, 3}, {0, 25, 6, 3}, {30, 25, 6, 3}};
    for (const Approach& a : approaches)
        EXPECT_TRUE(city.GetsUp(edge, a.degrees, a.kmh, a.back, a.seconds))
            << edge.name << " at " << a.kmh << " km/h, " << a.degrees << " degrees";
}

INSTANTIATE_TEST_SUITE_P(
    CityEdges, KerbClimb,
    ::testing::Values(
        // A block's kerb from the road, clear of the bench and the bin along it.
        Edge{"BlockKerb", BlockCentre(2, 2) + Vec3{-10, 0, -kBlockHalf}, {0, 0, 1}, kPavementHeight},
        Edge{"ParkRingKerb", BlockCentre(1, 1) + Vec3{-4, 0, -kBlockHalf}, {0, 0, 1}, kPavementHeight},
        // From the park's grass up onto its walk.
        Edge{"ParkVerge", BlockCentre(1, 1) + Vec3{2, 0, -(kBlockHalf - kPavementWidth)}, {0, 0, -1},
             kPavementHeight},
        // A petrol station's forecourt from the road it faces, and its back pavement from behind.
        Edge{"PetrolForecourt", BlockCentre(4, 0) + Vec3{-18, 0, kBlockHalf}, {0, 0, -1}, 0.04f},
        Edge{"PetrolBackPavement", BlockCentre(4, 0) + Vec3{-15, 0, -kBlockHalf}, {0, 0, 1}, kPavementHeight},
        Edge{"StationForecourt", {kLaneOffset, 0, kStationForecourtZ - kStationForecourtDepth / 2}, {0, 0, 1},
             kPavementHeight}),
    [](const auto& edge) { return std::string(edge.param.name); });

}  // namespace kerbside::testing
