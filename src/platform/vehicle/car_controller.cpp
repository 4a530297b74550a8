#include "platform/vehicle/car_controller.h"

namespace kerbside {

KERBSIDE_REFLECT(CarController, Component) {
    t.Field("maxspeed", &CarController::maxspeed).Field("brakeTorque", &CarController::brakeTorque);
    t.Field("engineTorque", &CarController::engineTorque).Field("engineRunning", &CarController::engineRunning);
    t.Field("canControl", &CarController::canControl).Field("speed", &CarController::speed);
    t.Field("engineRPM", &CarController::engineRPM).Field("currentGear", &CarController::currentGear);
    t.Field("damage", &CarController::damage);
    t.Op("StartEngine", &CarController::StartEngine).Op("KillEngine", &CarController::KillEngine);
    t.Op("Repair", &CarController::Repair);
}

void CarController::SetFrontCambers(float degrees) {
    wheels[kFrontLeft].camber = wheels[kFrontRight].camber = degrees;
}
void CarController::SetRearCambers(float degrees) { wheels[kRearLeft].camber = wheels[kRearRight].camber = degrees; }
void CarController::SetFrontSuspensionTargets(float target) {
    wheels[kFrontLeft].suspensionTarget = wheels[kFrontRight].suspensionTarget = target;
}
void CarController::SetRearSuspensionTargets(float target) {
    wheels[kRearLeft].suspensionTarget = wheels[kRearRight].suspensionTarget = target;
}
void CarController::SetAllSuspensionTargets(float target) {
    for (auto& w : wheels) w.suspensionTarget = target;
}
void CarController::SetFrontSuspensionDistances(float distance) {
    wheels[kFrontLeft].suspensionDistance = wheels[kFrontRight].suspensionDistance = distance;
}
void CarController::SetRearSuspensionDistances(float distance) {
    wheels[kRearLeft].suspensionDistance = wheels[kRearRight].suspensionDistance = distance;
}
void CarController::SetFrontSuspensionsSpringForce(float force) {
    wheels[kFrontLeft].springForce = wheels[kFrontRight].springForce = force;
}
void CarController::SetRearSuspensionsSpringForce(float force) {
    wheels[kRearLeft].springForce = wheels[kRearRight].springForce = force;
}
void CarController::SetFrontSuspensionsSpringDamper(float damper) {
    wheels[kFrontLeft].springDamper = wheels[kFrontRight].springDamper = damper;
}
void CarController::SetRearSuspensionsSpringDamper(float damper) {
    wheels[kRearLeft].springDamper = wheels[kRearRight].springDamper = damper;
}

}  // namespace kerbside
