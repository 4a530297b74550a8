/*
 * Keeps a bounded list of puffs, which Emit fills and LateUpdate ages and moves by the frame's
 * game time. Enabling and disabling keep a list shared by all systems up to date, which Live hands
 * out.
 */
#include "platform/engine/particle_system.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace kerbside {

namespace {
// Holds bare pointers, so a system must leave through OnDisable before it is destroyed.
std::vector<ParticleSystem*>& LiveList() {
    static std::vector<ParticleSystem*> live;
    return live;
}
}  // namespace

KERBSIDE_REFLECT(ParticleSystem, Behaviour) {
    KERBSIDE_FIELDS(maxParticles, drag, gravity, emitScale);
    t.Property("count", &ParticleSystem::Count);
    KERBSIDE_OPS(Clear);
}

void ParticleSystem::Emit(Vec3 position, Vec3 velocity, Color color, float size, float growth,
                          float lifetime) {
    // A bound of zero would make the modulo below divide by zero; the negated test also turns away
    // a NaN lifetime.
    if (maxParticles <= 0 || !(lifetime > 0)) return;
    const Particle p{position, velocity, color, size, growth, 0, lifetime};
    const size_t bound = size_t(maxParticles);
    if (particles_.size() < bound) {
        particles_.push_back(p);
        return;
    }
    // Full (or the bound was lowered): the oldest places go round, which are mostly the oldest puffs.
    particles_.resize(bound);
    particles_[replace_++ % bound] = p;
}

void ParticleSystem::Step(float dt) {
    if (!(dt > 0)) return;
    // At drag 1.5 a step of 0.1 s keeps 0.85 of the speed; a step of 1 s would give -0.5, so the
    // floor stops the puff instead of reversing it.
    const float keep = std::max(0.0f, 1 - drag * dt);
    const Vec3 fall{0, -gravity * dt, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + fall) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // A negative bound counts as zero, as the cast would make it huge.
    if (particles_.size() > size_t(std::max(maxParticles, 0)))
        particles_.resize(size_t(std::max(maxParticles, 0)));
}

void ParticleSystem::LateUpdate() {
    Step(float(GetEngine().Time().deltaTime));
}

void ParticleSystem::OnEnable() {
    auto& live = LiveList();
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void ParticleSystem::OnDisable() {
    std::erase(LiveList(), this);
}

const std::vector<ParticleSystem*>& ParticleSystem::Live() {
    return LiveList();
}

}  // namespace kerbside
