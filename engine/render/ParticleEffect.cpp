/*
 * Runs a particle simulation in a packed pool: the live particles fill the front, and alive_ marks
 * where they end. Update ages, moves and removes them first, then turns the rate into whole
 * particles for Emit, which fills the slots after the live ones through Spawn. Particles made by
 * the stream therefore start their first frame at age zero. Position, velocity, colour and size
 * are fixed in world terms at birth, so later changes to the settings reach only new particles,
 * except gravity, which is read every frame.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <cmath>

namespace engine {

const TypeInfo& ParticleEffect::typeInfo =
    Reflect<ParticleEffect>("ParticleEffect")
        .Base<Component>()
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("rate", &ParticleEffect::rate)
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("randomBetweenTwoColors", &ParticleEffect::randomBetweenTwoColors)
        .Field("secondStartColor", &ParticleEffect::secondStartColor)
        .Field("useObjectScale", &ParticleEffect::useObjectScale)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("minStartSpeed", &ParticleEffect::minStartSpeed)
        .Field("maxStartSpeed", &ParticleEffect::maxStartSpeed)
        .Field("spread", &ParticleEffect::spread)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("gravity", &ParticleEffect::gravity)
        .Operation("Emit", &ParticleEffect::Emit)
        .Operation("Play", &ParticleEffect::Play)
        .Operation("Stop", &ParticleEffect::Stop)
        .Operation("Clear", &ParticleEffect::Clear);

void ParticleEffect::Awake() {
    EnsurePool();
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    playing_ = true;
    // Starts with no debt, so a fraction left from before a Stop can't bring the first particle
    // early.
    owed_ = 0.0f;
}

void ParticleEffect::Stop() { playing_ = false; }

// The slots keep their old contents; only the count drops, and Spawn overwrites every member
// before a slot is live again.
void ParticleEffect::Clear() { alive_ = 0; }

void ParticleEffect::SetStartColor(const Color& color) {
    startColor = color;
    randomBetweenTwoColors = false;
}

void ParticleEffect::SetStartColors(const Color& first, const Color& second) {
    startColor = first;
    secondStartColor = second;
    randomBetweenTwoColors = true;
}

void ParticleEffect::EnsurePool() {
    const auto capacity = static_cast<std::size_t>(std::clamp(maxParticles, 0, kMostParticles));
    // maxParticles may change at any time, so this is checked before each use of the pool.
    // Resizing can move the storage, which ends the life of any span from Particles().
    if (pool_.size() == capacity) return;
    pool_.resize(capacity);
    // A smaller pool loses the particles at its end, so the live count has to follow it down.
    alive_ = std::min(alive_, capacity);
}

void ParticleEffect::Emit(int count) {
    if (count <= 0 || GetTransform() == nullptr) return;
    EnsurePool();
    const std::size_t room = pool_.size() - alive_;
    // With 200 slots and 190 alive, Emit(25) makes 10 and forgets the other 15.
    const std::size_t made = std::min(static_cast<std::size_t>(count), room);
    for (std::size_t i = 0; i < made; ++i) Spawn(pool_[alive_++]);
}

void ParticleEffect::Spawn(Particle& particle) const {
    const Transform* transform = GetTransform();
    // A direction uniform over the cap of the sphere within `spread` of up.
    const float cone = std::clamp(std::isfinite(spread) ? spread : 0.0f, 0.0f, 180.0f) * 3.14159265f / 180.0f;
    // Equal steps of the cosine cover equal areas of a sphere, so it is the cosine, not the angle,
    // that is drawn evenly. A spread of 30 degrees gives cosines from about 0.866 to 1; 180 gives
    // -1 to 1.
    const float cosTheta = 1.0f - Random::Value() * (1.0f - std::cos(cone));
    // Rounding could push the difference just below zero, and the root would then be NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float azimuth = Random::Value() * 2.0f * 3.14159265f;
    const Vector3 local(sinTheta * std::cos(azimuth), cosTheta, sinTheta * std::sin(azimuth));
    const float speed =
        Random::Range(std::min(minStartSpeed, maxStartSpeed), std::max(minStartSpeed, maxStartSpeed));
    // The scale is taken at birth for speed and size; its sign is dropped so a mirrored object
    // doesn't throw backwards.
    const float scale = useObjectScale ? std::abs(transform->LossyScale().x) : 1.0f;
    particle.position = transform->Position();
    particle.velocity = transform->Rotation() * local * (speed * scale);
    particle.color = randomBetweenTwoColors && Random::Value() < 0.5f ? secondStartColor : startColor;
    particle.size = std::max(startSize, 0.0f) * scale;
    particle.age = 0.0f;
    particle.lifetime = lifetime;
}

void ParticleEffect::Update() {
    EnsurePool();
    const float dt = Time::DeltaTime();
    const Vector3 pull = gravity * (dt * GravityScale());
    // Age and move; the dead swap places with the last alive, so the live ones stay packed.
    for (std::size_t i = 0; i < alive_;) {
        Particle& p = pool_[i];
        p.age += dt;
        // Written as a negation so that a NaN age or lifetime also ends the particle.
        if (!(p.age < p.lifetime)) {
            // i stays put, because the particle moved into this slot has not been aged yet this
            // frame.
            p = pool_[--alive_];
            continue;
        }
        // Velocity changes before position, so this frame's gravity already affects this frame's
        // step.
        p.velocity += pull;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_ || !(rate > 0.0f)) return;
    // Whole particles per frame; the fraction is owed to the next one. A long frame emits at most
    // a poolful rather than piling up a debt.
    owed_ = std::min(owed_ + rate * dt, static_cast<float>(pool_.size()) + 1.0f);
    // At rate 20 and 0.016 s a frame the debt grows by 0.32: the fourth frame reaches 1.28, emits
    // one and keeps 0.28. The whole part is paid even if the pool is full.
    const float whole = std::floor(owed_);
    owed_ -= whole;
    Emit(static_cast<int>(whole));
}

float ParticleEffect::GravityScale() const {
    return useObjectScale ? std::abs(GetTransform()->LossyScale().x) : 1.0f;
}

Color ParticleEffect::ColorOf(const Particle& particle) {
    Color color = particle.color;
    // A lifetime of zero or less counts as fully faded, which avoids the division. At age 0.5 of 2
    // seconds, 0.75 is left, so an alpha of 0.8 becomes 0.6.
    const float left = particle.lifetime > 0.0f ? 1.0f - particle.age / particle.lifetime : 0.0f;
    color.a *= std::clamp(left, 0.0f, 1.0f);
    return color;
}

std::shared_ptr<const Mesh> ParticleEffect::SharedMesh() {
    // Small on screen: a handful of faces reads as round.
    static const auto sphere = std::make_shared<const Mesh>(Mesh::Sphere(0.5f, 8, 5));
    return sphere;
}

}  // namespace engine
