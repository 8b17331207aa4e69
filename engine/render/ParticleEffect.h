#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Mesh.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// A burst or a stream of small unlit spheres thrown from its object: dust, sparks, crumbs. They
// leave within `spread` of the object's up, fall under `gravity` and fade out over their lifetime.
// Simulated on the CPU in Update, in world space (they stay where they were thrown when the object
// moves), in a pool of `maxParticles` made once, so a warm effect allocates nothing per frame.
// Every effect's particles draw together in one instanced batch.
class ParticleEffect : public Component {
public:
    struct Particle {
        Vector3 position{0.0f};  // world, metres
        Vector3 velocity{0.0f};  // metres per second
        Color color;             // at birth; the alpha fades from here
        float size = 0.1f;       // metres across
        float age = 0.0f;        // seconds
        float lifetime = 1.0f;   // seconds
    };
    static constexpr int kMostParticles = 100000;

    int maxParticles = 200;    // the pool (0..kMostParticles); emits while it is full are dropped
    float rate = 20.0f;        // particles per second while playing
    bool playOnAwake = false;  // start playing when the object wakes
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    // With it, each particle starts in startColor or secondStartColor, picked at random.
    bool randomBetweenTwoColors = false;
    Color secondStartColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Sizes, speeds and gravity are in the object's units rather than metres: times its world
    // scale (x). Under a canvas that turns canvas units into screen pixels.
    bool useObjectScale = false;
    float startSize = 0.1f;               // metres across
    float minStartSpeed = 1.0f;           // metres per second
    float maxStartSpeed = 2.0f;           // metres per second
    float spread = 30.0f;                 // degrees from the object's up (+Y); 180 throws every way
    float lifetime = 1.0f;                // seconds
    Vector3 gravity{0.0f, -9.81f, 0.0f};  // metres per second squared, world

    // Throws `count` particles at once (as many as the pool has room for).
    void Emit(int count);
    // Starts or stops the stream of `rate` particles per second; particles in the air live on.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Removes every particle in the air.
    void Clear();
    // Particles start in `color`, or in a random one of `first` and `second`.
    void SetStartColor(const Color& color);
    void SetStartColors(const Color& first, const Color& second);

    // The particles alive, in no particular order.
    std::span<const Particle> Particles() const { return {pool_.data(), alive_}; }
    std::size_t AliveCount() const { return alive_; }
    std::size_t Capacity() const { return pool_.size(); }
    // What a particle looks like now: its colour, the alpha fading linearly to 0 over its life.
    static Color ColorOf(const Particle& particle);
    // The low-poly sphere, 1 m across, every particle draws.
    static std::shared_ptr<const Mesh> SharedMesh();

    void Awake() override;
    void Update() override;

    static const TypeInfo& typeInfo;

private:
    void EnsurePool();
    void Spawn(Particle& particle) const;
    float GravityScale() const;

    std::vector<Particle> pool_;  // [0, alive_) are alive
    std::size_t alive_ = 0;
    float owed_ = 0.0f;  // particles the stream owes, carried between frames
    bool playing_ = false;
};

}  // namespace engine
