#pragma once

#include <array>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/reflect.h"
#include "platform/engine/skid_marks.h"
#include "platform/vehicle/car_controller.h"

namespace kerbside {

// What the player car's wheels throw up and leave behind: dust off the road, spray in the rain,
// tyre smoke and skid marks where they slide on the road. Reads the car's live state and feeds the
// ParticleSystem and SkidMarks on its object; in a driver whose car never moves it throws nothing.
class WheelEffects : public Behaviour {
    KERBSIDE_TYPE(WheelEffects)
public:
    // One wheel's frame, as the car reports it.
    struct Situation {
        bool grounded = false;
        bool rear = false;
        bool offroad = false;  // on a terrain rather than a road
        bool raining = false;
        float speed = 0;  // m/s along the car, negative in reverse
        float slip = 0;   // 0 gripping .. 1 sliding
        float brake = 0;  // the driver's pedal, 0..1
        bool handbrake = false;
    };
    // Puffs per second of each kind, and how dark a skid mark is (0: none).
    struct Output {
        float dust = 0, spray = 0, smoke = 0, skid = 0;
    };
    static Output For(const Situation& wheel);

    // Puffs a second at full strength, per wheel; the graphics level scales them and the bound.
    float dustRate = 22, sprayRate = 22, smokeRate = 18;
    // The particle system's bound at full strength: it sets the system's maxParticles each frame.
    int particleBudget = 220;
    float tyreWidth = 0.22f;

protected:
    void Start() override;
    void Update() override;

private:
    Situation SituationOf(int wheel, const CarController::WheelContact& contact, bool raining) const;
    void Throw(const CarController::WheelContact& contact, const Output& out, int wheel, float dt);
    bool Raining() const;
    float QualityShare() const;

    Ref<CarController> car_;
    Ref<ParticleSystem> particles_;
    Ref<SkidMarks> skids_;
    // Puffs owed per wheel and kind, so a low rate still throws one now and then.
    std::array<std::array<float, 3>, 4> owed_{};
    bool offroad = false, raining = false;  // what the last frame saw, for the inspector
};

}  // namespace kerbside
