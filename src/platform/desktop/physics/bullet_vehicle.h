#pragma once

#include <array>
#include <memory>

#include "platform/desktop/physics/bullet_includes.h"
#include "platform/desktop/physics/physics_entry.h"
#include "platform/desktop/physics/vehicle_drive_model.h"
#include "platform/engine/engine_object.h"
#include "platform/vehicle/car_controller.h"

namespace kerbside {

class Log;

// A car on Bullet's raycast vehicle: four suspension rays under its rigid body (whose mass the chassis
// entry holds), driven by the car's drive model. Wheel objects under the car (MeshRenderers of shape Wheel,
// ordered front-left, front-right, rear-left, rear-right by where they sit) follow the wheels; without four
// of them the wheels sit at the chassis corners.
class BulletVehicle {
public:
    BulletVehicle(btDynamicsWorld& world, PhysicsEntry& chassis, CarController& car, Log& log);
    ~BulletVehicle();
    BulletVehicle(const BulletVehicle&) = delete;
    BulletVehicle& operator=(const BulletVehicle&) = delete;

    CarController* Car() const { return car_.Get(); }
    const PhysicsEntry& Chassis() const { return chassis_; }
    uint64_t seenPass = 0;

    // Once per frame before the substeps: the car's tuning into the wheels, frozen or driving.
    void BeginStep(bool automaticGear);
    void BeforeSubstep(float dt, bool automaticGear);
    // After the substeps: the car's live state and its wheel objects.
    void EndStep();
    // Game code moved the car: it stands where it was put.
    void Teleported();

    int WheelsOnGround() const;

private:
    struct Wheel {
        Ref<SceneObject> visual;
        Quat restRotation;  // the visual's rotation in the car's frame
        Vec3 hub;           // at rest, in the car's frame
        Vec3 topOfTravel;   // where the suspension is fully compressed, in the car's frame
        float radius = 0;
        bool front = false, left = false;
    };
    void PlaceWheels(Log& log);
    void ApplyTuning();
    void SetDriving(bool driving);

    btDynamicsWorld& world_;
    PhysicsEntry& chassis_;
    Ref<CarController> car_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::array<Wheel, 4> wheels_;
    float wheelbase_ = 2.5f;
    VehicleDriveModel model_;
    bool driving_ = false;
};

}  // namespace kerbside
