/*
 * Turns what each wheel of the car does in a frame into puffs and skid marks. Update builds a
 * Situation for each wheel, For maps it to strengths without touching the engine, and Throw turns
 * the strengths into particles, while the skid goes straight to SkidMarks. Fractions of a puff
 * carry over between frames in owed_, so rates hold at any frame rate up to the cap in Throw.
 */
#include "world/wheel_effects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/render_components.h"

namespace kerbside {

namespace {

// Above this speed (m/s) the wheels throw dust, and fully from kFullDust on.
constexpr float kDustFrom = 1.5f, kFullDust = 14;
// Spray starts later than dust: a rear wheel at 12.5 m/s, halfway from 5 to 20, throws half.
constexpr float kSprayFrom = 5, kFullSpray = 20;
// A slide: tyres slipping beyond this, a hard pedal at speed, or the handbrake on the rear wheels.
constexpr float kSlideSlip = 0.3f, kHardBrake = 0.7f, kHardBrakeSpeed = 8, kHandbrakeSpeed = 4;
// A wheel touches a terrain when its contact lies this near the terrain's surface (not a ramp on it).
constexpr float kOnTerrain = 0.35f;

// Linear from 0 at from to 1 at full, clamped outside; the two must differ. Ramp(0.5, 0.3, 0.8) is
// 0.4.
float Ramp(float v, float from, float full) {
    return Clamp01((v - from) / (full - from));
}

}  // namespace

KERBSIDE_REFLECT(WheelEffects, Behaviour) {
    KERBSIDE_FIELDS(dustRate, sprayRate, smokeRate, particleBudget, tyreWidth);
    KERBSIDE_READONLY(offroad, raining);
}

WheelEffects::Output WheelEffects::For(const Situation& w) {
    Output out;
    // A wheel in the air gets all zeros, which also breaks its skid mark and clears its owed
    // puffs.
    if (!w.grounded) return out;
    // Reversing throws dust and spray too, but the hard-brake test below reads the signed speed
    // and so counts only forwards.
    const float speed = std::fabs(w.speed);
    const float axle = w.rear ? 1.0f : 0.5f;
    // The strongest cause wins, they don't add up: slip 0.5 gives 0.4, and with a hard pedal at
    // speed the slide is 0.6.
    const float slide = std::max({Ramp(w.slip, kSlideSlip, 0.8f),
                                  w.speed > kHardBrakeSpeed && w.brake >= kHardBrake ? 0.6f : 0.0f,
                                  w.rear && w.handbrake && speed > kHandbrakeSpeed ? 1.0f : 0.0f});
    if (w.raining) {
        // Wet ground throws no dust and hardly smokes: the water comes up instead.
        out.spray = axle * Ramp(speed, kSprayFrom, kFullSpray);
    } else if (w.offroad) {
        // A slide adds to the rolling dust: a rear wheel at 10 m/s has 0.68, and a slide of 0.4
        // takes it to the cap of 1.
        out.dust = std::min(1.0f, axle * Ramp(speed, kDustFrom, kFullDust) + slide);
    }
    // The mark starts at 0.4, so a slight slide still shows. A slide of 0.6 gives skid 0.76 wet or
    // dry, but smoke 0.18 in rain instead of 0.6.
    if (!w.offroad && slide > 0) {
        out.smoke = w.raining ? 0.3f * slide : slide;
        out.skid = 0.4f + 0.6f * slide;
    }
    return out;
}

void WheelEffects::Start() {
    car_ = Owner().GetComponent<CarController>();
    particles_ = Owner().GetComponent<ParticleSystem>();
    skids_ = Owner().GetComponent<SkidMarks>();
}

// Without a quality service the effects run at full strength.
float WheelEffects::QualityShare() const {
    const auto* quality = GetEngine().Services().Get<GraphicsQuality>();
    return quality ? Clamp01(quality->Current().wheelEffects) : 1.0f;
}

bool WheelEffects::Raining() const {
    for (const Precipitation* p : GetEngine().ActivePrecipitation())
        if (p->enabled && p->kind == Precipitation::Kind::Rain && p->density > 0) return true;
    return false;
}

WheelEffects::Situation WheelEffects::SituationOf(int wheel, const CarController::WheelContact& contact,
                                                  bool wet) const {
    const CarController& car = *car_;
    Situation s;
    s.grounded = contact.grounded;
    s.rear = wheel >= CarController::kRearLeft;
    float ground = 0;
    // ground is read only once a height was found. A contact on a ramp 1 m above the terrain fails
    // the height test and counts as road.
    s.offroad = contact.grounded && GetEngine().GroundHeightAt(contact.point, ground) &&
                std::fabs(ground - contact.point.y) < kOnTerrain;
    s.raining = wet;
    // The car reports km/h: 36 becomes 10 m/s.
    s.speed = car.speed / 3.6f;
    s.slip = contact.slip;
    // Pedal and handbrake count only while the player has control; slip counts regardless.
    s.brake = car.canControl ? car.input.brake : 0;
    s.handbrake = car.canControl && car.input.handbrake;
    return s;
}

void WheelEffects::Update() {
    CarController* car = car_.Get();
    if (!car) return;
    const float dt = float(GetEngine().Time().deltaTime);
    const float share = QualityShare();
    if (ParticleSystem* p = particles_.Get()) {
        p->maxParticles = int(std::lround(float(particleBudget) * share));
        p->emitScale = share;
    }
    raining = Raining();
    // Cleared first, then set if at least one wheel is on terrain.
    offroad = false;
    for (int i = 0; i < 4; ++i) {
        const CarController::WheelContact& contact = car->wheelContacts[size_t(i)];
        const Situation s = SituationOf(i, contact, raining);
        offroad = offroad || s.offroad;
        const Output out = For(s);
        if (SkidMarks* skids = skids_.Get()) {
            if (out.skid > 0)
                skids->AddPoint(i, contact.point, contact.normal, tyreWidth, out.skid);
            else
                skids->Break(i);
        }
        // Quality scales the time, and so the puffs: at share 0 Throw returns at once.
        Throw(contact, out, i, dt * share);
    }
}

void WheelEffects::Throw(const CarController::WheelContact& contact, const Output& out, int wheel, float dt) {
    ParticleSystem* system = particles_.Get();
    // A frame without time throws nothing and keeps what is owed; a NaN time stops here too.
    if (!system || !(dt > 0)) return;
    Random& r = system->Scatter();
    const SceneObject& body = Owner();
    const Vec3 forward = body.Forward(), right = body.Rotation() * Vec3::Right();
    const Vec3 carVelocity = forward * (car_->speed / 3.6f);
    const Vec3 at = contact.point + contact.normal * 0.15f;
    auto scatter = [&](float across, float upFrom, float upTo) {
        return right * r.Range(-across, across) + Vec3::Up() * r.Range(upFrom, upTo) +
               forward * r.Range(-across, across);
    };
    const Color smokeColor = car_->tyreSmokeColor;
    // The order dust, spray, smoke is also the order of kind below and of the columns in owed_.
    const float rates[3] = {out.dust * dustRate, out.spray * sprayRate, out.smoke * smokeRate};
    for (int kind = 0; kind < 3; ++kind) {
        float& owed = owed_[size_t(wheel)][size_t(kind)];
        // At rate 22 and 60 frames a second each frame adds about 0.37, so a puff leaves on the
        // third. The cap of 4 bounds the burst after a long frame, and a kind that stops loses its
        // fraction.
        owed = rates[kind] > 0 ? std::min(owed + rates[kind] * dt, 4.0f) : 0;
        for (; owed >= 1; owed -= 1) {
            const Vec3 from = at + right * r.Range(-0.15f, 0.15f);
            if (kind == 0)
                system->Emit(from, carVelocity * 0.3f + scatter(1.2f, 0.8f, 2.2f),
                             {0.78f, 0.68f, 0.52f, 0.6f}, 0.7f, 2.4f, r.Range(1.5f, 2.2f));
            else if (kind == 1)
                system->Emit(from, carVelocity * 0.5f + scatter(1.4f, 1.0f, 2.0f), {0.9f, 0.92f, 0.95f, 0.4f},
                             0.4f, 2.2f, r.Range(0.6f, 0.9f));
            else
                system->Emit(from, carVelocity * 0.2f + scatter(0.6f, 0.4f, 1.1f),
                             {0.92f * smokeColor.r, 0.92f * smokeColor.g, 0.92f * smokeColor.b, 0.5f}, 0.4f,
                             1.5f, r.Range(1.6f, 2.4f));
        }
    }
}

}  // namespace kerbside
