// kerb_drive: drives the player's car round every block of the city on the desktop physics, weaving
// between the road and the pavement's edge so that it climbs kerbs, forecourts and the park's
// verges and meets what stands near them, and counts how often it stands still for more than a
// second with the throttle held. Prints the count by speed and by kind of edge, and what the car
// touched last before each stall.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "menu/main_scene_handler.h"
#include "platform/desktop/physics/bullet_physics.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_settings.h"
#include "platform/engine/physics_components.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/city_layout.h"
#include "scenes/game_scenes.h"
#include "scenes/player_car_builder.h"

namespace kerbside {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kStallSeconds = 1, kStillKmh = 1;
constexpr float kReverseSeconds = 1.5f;  // as a player backs off a stall
constexpr float kLookAhead = 5;          // metres along the route the steering aims at
constexpr float kWeavePeriod = 30;       // metres from the road to the pavement's edge and back
constexpr float kRoadSide = 1.2f, kPavementSide = -0.8f;  // car centre from the edge, + off the raised side

struct Route {
    std::string kind;
    std::vector<Vec3> points;  // closed
};

// A closed weave along the four sides of a rectangle: the car's centre swings between kRoadSide
// outside (towards -1: inside) the edge and kPavementSide over it.
Route Weave(std::string kind, Vec3 c, float hx, float hz, float outside) {
    Route route{std::move(kind), {}};
    const Vec3 corners[4] = {{c.x - hx, 0, c.z - hz}, {c.x - hx, 0, c.z + hz}, {c.x + hx, 0, c.z + hz},
                             {c.x + hx, 0, c.z - hz}};
    float s = 0;
    for (int side = 0; side < 4; ++side) {
        const Vec3 a = corners[side], b = corners[(side + 1) % 4];
        const Vec3 along = (b - a).Normalized();
        // Clockwise seen from above: the rectangle's outside lies to the left.
        const Vec3 out = Vec3{-along.z, 0, along.x} * outside;
        const float length = (b - a).Length();
        for (float t = 0; t < length; t += 2, s += 2) {
            const float mid = (kRoadSide + kPavementSide) / 2, swing = (kRoadSide - kPavementSide) / 2;
            const float d = mid + swing * std::sin(2 * kPi * s / kWeavePeriod);
            route.points.push_back(a + along * t + out * d);
        }
    }
    return route;
}

std::vector<Route> Routes() {
    std::vector<Route> routes;
    for (const CityBlock& b : CityBlocks()) {
        const char* kind = b.use == BlockUse::Petrol  ? "petrol forecourt"
                           : b.use == BlockUse::Plaza ? "plaza kerb"
                           : b.use == BlockUse::Park || b.use == BlockUse::Lake ? "park ring kerb"
                                                                                : "block kerb";
        routes.push_back(Weave(kind, b.centre, kBlockHalf, kBlockHalf, 1));
        if (b.use == BlockUse::Park || b.use == BlockUse::Lake) {
            const float inner = kBlockHalf - kPavementWidth;
            routes.push_back(Weave("park verge", b.centre, inner, inner, -1));
        }
    }
    routes.push_back(Weave("station forecourt", {0, 0, kStationForecourtZ - 2}, 30, kStationForecourtDepth / 2 - 2, 1));
    return routes;
}

// Bullet's step, noting what the car touched last.
struct LastTouch final : PhysicsWorld, PhysicsEventSink {
    explicit LastTouch(PhysicsWorld& world) : world_(world) {}
    void Step(double delta, PhysicsEventSink& sink) override {
        sink_ = &sink;
        world_.Step(delta, *this);
    }
    void TriggerEntered(SceneObject& body, SceneObject& trigger) override { sink_->TriggerEntered(body, trigger); }
    void Contacted(SceneObject& a, SceneObject& b, Vec3 velocity) override {
        SceneObject* other = a.CompareTag("Player") ? &b : b.CompareTag("Player") ? &a : nullptr;
        if (other) last = other->Name();
        sink_->Contacted(a, b, velocity);
    }
    std::string last;

private:
    PhysicsWorld& world_;
    PhysicsEventSink* sink_ = nullptr;
};

void SwitchOffTriggers(SceneObject& o) {
    for (const auto& c : o.Components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->isTrigger) collider->enabled = false;
    for (const auto& child : o.Children()) SwitchOffTriggers(*child);
}

struct Result {
    int stalls = 0;
    double metres = 0;
};

// One lap of the route at about `kmh`; stalls are counted and backed out of.
Result DriveLap(Engine& engine, CarController& car, const Route& route, float kmh, LastTouch& touch,
                std::map<std::string, int>& causes) {
    SceneObject& object = car.Owner();
    RigidBody& body = *object.GetComponent<RigidBody>();
    const std::vector<Vec3>& points = route.points;
    const Vec3 start = points[0], heading = (points[1] - points[0]).Normalized();
    object.SetPosition({start.x, kCarRideHeight + 0.1f, start.z});
    object.SetRotation(Quat::AngleAxis(std::atan2(heading.x, heading.z) / kDegToRad, Vec3::Up()));
    body.velocity = {};
    Result result;
    size_t next = 1, passed = 0;
    double still = 0, reversing = 0, t = 0;
    Vec3 previous = object.Position();
    const double limit = 3 * double(points.size()) * 2 / (kmh / 3.6) + 60;
    while (passed < points.size() && t < limit) {
        // The game's own stops (fuel, panels, a mission's pause) play no part here.
        engine.Time().timeScale = 1;
        car.engineRunning = true;
        car.canControl = true;
        body.kinematic = false;
        const Vec3 p = object.Position();
        while ((Vec3{points[next].x - p.x, 0, points[next].z - p.z}).Length() < kLookAhead) {
            next = (next + 1) % points.size();
            ++passed;
        }
        const Vec3 to = Vec3{points[next].x - p.x, 0, points[next].z - p.z}.Normalized();
        Vec3 forward = object.Forward();
        forward.y = 0;
        forward = forward.Normalized();
        const float error = std::atan2(Vec3::Cross(forward, to).y, Vec3::Dot(forward, to)) / kDegToRad;
        DriveInput input;
        input.steer = std::clamp(error / 35.0f, -1.0f, 1.0f);
        if (reversing > 0) {
            reversing -= kFrame;
            input.brake = 1;
            input.steer = -input.steer;
        } else {
            const float wanted = kmh * (std::fabs(input.steer) > 0.6f ? 0.6f : 1.0f);
            input.throttle = car.speed < wanted ? 0.8f : 0;
            input.brake = car.speed > wanted + 8 ? 0.4f : 0;
        }
        car.input = input;
        engine.RunFrame(kFrame);
        t += kFrame;
        result.metres += (object.Position() - previous).Length();
        previous = object.Position();
        still = input.throttle > 0 && std::fabs(car.speed) < kStillKmh ? still + kFrame : 0;
        if (still > kStallSeconds) {
            ++result.stalls;
            ++causes[touch.last.empty() ? "nothing" : touch.last];
            std::printf("  stall: %s at %.0f km/h, %.1f %.1f, last touched %s\n", route.kind.c_str(), kmh, p.x, p.z,
                        touch.last.c_str());
            still = 0;
            reversing = kReverseSeconds;
            // Then steer round it, as a player would: aim further along.
            next = (next + 5) % points.size();
            passed += 5;
        }
    }
    return result;
}

}  // namespace
}  // namespace kerbside

int main() {
    using namespace kerbside;
    RegisterGameTypes();
    const std::vector<Route> routes = Routes();
    std::map<std::string, std::map<int, int>> byKind;
    std::map<std::string, int> causes;
    std::map<int, Result> bySpeed;
    for (int kmh : {10, 20, 30, 40}) {
        PrefsStore store;
        VehicleRegistry registry;
        GameSettings settings(store);
        Engine engine(store, GameScenes());
        engine.Services().Set<VehicleRegistry>(&registry);
        engine.Services().Set<GameSettings>(&settings);
        BulletPhysics bullet(engine);
        LastTouch touch(bullet);
        engine.SetPhysics(&touch);
        MainSceneHandler::WhichLevel = true;
        engine.LoadFirstScene();
        engine.LoadScene(1);
        for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
        for (const auto& root : engine.Roots()) SwitchOffTriggers(*root);
        CarController* car = registry.PlayerCar();
        if (!car) {
            std::fprintf(stderr, "kerb_drive: the driving scene has no player car\n");
            return 1;
        }
        for (const Route& route : routes) {
            touch.last.clear();
            const Result lap = DriveLap(engine, *car, route, float(kmh), touch, causes);
            byKind[route.kind][kmh] += lap.stalls;
            bySpeed[kmh].stalls += lap.stalls;
            bySpeed[kmh].metres += lap.metres;
        }
        MainSceneHandler::WhichLevel = false;
    }
    std::printf("\n%-20s %6s %6s %6s %6s\n", "edge", "10", "20", "30", "40 km/h");
    for (const auto& [kind, counts] : byKind) {
        std::printf("%-20s", kind.c_str());
        for (int kmh : {10, 20, 30, 40}) std::printf(" %6d", counts.count(kmh) ? counts.at(kmh) : 0);
        std::printf("\n");
    }
    int total = 0;
    double metres = 0;
    std::printf("%-20s", "all");
    for (const auto& [kmh, r] : bySpeed) {
        std::printf(" %6d", r.stalls);
        total += r.stalls;
        metres += r.metres;
    }
    std::printf("\n\n%d stalls of more than %.0f s with the throttle held in %.1f km\n", total, double(kStallSeconds),
                metres / 1000);
    for (const auto& [what, n] : causes) std::printf("  last touched %-14s %d\n", what.c_str(), n);
    return 0;
}
