/*
 * Covers a destroyable block from its first look to its end: which look goes with which health,
 * what is announced when it breaks or is found broken at load, and how it sends a leader and its
 * ants to strike and calls them back. The Block helper builds the block, but its start-up runs in
 * the next Step, so stored health has to be in Settings before that step and the stage is read
 * after it. What the block announces is gathered in stagesReached and destroyed, which the tests
 * compare with what they expect.
 */
#include "game/combat/DestroyableBlock.h"

#include "engine/core/Transform.h"
#include "engine/storage/Settings.h"
#include "game/characters/PlayerMotor.h"
#include "game/combat/CharacterAttacker.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "game/swarm/FollowersPositioner.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// A block of 100 health with three looks, a leader with an attacker and a few striking ants.
class DestroyableBlockTest : public swarmtests::SwarmFixture {
protected:
    GameObject* looks[3] = {};
    DestroyableBlock* block = nullptr;
    int stagesReached = 0;
    std::vector<std::string> destroyed;

    void SetUp() override {
        // The event belongs to the class and not to one block, so the id it passes is what tells
        // which block broke.
        DestroyableBlock::OnBlockDestroyed.AddListener([this](std::string id) { destroyed.push_back(id); });
    }

    DestroyableBlock* Block(const std::vector<float>& percentages, const std::string& id = "b7") {
        GameObject* object = Make("Block");
        object->GetTransform()->SetPosition({0, 0, 5});
        // The batch lives until the return, so it spans the adding of the components and the
        // setting of their fields below.
        engine::Runtime::AwakeBatch batch(*runtime);
        block = object->AddComponent<DestroyableBlock>();
        block->maxHealth = 100;
        block->id = id;
        block->lookTarget = object->GetTransform();
        object->AddComponent<FollowersPositioner>()->positioningType = PositionType::Circle;
        for (std::size_t i = 0; i < percentages.size(); ++i) {
            looks[i] = Make("Look " + std::to_string(i), object->GetTransform());
            block->healthStages.push_back({looks[i], percentages[i]});
        }
        block->OnNewHealthStageReached.AddListener([this] { ++stagesReached; });
        return block;
    }

    // Gives the index of the active look in the order the percentages were passed to Block, which
    // need not be the order of the block's own sorted list. If several looks were active the last
    // would win, -1 means none is, and slots that were never filled are skipped.
    int Shown() const {
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            if (looks[i] != nullptr && looks[i]->ActiveSelf()) shown = i;
        }
        return shown;
    }
};

TEST_F(DestroyableBlockTest, TheLookFollowsTheHealthInStages) {
    // Given out of order: sorted by percentage at start-up.
    Block({1.0f, 0.33f, 0.66f});
    runtime->Step();
    struct Step {
        int health;
        float percentage;  // of the stage shown
        bool newStage;
    };
    // The stage shown is the lowest one that is not below the health left. At 67 of 100 the share
    // is 0.67, still above 0.66, so the full look stays; 66 brings the 0.66 look, and 34 keeps it
    // because 0.34 is above 0.33.
    const Step steps[] = {{100, 1.0f, false}, {67, 1.0f, false}, {66, 0.66f, true},
                          {34, 0.66f, false}, {33, 0.33f, true}, {0, 0.33f, false}};
    int reached = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.health);
        // The damage is the gap to the wanted health: 0, 33, 1, 32, 1 and 33 in turn. The first
        // row is thus a hit of nothing, which must not count as a new stage.
        block->TakeDamage(block->CurHealth() - step.health);
        reached += step.newStage ? 1 : 0;
        ASSERT_GE(block->CurrentHealthStage(), 0);
        EXPECT_FLOAT_EQ(block->healthStages[block->CurrentHealthStage()].percentage, step.percentage);
        EXPECT_TRUE(block->healthStages[block->CurrentHealthStage()].obj->ActiveSelf());
        EXPECT_EQ(stagesReached, reached) << "a stage is told once, a hit within one says nothing";
    }
    // Zero health has no stage of its own: the 0.33 look stays, and the break is told once through
    // the id.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"b7"}));
}

TEST_F(DestroyableBlockTest, HealthAboveEveryStageShowsTheHighestAndALoadedBlockShowsItsStageQuietly) {
    Block({0.25f, 0.5f});
    runtime->Step();
    EXPECT_EQ(Shown(), 1) << "100 health is above both: the last stage";
    EXPECT_EQ(stagesReached, 0);

    // Has to be stored before the step that starts the block. 40 of 100 is 0.4, which lies between
    // 0.25 and 0.5, so the block comes up in the 0.5 stage.
    engine::Settings::SetInt("1_b8_health", 40);
    Block({1.0f, 0.5f, 0.25f}, "b8");
    runtime->Step();
    EXPECT_EQ(block->CurHealth(), 40);
    EXPECT_FLOAT_EQ(block->healthStages[block->CurrentHealthStage()].percentage, 0.5f);
    EXPECT_EQ(stagesReached, 0) << "the stage a block loads with is shown without a word";
}

TEST_F(DestroyableBlockTest, ABlockBrokenEarlierIsGoneAndItsQuietDeathIsNotReported) {
    engine::Settings::SetInt("1_b9_health", 0);
    EntourageManager* swarm = Leader();
    // Following is switched off beforehand, so that the last check can tell that the block
    // switched it on again.
    swarm->StopFollowingPlayer();
    Block({1.0f}, "b9");
    runtime->Step();
    EXPECT_TRUE(block->IsDead());
    EXPECT_FALSE(block->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(destroyed.empty());
    EXPECT_TRUE(swarm->IsFollowingPlayer()) << "the swarm trails the leader again all the same";
}

TEST_F(DestroyableBlockTest, TheSwarmTakesItsPlacesAndStrikesUntilTheBlockBreaksThenFollowsAgain) {
    EntourageManager* swarm = Leader({0, 0, 0}, 0.0f, AntTemplate(), kRadius, false);
    GameObject* leader = swarm->GetGameObject();
    // The motor the block finds the leader's attacker by.
    leader->AddComponent<PlayerMotor>();
    auto* leaderAttack = leader->AddComponent<CharacterAttacker>();
    leaderAttack->damage = 10;
    std::vector<Follower*> ants = Join(*swarm, 3);
    for (Follower* ant : ants) ant->GetGameObject()->AddComponent<CharacterAttacker>()->damage = 5;
    Block({1.0f});
    runtime->Step();

    // The leader's target and the halt of the swarm are set within this call. The ants get their
    // target later, in a step that finds them standing on their places.
    block->InitiateAntsAttack();
    EXPECT_EQ(leaderAttack->GetAttackTarget(), block);
    EXPECT_FALSE(swarm->IsFollowingPlayer());
    for (Follower* ant : ants) {
        // Put in place (the ants have no body here): the arrival sets them on the block.
        ant->GetTransform()->SetPosition(ant->GetTargetPosition());
    }
    runtime->Step();
    for (Follower* ant : ants) EXPECT_EQ(ant->GetComponent<CharacterAttacker>()->GetAttackTarget(), block);

    // Called off while the block still stands: the targets are cleared and the swarm follows again
    // within the call, with no step in between.
    block->ReleaseAnts();
    EXPECT_TRUE(swarm->IsFollowingPlayer());
    EXPECT_EQ(leaderAttack->GetAttackTarget(), nullptr);
    for (Follower* ant : ants) EXPECT_EQ(ant->GetComponent<CharacterAttacker>()->GetAttackTarget(), nullptr);

    // Again, and this time to the end.
    block->InitiateAntsAttack();
    for (Follower* ant : ants) ant->GetTransform()->SetPosition(ant->GetTargetPosition());
    // A round in which the leader and the three ants strike once each takes 10 + 3 * 5 = 25, so
    // four such rounds use up the 100 health.
    runtime->StepFrames(200);
    EXPECT_TRUE(block->IsDead());
    EXPECT_TRUE(swarm->IsFollowingPlayer());
    EXPECT_EQ(leaderAttack->GetAttackTarget(), nullptr) << "nobody goes on striking a broken block";
    for (Follower* ant : ants) EXPECT_EQ(ant->GetComponent<CharacterAttacker>()->GetAttackTarget(), nullptr);
    block->InitiateAntsAttack();
    EXPECT_EQ(leaderAttack->GetAttackTarget(), nullptr) << "nor starts again";
}

}  // namespace
