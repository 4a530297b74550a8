/*
 * Keeps a car's Bullet vehicle and its scene object in step. Construction finds or invents four
 * wheel positions, adds them to Bullet in one fixed order (front pair then rear pair, left before
 * right) and every later loop over wheels relies on that index. Each frame BeginStep copies the
 * tuning in, BeforeSubstep turns the drive model's request into force, brake and steering ahead of
 * each physics step, and EndStep writes speed, contacts and wheel poses back. Wheel positions are
 * held in the car object's frame, while Bullet wants them relative to the body, whose origin is
 * the centre of mass, so ApplyTuning converts between the two.
 */
#include "platform/desktop/physics/bullet_vehicle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/desktop/physics/physics_tuning.h"
#include "platform/desktop/physics/wheel_raycaster.h"
#include "platform/engine/log.h"
#include "platform/engine/render_components.h"

namespace kerbside {

using namespace physics_tuning;

namespace {

// Bullet's wheel angles are in radians, while AngleAxis is given degrees.
constexpr float kRadToDeg = 180.0f / kPi;
// Bullet's wheel frame: rays go down the car's y; the axle along its -x makes Bullet's forward +z.
const btVector3 kWheelDirection(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);

// Wheel-shaped objects below the car; what hangs below a wheel (tyres, rims) turns with it.
void CollectWheelVisuals(SceneObject& object, std::vector<SceneObject*>& out) {
    for (const auto& child : object.Children()) {
        if (child->IsDestroyed()) continue;
        if (auto* mesh = child->GetComponent<MeshRenderer>(); mesh && mesh->shape == MeshShape::Wheel)
            out.push_back(child.get());
        else
            CollectWheelVisuals(*child, out);
    }
}

// Where the suspension holds a wheel at rest, below its top of travel.
float RestDrop(const WheelSetup& setup) {
    // A target of 1 holds the wheel at the top of its travel and 0 lets it hang the whole
    // distance: 0.2 m at a target of 0.5 gives a drop of 0.1 m, if the limits leave 0.2 as it is.
    float distance = Clamp(setup.suspensionDistance, CarController::kMinSuspensionDistance,
                           CarController::kMaxSuspensionDistance);
    return distance * (1 - Clamp01(setup.suspensionTarget));
}

}  // namespace

// The chassis entry must already have its body and collider bounds, and it must outlive this
// object, which keeps a reference to it. The vehicle starts outside the world; BeginStep adds it.
BulletVehicle::BulletVehicle(btDynamicsWorld& world, PhysicsEntry& chassis, CarController& car, Log& log)
    : world_(world), chassis_(chassis), car_(&car) {
    btRigidBody* body = chassis_.Body();
    raycaster_ = std::make_unique<WheelRaycaster>(world_, *body);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body, raycaster_.get());
    // Right is x, up is y and forward is z, the same axes that BeforeSubstep reads from the body's
    // basis columns.
    vehicle_->setCoordinateSystem(0, 1, 2);
    PlaceWheels(log);
    // The connection point and rest length given here only fill the slots: ApplyTuning needs the
    // wheels to exist and then overwrites both with values in the body's frame.
    for (const Wheel& w : wheels_)
        vehicle_->addWheel(ToBt(w.topOfTravel), kWheelDirection, kWheelAxle, RestDrop(WheelSetup{}), w.radius,
                           tuning, w.front);
    ApplyTuning();
    Teleported();
}

BulletVehicle::~BulletVehicle() {
    // The world holds a plain pointer to the vehicle as an action, so it has to be taken out
    // before the vehicle is freed.
    SetDriving(false);
}

// Runs once, from the constructor, so wheel objects and collider bounds are taken as they stand
// when the vehicle is made.
void BulletVehicle::PlaceWheels(Log& log) {
    SceneObject& object = *chassis_.object;
    const Vec3 origin = object.Position();
    const Quat toCar = object.Rotation().Inverse();
    std::vector<SceneObject*> visuals;
    CollectWheelVisuals(object, visuals);

    if (visuals.size() >= 4) {
        auto local = [&](SceneObject* v) { return toCar * (v->Position() - origin); };
        // Foremost first; the stable sort leaves wheels at equal z in scene order, so the choice
        // is repeatable.
        std::stable_sort(visuals.begin(), visuals.end(),
                         [&](SceneObject* a, SceneObject* b) { return local(a).z > local(b).z; });
        // With more than four wheels the two foremost and two rearmost are taken: of six, numbers
        // 0, 1, 4 and 5, while the middle pair is left to move with the car.
        SceneObject* picked[4] = {visuals[0], visuals[1], visuals[visuals.size() - 2], visuals.back()};
        for (int axle = 0; axle < 2; ++axle)
            if (local(picked[axle * 2]).x > local(picked[axle * 2 + 1]).x)
                std::swap(picked[axle * 2], picked[axle * 2 + 1]);
        for (size_t i = 0; i < 4; ++i) {
            SceneObject* v = picked[i];
            const MeshRenderer* mesh = v->GetComponent<MeshRenderer>();
            const Vec3 scale = WorldScale(*v);
            Wheel& w = wheels_[i];
            w.visual = v;
            // Whatever turn the wheel object was built with is kept, and EndStep applies steering,
            // camber and spin on top of it.
            w.restRotation = toCar * v->Rotation();
            w.hub = local(v);
            // A wheel mesh is (width, diameter, diameter) about its own x axle.
            w.radius = std::max(mesh->size.y * scale.y, mesh->size.z * scale.z) / 2;
            // A mesh without size would give a wheel of no radius, so it falls back to the
            // default.
            if (w.radius <= 0.01f) w.radius = kDefaultWheelRadius;
        }
    } else {
        // No usable set of wheel objects: the positions come from the collider bounds, which are
        // in the object's frame. These wheels have no visual, and EndStep skips posing them.
        const Vec3 lo = chassis_.boundsMin, hi = chassis_.boundsMax;
        const float midX = (lo.x + hi.x) / 2;
        const float halfTrack = std::max((hi.x - lo.x) / 2 - kDefaultWheelInset, 0.3f);
        const float frontZ = hi.z - kDefaultAxleInset, rearZ = lo.z + kDefaultAxleInset;
        // Puts the bottom of the tyre, hubY minus the radius, exactly the default ground clearance
        // below the lowest collider.
        const float hubY = lo.y - kDefaultGroundClearance + kDefaultWheelRadius;
        const Vec3 hubs[4] = {{midX - halfTrack, hubY, frontZ},
                              {midX + halfTrack, hubY, frontZ},
                              {midX - halfTrack, hubY, rearZ},
                              {midX + halfTrack, hubY, rearZ}};
        for (size_t i = 0; i < 4; ++i) {
            wheels_[i].hub = hubs[i];
            wheels_[i].radius = kDefaultWheelRadius;
        }
    }

    float lowestTyre = 1e9f;
    for (size_t i = 0; i < 4; ++i) {
        Wheel& w = wheels_[i];
        w.front = i < 2;
        w.left = i % 2 == 0;
        // The top of travel stays fixed to the body, so a new suspension target changes the ride height.
        const WheelSetup& setup = car_->wheels[i];
        // With the hub at 0.3 and a drop of 0.1 the top lies at 0.4. If the drop later becomes
        // 0.15, the wheel rests at 0.25 in the car's frame and the body rides 0.05 higher.
        w.topOfTravel = w.hub + Vec3::Up() * RestDrop(setup);
        lowestTyre = std::min(lowestTyre, w.hub.y - w.radius);
    }
    // Mean front z less mean rear z: hubs at 1.3 and -1.2 give 2.5. The floor of 0.5 matters
    // because BeforeSubstep divides by this.
    wheelbase_ =
        std::max((wheels_[0].hub.z + wheels_[1].hub.z - wheels_[2].hub.z - wheels_[3].hub.z) / 2, 0.5f);
    if (chassis_.boundsMin.y < lowestTyre + kMinChassisClearance)
        log.Write("car " + object.Name() +
                  ": its colliders reach below its tyres, so the body drags on the ground");
}

// Called every frame as well as at construction, so a changed spring, damper or suspension target
// takes hold in the next frame.
void BulletVehicle::ApplyTuning() {
    if (!car_) return;
    const CarController& car = *car_;
    const float mass = chassis_.mass;
    const float weight = mass * kGravity;
    const btTransform toBody = chassis_.centerOfMass.inverse();
    for (int i = 0; i < 4; ++i) {
        const WheelSetup& setup = car.wheels[size_t(i)];
        const Wheel& w = wheels_[size_t(i)];
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        // The floor keeps the division by the spring below finite when a car leaves its spring at
        // zero.
        const float spring = std::max(setup.springForce, 1000.0f);
        const float damper = std::max(setup.springDamper, 0.0f);
        // Bullet's spring pushes from full extension; preloading it by the wheel's share of the weight
        // puts the wheel at its target at rest.
        const float restLength = RestDrop(setup) + weight / 4 / spring;
        // An example of the rest length: a weight of 12000 N on springs of 30000 N/m preloads each
        // by 0.1 m. With a drop of 0.1 the rest length is 0.2, and the standing car presses it
        // back to 0.1, which is the drop.
        info.m_chassisConnectionPointCS = toBody(ToBt(w.topOfTravel));
        info.m_suspensionRestLength1 = restLength;
        // Travel as long as the rest length lets the wheel rise to length zero, the top of its
        // travel. The field is in centimetres.
        info.m_maxSuspensionTravelCm = restLength * 100;
        info.m_wheelsRadius = w.radius;
        // Bullet scales these by the chassis mass; the car's values are per wheel.
        info.m_suspensionStiffness = spring / mass;
        info.m_wheelsDampingCompression = damper / mass;
        info.m_wheelsDampingRelaxation = damper / mass;
        info.m_maxSuspensionForce = weight * kMaxSuspensionLoad;
        info.m_rollInfluence = kRollInfluence;
        info.m_frictionSlip = kTyreGrip;
    }
}

void BulletVehicle::SetDriving(bool driving) {
    // Adding the action twice would run the vehicle twice per substep, so only a change gets
    // through.
    if (driving == driving_) return;
    driving_ = driving;
    // A frozen (kinematic) chassis has no mass for the wheels to push: the vehicle rests meanwhile.
    if (driving)
        world_.addAction(vehicle_.get());
    else
        world_.removeAction(vehicle_.get());
}

void BulletVehicle::BeginStep(bool automaticGear) {
    ApplyTuning();
    // The chassis entry must be up to date by now: SyncBody settles its inWorld and kinematic
    // flags before it calls here. Shift requests are taken once a frame, even while the car is
    // frozen, and not once per substep.
    SetDriving(chassis_.inWorld && !chassis_.kinematic);
    if (CarController* car = car_.Get()) model_.TakeShiftRequests(*car, automaticGear);
}

void BulletVehicle::BeforeSubstep(float dt, bool automaticGear) {
    CarController* car = car_.Get();
    if (!driving_ || !car) return;
    btRigidBody& body = *chassis_.Body();
    // The centre-of-mass frame has no rotation of its own, so the body's axes are also the car's.
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const btVector3 right = basis.getColumn(0), up = basis.getColumn(1), forward = basis.getColumn(2);
    const btVector3 velocity = body.getLinearVelocity();
    const float forwardSpeed = velocity.dot(forward), sideSpeed = velocity.dot(right);
    // Near standstill the angle would jump about with tiny speeds, so it reads 0 up to 1 m/s. At
    // 10 m/s forward and 1 m/s sideways it is about 0.1 rad, and the same in reverse.
    const float slip = std::fabs(forwardSpeed) > 1 ? std::atan2(sideSpeed, std::fabs(forwardSpeed)) : 0;

    const DriveRequest request = model_.Step(*car, {forwardSpeed, slip, dt, automaticGear});

    // Rows go by the drivetrain value and columns by wheel; each row adds up to 1. The rows are
    // front drive, rear drive, an even split, and 30 to 70 in favour of the rear.
    static constexpr float kShares[4][4] = {
        {0.5f, 0.5f, 0, 0}, {0, 0, 0.5f, 0.5f}, {0.25f, 0.25f, 0.25f, 0.25f}, {0.15f, 0.15f, 0.35f, 0.35f}};
    const float* share = kShares[std::clamp(int(car->drivetrain), 0, 3)];
    int onGround = 0;
    for (int i = 0; i < 4; ++i) {
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        const bool rear = i >= 2;
        // The contact and load are those of the previous substep, as the rays are cast inside the
        // world's step. A wheel in the air has no grip, so traction control and ABS bring its
        // force down to zero.
        const float grip = info.m_raycastInfo.m_isInContact ? info.m_wheelsSuspensionForce * kTyreGrip : 0;
        if (info.m_raycastInfo.m_isInContact) ++onGround;

        float drive = request.driveForce * share[i];
        if (car->tcs) drive = Clamp(drive, -kAssistGripShare * grip, kAssistGripShare * grip);
        float brake = 0;
        // Each axle's share is halved between its two wheels: with a front share of 0.6, a force
        // of 10000 N gives 3000 N per front wheel and 2000 N per rear one.
        if (request.braking)
            brake = request.brakeForce * (rear ? 1 - kFrontBrakeShare : kFrontBrakeShare) / 2;
        if (car->abs) brake = std::min(brake, kAssistGripShare * grip);
        const bool handbraked = request.handbrake && rear;
        // Comes after the ABS limit, so that the handbrake can still lock the rear wheels.
        if (handbraked) brake = std::max(brake, kHandbrakeForce);
        const float resistance = request.resistanceForce / 4;

        // Bullet takes either a drive force or a brake impulse per wheel.
        if (brake > 0 || drive == 0) {
            vehicle_->applyEngineForce(0, i);
            // The brake is an impulse for this one substep, so the force is multiplied by dt: 2400
            // N over 1/120 s is 20 Ns. A coasting wheel, with neither drive nor brake, takes this
            // branch too and is slowed by the resistance.
            vehicle_->setBrake((brake + resistance) * dt, i);
        } else {
            vehicle_->applyEngineForce(drive, i);
            vehicle_->setBrake(0, i);
        }
        // Set in every substep, so the rear tyres have their full grip again as soon as the
        // handbrake is released.
        info.m_frictionSlip = handbraked ? kTyreGrip * kHandbrakeRearGrip : kTyreGrip;
        vehicle_->setSteeringValue(rear ? 0 : request.steerAngle, i);
    }

    if (forwardSpeed > kAssistMinSpeed && onGround >= 3) {
        if (car->esp) {
            // Take away yaw beyond what the steering asks for.
            const float yaw = body.getAngularVelocity().dot(up);
            // The yaw rate of a car that follows its front wheels: at 20 m/s with 0.05 rad of
            // steering and a wheelbase of 2.5 m, about 0.4 rad/s.
            const float expected = forwardSpeed * std::tan(request.steerAngle) / wheelbase_;
            const float excess = yaw - expected;
            if (std::fabs(excess) > kEspYawMargin) {
                // Only the part beyond the margin is corrected: with a margin of 0.1, an excess of
                // 0.5 leaves 0.4. The factor stops at 1, so one substep cannot push the yaw past
                // the margin.
                const float change =
                    -(excess - std::copysign(kEspYawMargin, excess)) * std::min(1.0f, kEspRate * dt);
                // Dividing by the inverse inertia about the up axis turns the wanted change of yaw
                // rate into the impulse that produces it.
                const float inverseInertia = up.dot(body.getInvInertiaTensorWorld() * up);
                if (inverseInertia > 0) body.applyTorqueImpulse(up * (change / inverseInertia));
            }
        }
        if (car->steeringHelper) {
            // The share of side speed taken away is capped at 1, so the help can stop a slide but
            // not reverse it.
            const float taken = std::min(1.0f, car->steeringHelperStrength * kSteeringHelperRate * dt);
            body.applyCentralImpulse(right * (-sideSpeed * taken * chassis_.mass));
        }
    }

    const float speed = velocity.length();
    // Velocity times speed makes the drag grow with the square of the speed while pointing against
    // the motion.
    body.applyCentralImpulse(-velocity * (speed * kCarAirDrag * dt));
    body.applyCentralImpulse(-up * (forwardSpeed * forwardSpeed * kCarDownforce * dt));
}

void BulletVehicle::EndStep() {
    CarController* car = car_.Get();
    SceneObject* object = chassis_.object.Get();
    if (!car || !object) return;

    if (driving_) {
        const btRigidBody& body = *chassis_.Body();
        const btVector3 forward = body.getWorldTransform().getBasis().getColumn(2);
        // Metres per second to km/h: 10 becomes 36. Reversing gives a negative speed.
        car->speed = body.getLinearVelocity().dot(forward) * 3.6f;
        car->engineRPM = model_.Rpm();
        car->currentGear = model_.Gear();
        float slip = 0;
        for (int i = 0; i < 4; ++i) {
            const btWheelInfo& info = vehicle_->getWheelInfo(i);
            // Bullet's skid value is 1 while a tyre holds and drops as it slides, so the car's
            // slip is that of its worst wheel on the ground.
            if (info.m_raycastInfo.m_isInContact) slip = std::max(slip, 1 - info.m_skidInfo);
        }
        car->tyreSlip = Clamp01(slip);
        for (int i = 0; i < 4; ++i) {
            const btWheelInfo::RaycastInfo& ray = vehicle_->getWheelInfo(i).m_raycastInfo;
            auto& contact = car->wheelContacts[size_t(i)];
            // The point and normal describe the ground only while grounded is set.
            contact.grounded = ray.m_isInContact;
            contact.point = FromBt(ray.m_contactPointWS);
            contact.normal = FromBt(ray.m_contactNormalWS);
            contact.slip = ray.m_isInContact ? Clamp01(1 - vehicle_->getWheelInfo(i).m_skidInfo) : 0;
        }
    } else {
        // A frozen car reads as standing on no wheels, with its engine idling or off; currentGear
        // keeps its last value.
        car->speed = 0;
        car->tyreSlip = 0;
        car->wheelContacts = {};
        car->engineRPM = car->engineRunning ? CarController::kIdleEngineRPM : 0;
    }

    // WriteBack has moved the object to its new pose before this call, so the wheels are laid out
    // from where the car is now.
    const Vec3 origin = object->Position();
    const Quat rotation = object->Rotation();
    for (int i = 0; i < 4; ++i) {
        Wheel& w = wheels_[size_t(i)];
        SceneObject* visual = w.visual.Get();
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        // Whole turns are dropped, as an angle that grew for a long drive would lose its precision
        // in a float.
        info.m_rotation = std::fmod(info.m_rotation, 2 * kPi);
        if (!visual) continue;
        const float camber = car->wheels[size_t(i)].camber;
        const Quat steer = Quat::AngleAxis(info.m_steering * kRadToDeg, Vec3::Up());
        const Quat lean = Quat::AngleAxis(w.left ? camber : -camber, Vec3::Forward());
        const Quat spin = Quat::AngleAxis(info.m_rotation * kRadToDeg, Vec3::Right());
        const Vec3 hub = w.topOfTravel - Vec3::Up() * info.m_raycastInfo.m_suspensionLength;
        visual->SetPosition(origin + rotation * hub);
        // Read from the right: the rest rotation, then the spin about the axle, then camber, then
        // steering. Any other order would make the axle wobble as the wheel turns.
        visual->SetRotation(rotation * (steer * lean * spin * w.restRotation));
    }
}

void BulletVehicle::Teleported() {
    // This leaves the wheels at Bullet's rest length, which includes the preload for the car's
    // weight and would show them too low, so the loop sets the plain rest drop instead.
    vehicle_->resetSuspension();
    // Wheels show at their rest height until the rays have found the ground.
    for (int i = 0; i < 4; ++i) {
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        info.m_deltaRotation = 0;
        if (const CarController* car = car_.Get())
            info.m_raycastInfo.m_suspensionLength = RestDrop(car->wheels[size_t(i)]);
    }
    model_.Reset();
}

int BulletVehicle::WheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return n;
}

}  // namespace kerbside
