#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// Puffs in world space (dust, spray, tyre smoke): each is thrown with a velocity, slowed by the air,
// pulled by gravity (a negative one lifts it), grows and fades until its lifetime is over. Aged in
// game time after the frame's Update, so what emitters threw this frame moves from the next.
// Bounded: when full, a new puff takes the place of an old one.
class ParticleSystem : public Behaviour {
    KERBSIDE_TYPE(ParticleSystem)
public:
    struct Particle {
        Vec3 position, velocity;
        Color color;       // its alpha is the opacity at birth
        float size = 0;    // diameter in metres at birth
        float growth = 0;  // metres of diameter per second
        float age = 0, lifetime = 1;
        float Size() const { return size + growth * age; }
        // 0 at birth .. 1 at death.
        float Life() const { return lifetime > 0 ? age / lifetime : 1; }
    };

    int maxParticles = 256;
    float drag = 1.5f;    // share of the speed the air takes per second
    float gravity = 0;    // m/s^2 down
    float emitScale = 1;  // what emitters multiply their rates by (the graphics level's share)

    void Emit(Vec3 position, Vec3 velocity, Color color, float size, float growth, float lifetime);
    void Step(float dt);
    void Clear() { particles_.clear(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    int Count() const { return int(particles_.size()); }
    // Numbers of its own for an emitter's scatter: the game's seeded numbers stay the game's rules'.
    Random& Scatter() { return random_; }

    // Every enabled system whose object is active, of any engine, for a renderer to draw without a
    // walk of the scene.
    static const std::vector<ParticleSystem*>& Live();

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Particle> particles_;
    size_t replace_ = 0;
    Random random_{0x5eedu};
};

}  // namespace kerbside
