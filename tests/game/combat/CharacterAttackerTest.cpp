/*
 * Checks when a CharacterAttacker strikes, whom it strikes and in what order it tells others. The
 * fixture writes swings, landed actions, hits and target deaths to one journal, so tests can
 * compare the whole sequence and not just the counts. A swing comes from the attacker's
 * ActionPerformer at the pace of its cooldown, and the landed action then damages the target.
 * Death, carrying and a change of target each interrupt that rhythm in their own way, and
 * callbacks may choose a new target in the middle of it.
 */
#include "game/combat/CharacterAttacker.h"

#include "game/characters/CharacterMotor.h"
#include "game/combat/ActionPerformer.h"
#include "game/combat/Healthy.h"

#include "engine/core/Time.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

class CharacterAttackerTest : public testsupport::RuntimeTest {
protected:
    std::vector<std::string> journal;
    CharacterMotor* motor = nullptr;
    Healthy* own = nullptr;
    CharacterAttacker* attacker = nullptr;

    void SetUp() override {
        engine::GameObject* ant = Make("Ant");
        motor = ant->AddComponent<CharacterMotor>();
        own = ant->AddComponent<Healthy>();
        own->maxHealth = 3;
        attacker = ant->AddComponent<CharacterAttacker>();
        ActionPerformer& performer = attacker->AttackPerformer();
        performer.OnActionAnimationStart.AddListener([this] { journal.push_back("swing"); });
        performer.OnActionMade.AddListener([this] { journal.push_back("made"); });
        attacker->onHitDelivered.AddListener([this] { journal.push_back("hit"); });
        attacker->onTargetDeath.AddListener([this] {
            // Shows whether the old target was already cleared when the event fired, which a
            // listener relies on when it picks the next one.
            journal.push_back(attacker->GetAttackTarget() ? "targetDeath(still set)" : "targetDeath");
        });
    }

    // Runs one frame so that the target starts. Call it before setting a target, or that frame
    // would already let the attacker strike.
    Healthy* Target(const std::string& name, int health, const Vector3& at = {0, 0, 5}) {
        engine::GameObject* object = Make(name);
        object->GetTransform()->SetPosition(at);
        auto* healthy = object->AddComponent<Healthy>();
        healthy->maxHealth = health;
        runtime->Step();  // started: full health
        return healthy;
    }

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

TEST_F(CharacterAttackerTest, AttacksArePacedByTheCooldownAndTheFirstLandsAtOnce) {
    struct Case {
        float cooldown;
        int frames;  // of 1/60 s
        int hits;
    };
    const Case cases[] = {
        {0.5f, 75, 3},   // at 0, 0.5 and 1.0 s
        {0.3f, 60, 4},   // at 0, 0.3, 0.6 and 0.9 s
        {0.0f, 10, 10},  // every frame
    };
    // The attacker is shared by the cases, while each gets a new target with full health.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cooldown);
        journal.clear();
        Healthy* target = Target("Target", 100);
        attacker->SetAttackCooldown(c.cooldown);
        attacker->SetAttackTarget(target);
        runtime->StepFrames(c.frames);
        EXPECT_EQ(target->CurHealth(), 100 - c.hits);
        EXPECT_EQ(Count("hit"), c.hits);
        // The comparison below takes the first three entries, which must exist.
        ASSERT_GE(journal.size(), 3u);
        // The attacker heard the action land before this test's listener did.
        EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 3),
                  (std::vector<std::string>{"swing", "hit", "made"}));
        attacker->StopAttacking();
        // 40 frames are about 0.67 s, longer than the longest cooldown here. A swing that still
        // came would show, and the next case starts with its cooldown run out.
        runtime->StepFrames(40);
        EXPECT_EQ(target->CurHealth(), 100 - c.hits) << "no target, no attack";
    }
}

TEST_F(CharacterAttackerTest, AHitWaitsForTheAnimationWhenTheActionDependsOnIt) {
    Healthy* target = Target("Target", 10);
    // Splits the swing from the blow: the swing starts on the cooldown, but damage waits for a
    // call to Atack().
    attacker->AttackPerformer().ActionDependsOnAnimationEvent = true;
    attacker->SetAttackCooldown(0.25f);
    attacker->SetAttackTarget(target);
    runtime->StepFrames(20);
    // 20 frames are about 0.33 s, so swings start at 0 and 0.25 s.
    EXPECT_EQ(Count("swing"), 2);
    EXPECT_EQ(target->CurHealth(), 10);
    // Called by hand in place of the animation's event. It lands one hit, however many swings went
    // before.
    attacker->Atack();
    EXPECT_EQ(target->CurHealth(), 9);
    EXPECT_EQ(Count("hit"), 1);
}

TEST_F(CharacterAttackerTest, CarryingPausesTheRhythmAndItResumesAfterwards) {
    Healthy* target = Target("Target", 10);
    attacker->SetAttackCooldown(0.5f);
    attacker->SetAttackTarget(target);
    runtime->Step();
    ASSERT_EQ(target->CurHealth(), 9);
    motor->SetIsCarrying(true);
    runtime->StepSeconds(2.0);
    EXPECT_EQ(target->CurHealth(), 9);
    EXPECT_EQ(Count("swing"), 1);
    EXPECT_EQ(attacker->GetAttackTarget(), target) << "the target is kept while carrying";
    motor->SetIsCarrying(false);
    // One frame is enough, since more than 0.5 s has gone by since the last hit.
    runtime->Step();
    EXPECT_EQ(target->CurHealth(), 8) << "the cooldown has long passed";
    // About 0.33 s, less than the cooldown. The swings missed while carrying are not made up for.
    runtime->StepFrames(20);
    EXPECT_EQ(target->CurHealth(), 8) << "and the rhythm goes on from that hit";
}

TEST_F(CharacterAttackerTest, ATargetThatDiesIsDroppedAndAListenerMayPickTheNext) {
    Healthy* first = Target("First", 2);
    Healthy* second = Target("Second", 5);
    int callbacks = 0;
    attacker->onTargetDeath.AddListener([&] {
        // The null check passes only because the dead target is cleared before the event. The
        // other half keeps a dead second target from being chosen.
        if (attacker->GetAttackTarget() == nullptr && !second->IsDead()) attacker->SetAttackTarget(second);
    });
    attacker->SetAttackCooldown(0.0f);
    attacker->SetAttackTarget(first, [&] {
        ++callbacks;
        journal.push_back("callback");
    });
    runtime->StepFrames(2);
    EXPECT_TRUE(first->IsDead());
    // The second blow kills, and the death is handled inside it: callback and targetDeath come
    // before that blow's own hit and made. The fixture's listener was added first, so it still
    // sees no target.
    EXPECT_EQ(journal, (std::vector<std::string>{"swing", "hit", "made", "swing", "callback", "targetDeath",
                                                 "hit", "made"}));
    EXPECT_EQ(attacker->GetAttackTarget(), second);
    runtime->StepFrames(3);
    // Three frames with no cooldown take three from five.
    EXPECT_EQ(second->CurHealth(), 2);
    EXPECT_EQ(callbacks, 1) << "the callback went with the first target";
}

TEST_F(CharacterAttackerTest, ACallbackThatSetsTheNextTargetKeepsIt) {
    Healthy* first = Target("First", 1);
    Healthy* second = Target("Second", 5);
    attacker->SetAttackCooldown(0.0f);
    // The callback runs while the first target's death is still being handled. Clearing the old
    // target must not wipe out the one set here.
    attacker->SetAttackTarget(first, [&] { attacker->SetAttackTarget(second); });
    runtime->StepFrames(3);
    EXPECT_EQ(attacker->GetAttackTarget(), second);
    // The first frame kills the first target, and the two after it each take one from the second:
    // 5 - 2 = 3.
    EXPECT_EQ(second->CurHealth(), 3);
}

TEST_F(CharacterAttackerTest, NoTargetOrADeadOneStopsTheAttack) {
    Healthy* target = Target("Target", 10);
    Healthy* dead = Target("Dead", 1);
    dead->TakeDamage(1);
    attacker->SetAttackCooldown(0.0f);
    attacker->SetAttackTarget(target);
    runtime->Step();
    attacker->SetAttackTarget(nullptr);
    runtime->StepFrames(3);
    EXPECT_EQ(target->CurHealth(), 9) << "none stops attacking the old target";
    EXPECT_EQ(attacker->GetAttackTarget(), nullptr);

    journal.clear();
    int callbacks = 0;
    attacker->SetAttackTarget(dead, [&] { ++callbacks; });
    // Fired within SetAttackTarget() itself, as no frame has run. The journal below holds no swing
    // either.
    EXPECT_EQ(callbacks, 1) << "a dead target counts as dying now";
    EXPECT_EQ(journal, (std::vector<std::string>{"targetDeath"}));
    EXPECT_EQ(attacker->GetAttackTarget(), nullptr);

    // A listener that keeps choosing the dead target does not loop.
    attacker->onTargetDeath.AddListener([&] { attacker->SetAttackTarget(dead); });
    // The listener sets the dead target again from inside its own death event. The attacker has to
    // break that circle, and it logs a message and ends with no target.
    attacker->SetAttackTarget(dead);
    EXPECT_EQ(attacker->GetAttackTarget(), nullptr);
    EXPECT_TRUE(log.Contains("already dead"));
}

TEST_F(CharacterAttackerTest, OwnDeathStopsTheAttackerForGood) {
    Healthy* target = Target("Target", 10);
    attacker->SetAttackCooldown(0.0f);
    attacker->SetAttackTarget(target);
    runtime->Step();
    // The ant's full health. The attacker reacts to the death at once, before the next frame.
    own->TakeDamage(3);
    EXPECT_FALSE(attacker->Enabled());
    EXPECT_EQ(attacker->GetAttackTarget(), nullptr);
    runtime->StepFrames(5);
    EXPECT_EQ(target->CurHealth(), 9);
}

TEST_F(CharacterAttackerTest, ASwingTurnsTheAntLevelTowardsTheTargetWhenAsked) {
    // To the side and 5 units up. Levelled, the direction (3, 5, 0) becomes (3, 0, 0), so the ant
    // should face (1, 0, 0).
    Healthy* target = Target("Target", 10, {3, 5, 0});
    attacker->lookTowardsTarget = true;
    attacker->SetAttackTarget(target);
    runtime->Step();
    const Vector3 forward = attacker->GetTransform()->Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    // Up stays vertical, so the ant has turned without tilting.
    EXPECT_GT(attacker->GetTransform()->Up().y, 0.99999f);
}

TEST_F(CharacterAttackerTest, TheCooldownSetterTellsItsListeners) {
    int changes = 0;
    float heard = 0.0f;
    attacker->AttackPerformer().OnCooldownChanged.AddListener([&] {
        ++changes;
        // Read back inside the listener, which shows that the new value is stored before the event
        // fires.
        heard = attacker->GetAttackCooldown();
    });
    attacker->SetAttackCooldown(0.8f);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(heard, 0.8f);
    attacker->AttackPerformer().Cooldown = 0.1f;  // set directly: nobody is told
    EXPECT_EQ(changes, 1);
}

}  // namespace
