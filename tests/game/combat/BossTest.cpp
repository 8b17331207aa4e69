/*
 * Stages two encounters on top of the swarm fixture: a beetle that strikes back at the leader's
 * ants, and a cat that eats what the swarm carries. Each Build() creates the leader, the swarm and
 * the opponent, and the first step then starts them. Fights and meals are timed by counting frames
 * of 1/60 s. Both opponents also read their state from Settings when they start, so a test that
 * needs a beaten boss or a fed cat stores that before calling Build().
 */
#include "game/combat/AutoAttackFollowers.h"
#include "game/combat/Boss.h"
#include "game/combat/Cat.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/Settings.h"
#include "game/characters/PlayerMotor.h"
#include "game/combat/CharacterAttacker.h"
#include "game/items/Carryable.h"
#include "game/items/InteractableArea.h"
#include "game/items/Inventory.h"
#include "game/items/ResourcesCheckArea.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "game/swarm/FollowersPositioner.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

// A leader (with health) and its swarm facing a beetle that strikes back.
class BossTest : public swarmtests::SwarmFixture {
protected:
    EntourageManager* swarm = nullptr;
    Healthy* leaderHealth = nullptr;
    Boss* boss = nullptr;
    CharacterAttacker* claws = nullptr;
    AutoAttackFollowers* fighter = nullptr;
    GameObject* area = nullptr;
    // Ids in the order they were reported. The list outlasts a second Build() in the same test.
    std::vector<std::string> beaten;

    void SetUp() override {
        // The event belongs to the class rather than to one boss, so this listener also hears a
        // boss built later.
        Boss::OnBossBeaten.AddListener([this](std::string id) { beaten.push_back(id); });
    }

    void Build(int ants, const std::string& id = "beetle") {
        swarm = Leader({0, 0, 0}, 0.0f, nullptr, kRadius, false, true);
        swarm->GetGameObject()->AddComponent<PlayerMotor>();
        leaderHealth = swarm->GetGameObject()->AddComponent<Healthy>();
        leaderHealth->maxHealth = 10;
        // Enough health that no ant dies from the blows and changes the size of the swarm in
        // mid-test.
        for (Follower* ant : Join(*swarm, ants)) ant->GetComponent<Healthy>()->maxHealth = 100;

        GameObject* object = Make("Beetle");
        object->GetTransform()->SetPosition({0, 0, 6});
        // Stays open until Build() returns, so it spans the beetle's components and the fields set
        // on them, such as id and maxHealth.
        engine::Runtime::AwakeBatch batch(*runtime);
        object->AddComponent<CharacterMotor>();
        claws = object->AddComponent<CharacterAttacker>();
        claws->SetAttackCooldown(0.5f);
        fighter = object->AddComponent<AutoAttackFollowers>();
        object->AddComponent<FollowersPositioner>()->positioningType = PositionType::Circle;
        object->AddComponent<Carryable>()->id = id;
        boss = object->AddComponent<Boss>();
        boss->id = id;
        boss->maxHealth = 20;
        area = Make("BeetleArea");
        boss->interactableArea = area->AddComponent<ResourcesCheckArea>();
    }
};

TEST_F(BossTest, TheBossStrikesAFreshlyDrawnAntAtEverySwingAfterItsStartDelay) {
    Build(6);
    runtime->Step();
    // A multiset keeps repeats: its size is the number of blows, even when one ant is struck
    // twice.
    std::multiset<const Follower*> struck;
    for (const engine::Ref<Follower>& ant : swarm->GetEntourage()) {
        // Copied to a plain pointer, since the loop variable is gone by the time the listener
        // runs.
        const Follower* who = ant.Get();
        ant->GetComponent<Healthy>()->OnHit.AddListener([&struck, who] { struck.insert(who); });
    }
    boss->InitiateAntsAttack();
    // 59 frames are about 0.98 s and the two below pass 1 s, which places the start delay at about
    // one second.
    runtime->StepFrames(59);  // just short of the start delay
    EXPECT_EQ(claws->GetAttackTarget(), nullptr);
    EXPECT_TRUE(struck.empty());
    runtime->StepFrames(2);
    EXPECT_EQ(struck.size(), 1u) << "the first blow comes with the first target";
    runtime->StepFrames(120);  // two seconds more at one swing every half second
    // The first blow plus 2 / 0.5 = 4 more.
    EXPECT_EQ(struck.size(), 5u);
    std::set<const Follower*> different(struck.begin(), struck.end());
    EXPECT_GT(different.size(), 1u) << "each swing draws its target anew";
    EXPECT_EQ(leaderHealth->CurHealth(), 10) << "the leader is spared while it has a swarm";
}

TEST_F(BossTest, WithNoSwarmTheLeaderIsStruckAndOnceItIsDeadTheBossTurnsBack) {
    Build(0);
    runtime->Step();
    // Noted before the fight, because the boss turns towards its target and must return to this
    // direction afterwards.
    const Vector3 facing = boss->GetTransform()->Forward();
    // Three blows kill the leader: 10, 6, 2, dead.
    claws->damage = 4;
    boss->InitiateAntsAttack();
    runtime->StepFrames(62);
    EXPECT_EQ(claws->GetAttackTarget(), leaderHealth);
    EXPECT_EQ(leaderHealth->CurHealth(), 6);
    // 80 frames are about 1.33 s, room for the second and third blows at 0.5 s intervals.
    runtime->StepFrames(80);
    EXPECT_TRUE(leaderHealth->IsDead());
    EXPECT_EQ(claws->GetAttackTarget(), nullptr) << "nobody is left: the fight stops";
    EXPECT_FALSE(fighter->IsStarting());
    // Time for the boss to turn back, which takes more than the frame in which the fight stops.
    runtime->StepFrames(40);
    swarmtests::ExpectNear(boss->GetTransform()->Forward(), facing, 1e-3f);
}

TEST_F(BossTest, LeavingTheAreaPausesTheFightAndBeatingTheBossReleasesTheSwarm) {
    Build(3);
    // Otherwise the swarm would gather to carry the body and could not return to the leader, as
    // the next test shows.
    boss->carryOnceDead = false;
    auto* leaderClaws = swarm->GetGameObject()->AddComponent<CharacterAttacker>();
    runtime->Step();
    boss->InitiateAntsAttack();
    EXPECT_EQ(leaderClaws->GetAttackTarget(), boss);
    EXPECT_TRUE(fighter->IsStarting());
    // Ends the fight on both sides but leaves the boss alive, so InitiateAntsAttack() can start it
    // again below.
    boss->ReleaseAnts();
    EXPECT_FALSE(fighter->IsStarting());
    EXPECT_EQ(leaderClaws->GetAttackTarget(), nullptr);
    EXPECT_TRUE(swarm->IsFollowingPlayer());

    boss->InitiateAntsAttack();
    // The boss's full health in one blow. It falls during the start delay, before it has struck.
    boss->TakeDamage(20);
    EXPECT_TRUE(swarm->IsFollowingPlayer()) << "not carried: the swarm follows the leader again";
    EXPECT_FALSE(area->ActiveSelf());
    EXPECT_EQ(beaten, (std::vector<std::string>{"beetle"}));
    EXPECT_EQ(leaderClaws->GetAttackTarget(), nullptr);
    // Two seconds cover the start delay and further swings, so an attack left pending would show
    // here.
    runtime->StepFrames(120);
    EXPECT_EQ(claws->GetAttackTarget(), nullptr) << "a beaten boss strikes no more";
}

TEST_F(BossTest, ABeatenBossIsCarriedOffAndOneLoadedDeadIsNeitherCarriedNorReported) {
    Build(3);
    runtime->Step();
    boss->TakeDamage(20);
    EXPECT_TRUE(swarm->IsCarrying()) << "the swarm gathers round the body";
    EXPECT_TRUE(boss->GetComponent<Carryable>()->IsCarried());

    // Stored before Build(), under a key that contains the boss's id, so the boss comes up already
    // dead.
    engine::Settings::SetInt("1_old_health", 0);
    // Builds a second leader and boss. From here on the fixture's pointers refer to these and no
    // longer to the beetle.
    Build(1, "old");
    runtime->Step();
    EXPECT_TRUE(boss->IsDead());
    EXPECT_TRUE(boss->GetGameObject()->ActiveSelf()) << "the body stays";
    EXPECT_FALSE(area->ActiveSelf());
    EXPECT_FALSE(boss->GetComponent<Carryable>()->IsCarried());
    // Still the one entry from the first boss: loading a dead one is not a new victory.
    EXPECT_EQ(beaten, (std::vector<std::string>{"beetle"}));
}

// A cat across the passage, and a swarm holding something for it.
class CatTest : public swarmtests::SwarmFixture {
protected:
    ScriptableFloat* beetles = Value("beetles", 0.0f);
    EntourageManager* swarm = nullptr;
    GameObject* blocker = nullptr;
    GameObject* meal = nullptr;
    InteractableArea* area = nullptr;
    Cat* cat = nullptr;

    void Build() {
        // Two followers, which the first test confirms once the swarm has started.
        followers->Set(2.0f, true);
        swarm = Leader({0, 0, 0}, 0.0f, AntTemplate(), kRadius, true, true);
        GameObject* object = Make("Cat");
        object->GetTransform()->SetPosition({0, 0, 8});
        engine::Runtime::AwakeBatch batch(*runtime);
        blocker = Make("Blocker", object->GetTransform());
        GameObject* mouth = Make("Mouth", object->GetTransform());
        mouth->GetTransform()->SetLocalPosition({0, 1.5f, -1});
        mouth->GetTransform()->SetLocalScale({0.3f, 0.3f, 0.3f});
        GameObject* belly = Make("Belly", object->GetTransform());
        area = Make("CatArea")->AddComponent<InteractableArea>();
        cat = object->AddComponent<Cat>();
        // Eating moves the meal to objPoint but parents it under dummyParent, so the two must be
        // set separately.
        cat->objPoint = mouth->GetTransform();
        cat->dummyParent = belly->GetTransform();
        cat->blockingCollider = blocker;
        cat->interactableArea = area;
        meal = Make("Meal");
        meal->GetTransform()->SetPosition({0, 0, 3});
        auto* carryable = meal->AddComponent<Carryable>();
        carryable->id = "meal";
        // Ties the meal to the beetles value, which goes up when it is picked up and down again
        // when it is eaten.
        carryable->itemType = beetles;
    }
};

TEST_F(CatTest, TheCatTakesTheMealToItsMouthEatsItAndStaysFed) {
    Build();
    runtime->Step();
    ASSERT_EQ(swarm->GetEntourageCount(), 2);
    meal->GetComponent<Carryable>()->Carry(1, true);
    ASSERT_TRUE(swarm->HoldsCarriedObject());
    EXPECT_EQ(beetles->GetValue(), 1.0f);

    cat->EatCarriedObject();
    EXPECT_FALSE(blocker->ActiveSelf()) << "the passage opens as the cat starts eating";
    EXPECT_FALSE(swarm->IsFollowingPlayer());
    // 45 frames are 0.75 s, part of the way through the meal. The 50 after them bring it to about
    // 1.58 s, by which time it is done.
    runtime->StepFrames(45);
    EXPECT_FALSE(cat->HasEaten());
    // The passage is already open, but the stored flag waits for the end of the meal.
    EXPECT_EQ(engine::Settings::GetInt("1_cat_ATE", 0), 0) << "not stored while it eats";
    runtime->StepFrames(50);
    EXPECT_TRUE(cat->HasEaten());
    swarmtests::ExpectNear(meal->GetTransform()->Position(), cat->objPoint->Position());
    EXPECT_EQ(meal->GetTransform()->Parent(), cat->dummyParent.Get());
    EXPECT_FALSE(swarm->IsCarrying());
    EXPECT_TRUE(swarm->IsFollowingPlayer());
    EXPECT_EQ(beetles->GetValue(), 0.0f) << "the meal is taken out of the inventory";
    EXPECT_TRUE(meal->GetComponent<Carryable>()->IsDelivered());
    EXPECT_EQ(engine::Settings::GetInt("1_cat_ATE", 0), 1);

    // Offers something else to a fed cat. The meal must remain the object on record.
    cat->Eat(swarm->GetTransform());
    EXPECT_EQ(cat->GetObjectBeingEaten(), meal->GetTransform()) << "a fed cat takes nothing more";
}

TEST_F(CatTest, ACatStoredFedStartsFedWithThePassageOpen) {
    // The same key the cat writes after a meal, set before it starts.
    engine::Settings::SetInt("1_cat_ATE", 1);
    Build();
    runtime->Step();
    EXPECT_TRUE(cat->HasEaten());
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_FALSE(area->IsActive());
}

}  // namespace
