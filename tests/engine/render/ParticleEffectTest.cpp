/*
 * Drives particle effects through stepped time and checks how many particles live, where they fly
 * and how they are drawn. Particles come from single bursts or from a playing stream, age as the
 * runtime steps, and free their places in a fixed pool when their lifetime ends. The pool's data
 * address is recorded and compared later, which shows that no new storage was taken. The last test
 * collects the scene's draw batches and matches them against the live particles.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/math/Rotations.h"
#include "engine/render/SceneBatchCollector.h"
#include "tests/support/RuntimeTest.h"

#include <glm/geometric.hpp>

namespace {

using engine::Color;
using engine::ParticleEffect;
using engine::Vector3;

class ParticleEffectTest : public testsupport::RuntimeTest {
protected:
    // The capacity is set after the component has been added, so the pool has to follow
    // maxParticles as it stands when particles are emitted. The effect is not played here; tests
    // call Emit or Play themselves.
    ParticleEffect* MakeEffect(int capacity, Vector3 at = Vector3(0)) {
        engine::GameObject* go = Make("Effect");
        go->GetTransform()->SetPosition(at);
        auto* effect = go->AddComponent<ParticleEffect>();
        effect->maxParticles = capacity;
        return effect;
    }
};

// The timeline with a lifetime of 0.5: 20 are born at 0, and at 0.3 the request for 100 gets the
// 30 free places. At 0.6 the first 20 are gone, and at 0.9 the other 30 are 0.6 old and gone too.
TEST_F(ParticleEffectTest, BurstsAgeOutAndThePoolIsReusedWithoutGrowing) {
    ParticleEffect* effect = MakeEffect(50);
    effect->lifetime = 0.5f;
    effect->Emit(20);
    EXPECT_EQ(effect->AliveCount(), 20u);
    // Taken after the first Emit, when the pool is in use; growing the storage later would
    // normally move it and change this address.
    const ParticleEffect::Particle* pool = effect->Particles().data();
    runtime->StepSeconds(0.3);
    EXPECT_EQ(effect->AliveCount(), 20u);
    effect->Emit(100);  // only the room left in the pool
    EXPECT_EQ(effect->AliveCount(), 50u);
    runtime->StepSeconds(0.3);
    EXPECT_EQ(effect->AliveCount(), 30u) << "the first burst has lived its half second";
    runtime->StepSeconds(0.3);
    EXPECT_EQ(effect->AliveCount(), 0u);

    // Round after round the same pool serves.
    for (int round = 0; round < 5; ++round) {
        effect->Emit(50);
        runtime->StepSeconds(0.6);
        EXPECT_EQ(effect->AliveCount(), 0u);
    }
    EXPECT_EQ(effect->Capacity(), 50u);
    EXPECT_EQ(effect->Particles().data(), pool);

    effect->Emit(10);
    effect->Clear();
    EXPECT_EQ(effect->AliveCount(), 0u);
    // Zero and negative counts must do nothing, and in particular not wrap into a huge unsigned
    // number.
    effect->Emit(0);
    effect->Emit(-3);
    EXPECT_EQ(effect->AliveCount(), 0u);
}

TEST_F(ParticleEffectTest, PlayingEmitsAtItsRateUntilStopped) {
    ParticleEffect* effect = MakeEffect(500);
    effect->rate = 30.0f;
    effect->lifetime = 1.0f;
    runtime->StepSeconds(1.0);
    EXPECT_EQ(effect->AliveCount(), 0u) << "not playing yet";

    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    runtime->StepSeconds(0.5);
    // 30 a second for half a second makes 15; the margin of one covers a birth falling on either
    // side of a frame.
    EXPECT_NEAR(static_cast<double>(effect->AliveCount()), 15.0, 1.0);
    runtime->StepSeconds(2.0);
    // As many are born as die: a steady rate times lifetime.
    EXPECT_NEAR(static_cast<double>(effect->AliveCount()), 30.0, 2.0);
    const ParticleEffect::Particle* pool = effect->Particles().data();
    runtime->StepSeconds(2.0);
    EXPECT_EQ(effect->Particles().data(), pool);

    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    runtime->StepSeconds(0.5);
    EXPECT_GT(effect->AliveCount(), 0u) << "those in the air live on";
    // 0.5 + 0.6 = 1.1 seconds since Stop, more than the lifetime of 1, so even the last one born
    // is gone.
    runtime->StepSeconds(0.6);
    EXPECT_EQ(effect->AliveCount(), 0u);

    // A stream faster than the pool keeps it full, never more.
    effect->maxParticles = 10;
    // At 60 frames a second, 20 frames ask for about 333 particles against 10 places. Capacity
    // must also follow maxParticles down from 500.
    effect->rate = 1000.0f;
    effect->Play();
    runtime->StepFrames(20);
    EXPECT_EQ(effect->AliveCount(), 10u);
    EXPECT_EQ(effect->Capacity(), 10u);
}

TEST_F(ParticleEffectTest, ParticlesFlyUpFallAndFadeInTheWorld) {
    ParticleEffect* effect = MakeEffect(10, Vector3(2, 1, 3));
    // No spread and equal speed limits take the randomness out, so the velocity can be checked
    // exactly.
    effect->spread = 0.0f;
    effect->minStartSpeed = effect->maxStartSpeed = 4.0f;
    effect->gravity = Vector3(0, -10, 0);
    effect->lifetime = 2.0f;
    effect->startColor = Color(1, 0.5f, 0, 0.8f);
    effect->startSize = 0.25f;
    effect->Emit(1);
    const ParticleEffect::Particle& p = effect->Particles()[0];
    EXPECT_EQ(p.position, Vector3(2, 1, 3));
    EXPECT_NEAR(glm::distance(p.velocity, Vector3(0, 4, 0)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.size, 0.25f);

    // The object moving away leaves the particle where it was thrown.
    effect->GetTransform()->SetPosition(Vector3(-5, 0, 0));
    runtime->StepFrames(24);  // 0.4 s
    EXPECT_NEAR(effect->Particles()[0].position.x, 2.0f, 1e-5f);
    // The formula gives 1 + 1.6 - 0.8 = 1.8; the margin is for motion worked out in steps and not
    // as a smooth curve.
    EXPECT_NEAR(effect->Particles()[0].position.y, 1.0f + 4 * 0.4f - 5 * 0.16f, 0.1f);
    runtime->StepFrames(36);  // a second in: 4 up, 5 down
    EXPECT_NEAR(effect->Particles()[0].position.y, 1.0f + 4 - 5, 0.15f);
    // After one second the speed is 4 - 10 = -6.
    EXPECT_LT(effect->Particles()[0].velocity.y, -5.0f);
    // Half its life gone: half its alpha.
    const Color now = ParticleEffect::ColorOf(effect->Particles()[0]);
    // 0.8 * 0.5 = 0.4: the fade scales the starting alpha, while red stays at its full value.
    EXPECT_NEAR(now.a, 0.4f, 0.02f);
    EXPECT_EQ(now.r, 1.0f);

    // Spread is measured from the object's up, wherever that points.
    effect->Clear();
    effect->GetTransform()->SetRotation(engine::Rotations::Euler(0, 0, 90));  // up turned onto -X
    effect->spread = 20.0f;
    effect->Emit(10);
    for (const ParticleEffect::Particle& q : effect->Particles()) {
        const Vector3 direction = glm::normalize(q.velocity);
        // Read before any step, so gravity has not yet bent the directions. Within 20 degrees of
        // up, the dot product is at least cos 20, about 0.94.
        EXPECT_GT(glm::dot(direction, effect->GetTransform()->Up()), std::cos(glm::radians(20.0f)) - 1e-4f);
    }
}

TEST_F(ParticleEffectTest, EveryEffectDrawsInOneFadingBatch) {
    ParticleEffect* first = MakeEffect(20);
    ParticleEffect* second = MakeEffect(20, Vector3(5, 0, 0));
    ParticleEffect* hidden = MakeEffect(20);
    first->startColor = Color(1, 0, 0, 1);
    first->lifetime = 1.0f;
    first->Emit(3);
    second->Emit(4);
    hidden->Emit(5);
    // Disabled after emitting, so its 5 particles exist but must stay out of the batch: 3 + 4 = 7.
    hidden->SetEnabled(false);
    runtime->StepSeconds(0.5);

    const std::vector<engine::DrawBatch> batches = engine::SceneBatchCollector::Collect(*runtime);
    ASSERT_EQ(batches.size(), 1u);
    const engine::DrawBatch& batch = batches[0];
    EXPECT_EQ(batch.shading, engine::BatchShading::Unlit);
    EXPECT_TRUE(batch.material.transparent);
    EXPECT_EQ(batch.mesh, ParticleEffect::SharedMesh());
    ASSERT_EQ(batch.models.size(), 7u);
    ASSERT_EQ(batch.params.size(), 7u);
    // The first effect's particles, red and half faded, at their place and size.
    const ParticleEffect::Particle& p = first->Particles()[0];
    // The parameter holds the colour, red in x and alpha in w. Index 0 relies on the first
    // effect's particles leading the batch.
    EXPECT_NEAR(batch.params[0].a.x, 1.0f, 1e-6f);
    EXPECT_NEAR(batch.params[0].a.w, 0.5f, 0.02f);
    // glm stores matrices by column: column 3 is the translation, and the first entry of column 0
    // is the scale along x.
    EXPECT_NEAR(glm::distance(Vector3(batch.models[0][3]), p.position), 0.0f, 1e-5f);
    EXPECT_NEAR(batch.models[0][0][0], p.size, 1e-6f);
    // Nothing in the air, nothing drawn.
    first->Clear();
    second->Clear();
    EXPECT_TRUE(engine::SceneBatchCollector::Collect(*runtime).empty());
}

}  // namespace
