#include "platform/desktop/chase_framing.h"

#include <cmath>

#include "platform/engine/physics_world.h"

namespace kerbside {

namespace {

constexpr float kYawRate = 4;        // per second: how closely the boom follows the heading
constexpr float kTurnSmoothing = 5;  // per second, of the measured turn
constexpr float kTurnLead = 0.45f;   // seconds of turning the boom swings ahead by, past its own lag
constexpr float kMostTurnLead = 25;  // degrees
constexpr float kLeadSpeed = 5;      // m/s forward at which the turn's lead is whole
constexpr float kAimLead = 0.25f;    // seconds of travel the camera aims ahead by
constexpr float kMostAimLead = 4;    // metres
constexpr float kLengthRate = 1.5f, kPitchRate = 4, kViewRate = 2;  // per second
constexpr float kMostTurnRate = 180;  // degrees per second a car can turn on its wheels
constexpr float kUpright = 0.5f;      // the car's up at least this high: on its wheels
constexpr float kJumpMetres = 5;      // moved further than it drove since the last frame
constexpr float kJumpDegrees = 45;    // turned in one frame
constexpr float kClearShare = 0.8f;   // of the wanted length: a boom as free as this is clear
// Tried in turn when the line behind the car is blocked, before the pull-in takes what is left.
constexpr float kRisingPitches[] = {35, 55, ChaseFraming::kHighestPitch};

float Ease(float rate, float dt) {
    return 1 - std::exp(-rate * dt);
}

float AngleTo(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

float HeadingOf(Vec3 flat) {
    return std::atan2(flat.x, flat.z) / kDegToRad;
}

float TurnedDegrees(Quat a, Quat b) {
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2 * std::acos(std::min(dot, 1.0f)) / kDegToRad;
}

// From the pivot out to the camera, which looks back along it.
Vec3 Boom(float yaw, float pitch) {
    const float y = yaw * kDegToRad, p = pitch * kDegToRad;
    return {-std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p)};
}

// How long the boom can be, at most `length`, and keep the camera the wall gap short of a still solid.
float FreeLength(const PhysicsWorld* solids, Vec3 pivot, Vec3 boom, float length) {
    if (!solids || length <= 0) return length;
    const float reach = length + ChaseFraming::kWallGap;
    const std::optional<float> hit = solids->FirstStaticHit(pivot, pivot + boom * reach);
    return hit ? std::max(*hit * reach - ChaseFraming::kWallGap, 0.0f) : length;
}

}  // namespace

ChaseShot ChaseFraming::Next(const ChaseTarget& car, const std::optional<ChaseShot>& previous, float lookYaw,
                             float realDelta, float baseFieldOfView, const PhysicsWorld* solids) {
    const float dt = std::max(realDelta, 0.0f);
    const Vec3 pivot = car.position + Vec3::Up() * kPivotHeight;
    Vec3 forward = car.rotation * Vec3::Forward();
    forward.y = 0;
    // On its side, its roof or its nose the car's forward says nothing of the way it goes.
    const bool onWheels = (car.rotation * Vec3::Up()).y >= kUpright && forward.Length() > 1e-3f;
    const float share = Clamp01(car.velocity.Length() / kFastSpeed);
    const float wantedLength = kRestLength + (kFastLength - kRestLength) * share;
    const float wantedView = baseFieldOfView + kWidening * share;

    bool snap = !previous;
    if (previous) {
        const float drove = previous->car.velocity.Length() * dt * 2;
        snap = (car.position - previous->car.position).Length() > kJumpMetres + drove ||
               TurnedDegrees(previous->car.rotation, car.rotation) > kJumpDegrees;
    }

    ChaseShot shot;
    shot.car = car;
    shot.snapped = snap;
    if (onWheels || (!previous && forward.Length() > 1e-3f))
        shot.heading = HeadingOf(forward);
    else if (previous)
        shot.heading = previous->heading;

    if (snap) {
        shot.yaw = shot.heading;
        shot.length = wantedLength;
        shot.fieldOfView = wantedView;
    } else {
        const float measured = onWheels && dt > 0 ? Clamp(AngleTo(previous->heading, shot.heading) / dt,
                                                          -kMostTurnRate, kMostTurnRate)
                                                  : 0;
        shot.turnRate = previous->turnRate + (measured - previous->turnRate) * Ease(kTurnSmoothing, dt);
        // Ahead into the turn while driving forwards; reversing, the boom stays behind the nose.
        const float forwardSpeed = Vec3::Dot(car.velocity, forward.Normalized());
        const float lead = Clamp(shot.turnRate * kTurnLead, -kMostTurnLead, kMostTurnLead) *
                           Clamp01(forwardSpeed / kLeadSpeed);
        shot.yaw = std::remainder(
            previous->yaw + AngleTo(previous->yaw, shot.heading + lead) * Ease(kYawRate, dt), 360.0f);
        shot.length = previous->length + (wantedLength - previous->length) * Ease(kLengthRate, dt);
        shot.fieldOfView = previous->fieldOfView + (wantedView - previous->fieldOfView) * Ease(kViewRate, dt);
        shot.pitch = previous->pitch;
    }
    const float yaw = shot.yaw + lookYaw;

    // The lowest boom that reaches clear at the wanted length; when none does, the one that
    // reaches furthest.
    float pitch = kPitch;
    float bestFree = FreeLength(solids, pivot, Boom(yaw, kPitch), wantedLength);
    if (bestFree < kClearShare * wantedLength)
        for (float rising : kRisingPitches) {
            const float free = FreeLength(solids, pivot, Boom(yaw, rising), wantedLength);
            if (free > bestFree) bestFree = free, pitch = rising;
            if (free >= kClearShare * wantedLength) break;
        }
    shot.pitch = snap ? pitch : shot.pitch + (pitch - shot.pitch) * Ease(kPitchRate, dt);

    // In at once along the line to the car; out again by the easing above, from there.
    const Vec3 boom = Boom(yaw, shot.pitch);
    shot.length = FreeLength(solids, pivot, boom, shot.length);
    shot.position = pivot + boom * shot.length;

    // Aimed ahead along the travel, but never back towards the camera.
    const Vec3 looking = Vec3{-boom.x, 0, -boom.z}.Normalized();
    Vec3 travel{car.velocity.x, 0, car.velocity.z};
    travel -= looking * std::min(Vec3::Dot(travel, looking), 0.0f);
    Vec3 lead = travel * kAimLead;
    if (lead.Length() > kMostAimLead) lead = lead.Normalized() * kMostAimLead;
    Vec3 view = pivot + lead - shot.position;
    if (view.Length() < 0.1f) view = looking;
    shot.rotation = Quat::LookRotation(view.Normalized());
    return shot;
}

}  // namespace kerbside
