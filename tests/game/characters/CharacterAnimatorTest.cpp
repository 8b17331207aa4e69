/*
 * Checks how the motor, attacker, shredder and health of an ant show up as parameters, triggers
 * and states of its animator. MakeAnt builds the ant with the parts a test asks for and steps
 * once; the tests then act on those parts and read the animator. Cooldown speeds and triggers are
 * read straight after the call that causes them, while movement speed and states are read after
 * further steps.
 */
#include "game/characters/CharacterAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterMotor.h"
#include "game/combat/CharacterAttacker.h"
#include "game/combat/Healthy.h"
#include "game/combat/Shredder.h"
#include "game/items/Collector.h"
#include "tests/support/RuntimeTest.h"

namespace {

// An ant with the shipped controller and the components the animator listens to.
class CharacterAnimatorTest : public testsupport::RuntimeTest {
protected:
    engine::ContentLibrary* library =
        runtime->AddSystem(std::make_unique<engine::ContentLibrary>(*runtime, ANTSWARM_SHIPPED_CONTENT));
    engine::GameObject* ant = nullptr;
    engine::Animator* animator = nullptr;
    CharacterMotor* motor = nullptr;
    Healthy* health = nullptr;

    // Adds the animator component last, when the parts it listens to and the controller are
    // already there. The assertion inside ends this method but not the calling test, which would
    // go on without a step.
    void MakeAnt(bool withAttacker, bool withShredder = false) {
        engine::PhysicsWorld::Install(*runtime);
        ant = Make("Ant");
        ant->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        motor = ant->AddComponent<CharacterMotor>();
        health = ant->AddComponent<Healthy>();
        if (withAttacker) ant->AddComponent<CharacterAttacker>()->SetAttackCooldown(0.5f);
        if (withShredder) {
            ant->AddComponent<Collector>();
            ant->AddComponent<Shredder>()->SetShredCooldown(0.5f);
        }
        animator = ant->AddComponent<engine::Animator>();
        animator->controller = library->Get<engine::AnimatorController>("anim/Ant");
        ASSERT_NE(animator->controller.Get(), nullptr);
        ant->AddComponent<CharacterAnimator>();
        runtime->Step();
    }
};

TEST_F(CharacterAnimatorTest, SpeedFollowsTheMotorAndTheAttackCooldown) {
    MakeAnt(true);
    // Both pairs fit 1.5 / cooldown: 0.5 s gives 3 and 1 s gives 1.5. The second is read without a
    // step, so the change must arrive at once.
    EXPECT_FLOAT_EQ(animator->GetFloat("HitSpeed"), 3.0f);
    ant->GetComponent<CharacterAttacker>()->SetAttackCooldown(1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("HitSpeed"), 1.5f);

    motor->movementSpeed = 4.0f;
    motor->ApplyInput({0.5f, 0.0f, 0.0f});
    runtime->StepFrames(10);
    // The parameter is the share of full speed, 0.5, and not the velocity of 4 x 0.5 = 2.
    EXPECT_NEAR(animator->GetFloat("MovementSpeed"), 0.5f, 0.01f);
    EXPECT_EQ(animator->CurrentState(0), "Run");
}

TEST_F(CharacterAnimatorTest, WithoutAnAttackerOrAShredderTheirSpeedsAreLeftAlone) {
    MakeAnt(false);
    // Whatever the controller holds after the first step is the reference, so the test does not
    // depend on its default values.
    const float hit = animator->GetFloat("HitSpeed");
    const float shred = animator->GetFloat("ShredSpeed");
    runtime->StepFrames(3);
    EXPECT_FLOAT_EQ(animator->GetFloat("HitSpeed"), hit);
    EXPECT_FLOAT_EQ(animator->GetFloat("ShredSpeed"), shred);
}

TEST_F(CharacterAnimatorTest, ShreddingNibblesAtASpeedSetByItsCooldown) {
    MakeAnt(false, true);
    auto* shredder = ant->GetComponent<Shredder>();
    EXPECT_FLOAT_EQ(animator->GetFloat("ShredSpeed"), 3.0f);
    shredder->SetShredCooldown(1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("ShredSpeed"), 1.5f);
    // One tick stands for one shred. The trigger has to be read before the step, since the
    // transition to "Nibble" uses it up.
    shredder->ShredPerformer().Tick();
    EXPECT_TRUE(animator->IsTriggerSet("Shred"));
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(1), "Nibble");
}

TEST_F(CharacterAnimatorTest, DeathClearsPendingActionTriggersBeforeDying) {
    MakeAnt(true);
    // Set directly, as if an attack and a spawn were waiting for their transitions.
    animator->SetTrigger("Hit");
    animator->SetTrigger("Spawn");
    // No step runs between the damage and the checks, so the triggers must be cleared and "Die"
    // set within the call itself.
    health->TakeDamage(1000);
    EXPECT_FALSE(animator->IsTriggerSet("Hit"));
    EXPECT_FALSE(animator->IsTriggerSet("Spawn"));
    EXPECT_TRUE(animator->IsTriggerSet("Die"));
}

TEST_F(CharacterAnimatorTest, SpawnAndColonyEntryBecomeTriggers) {
    MakeAnt(true);
    // Both triggers are read without a step, before a transition could use them up.
    motor->Spawned();
    EXPECT_TRUE(animator->IsTriggerSet("Spawn"));
    motor->EnterColony();
    EXPECT_TRUE(animator->IsTriggerSet("EnterColony"));
}

}  // namespace
