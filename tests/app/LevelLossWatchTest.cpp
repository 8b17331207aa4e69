/*
 * Plays small levels made in code and checks when a level counts as lost, whether the loss is for
 * good, and what then happens to its stored progress. Each test builds the leader, the goal and
 * any extras first and calls Watch last, so the watcher's first step sees the finished level.
 * WipeOut and damage to the leader then bring about the loss. The shared `losses` counter records
 * how often the event fired, which is how a loss announced twice would show.
 */
#include "app/LevelLossWatch.h"

#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/characters/PlayerMotor.h"
#include "game/items/Carryable.h"
#include "game/items/ResourcesCheckArea.h"
#include "game/items/ResourcesConsumptionArea.h"
#include "game/swarm/ColonyEnterance.h"
#include "game/swarm/FollowersSpawner.h"
#include "game/swarm/PickableFollower.h"

#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// A level made in code: a leader of 5 health with a swarm and an inventory, a colony whose goal is
// set per case, and what else a case puts in.
class LevelLossWatchTest : public swarmtests::SwarmFixture {
protected:
    // The goal and the nest store these pointers, so a test that makes a new runtime must assign
    // them again before it builds its level.
    ScriptableFloat* leaves = Value("leaves", 0.0f);
    ScriptableFloat* beetles = Value("beetles", 0.0f);
    EntourageManager* swarm = nullptr;
    Healthy* leader = nullptr;
    LevelLossWatch* watch = nullptr;
    int losses = 0;

    // Must run before Join or WipeOut, which work on the swarm set here. Full health is 5, so a
    // single hit of 5 kills the leader.
    void MakeLeader() {
        swarm = Leader({0, 0, 0}, 0.0f, nullptr, kRadius, false, true);
        engine::GameObject* object = swarm->GetGameObject();
        object->AddComponent<PlayerMotor>();
        leader = object->AddComponent<Healthy>();
        leader->maxHealth = 5;
    }

    // The entrance reads its goal from the check area it is given, so the requirements are set on
    // that area and not on the colony.
    void Goal(std::vector<FloatChange> requirements) {
        GameObject* colony = Make("Colony");
        auto* area = colony->AddComponent<ResourcesCheckArea>();
        area->requiredItems = std::move(requirements);
        colony->AddComponent<ColonyEnterance>()->interactableArea = area;
    }

    // An ant in the level that has not joined the swarm and can still be picked up, which is why
    // losing the swarm need not be final.
    void LyingAnt() {
        Follower* ant = Ant({4, 0, 4});
        ant->GetGameObject()->AddComponent<PickableFollower>();
    }

    // One level of upgrade at the price of 4 leaves. Whether that can yield ants depends on the
    // spawner, which sits on an object of its own.
    void Nest(bool withSpawner) {
        GameObject* nest = Make("Nest");
        auto* area = nest->AddComponent<ResourcesConsumptionArea>();
        area->requirements.resize(1);
        area->requirements[0].items = {{leaves, 4}};
        area->maximumLevel = 1;
        if (withSpawner) Make("NestSpawner")->AddComponent<FollowersSpawner>();
    }

    // A load whose item type is the `beetles` value, the same pointer a goal for beetles refers
    // to.
    void Beetle() {
        auto* load = Make("Beetle")->AddComponent<Carryable>();
        load->id = "Beetle";
        load->itemType = beetles;
    }

    // Call it after the rest of the level is made: the listener is attached before the single
    // step, so a loss announced in that step would be counted too.
    void Watch() {
        watch = Make("LevelManager")->AddComponent<LevelLossWatch>();
        watch->OnLevelLost.AddListener([this] { ++losses; });
        runtime->Step();
    }

    void WipeOut() {
        // Works on a copy of the list, so the loop stays valid if a death takes an ant out of the
        // swarm.
        const std::vector<engine::Ref<Follower>> ants = swarm->GetEntourage();
        for (const engine::Ref<Follower>& ant : ants) Kill(*ant);
        // Gives the deaths two frames to be noticed before a test looks at the result.
        runtime->StepFrames(2);
    }
};

// A table of endings. The swarm's death costs the level when the goal needs ants or a beetle and
// no new ants can come; the leader's death costs it too, but not for good.
TEST_F(LevelLossWatchTest, TheLevelIsLostOnceWhenTheLeaderDiesOrTheSwarmIsGoneForGoodWhileTheGoalNeedsIt) {
    enum class Then { LeaderDies, SwarmDies, SwarmThenLeaderDie };
    // What the goal asks for; made into requirements in each case's own runtime.
    enum class Of { Ants, Leaves, Beetles };
    // Names the value instead of pointing to it, because the table is built once while the value
    // pointers change with every case.
    struct Ask {
        Of value;
        float amount;
    };
    struct Case {
        const char* what;
        std::vector<Ask> goal;
        bool beetle, lyingAnt, nest, spawner;
        Then then;
        // `lost` also gives the expected number of events, 1 or 0. `forGood` is the stronger
        // claim: the leader's death alone loses the level without it.
        bool lost, forGood;
    };
    const std::vector<Case> cases = {
        {"the leader dies", {{Of::Ants, 4}}, false, false, false, false, Then::LeaderDies, true, false},
        {"the swarm dies while the goal asks for ants",
         {{Of::Ants, 4}},
         false,
         false,
         false,
         false,
         Then::SwarmDies,
         true,
         true},
        {"the swarm dies before the beetle is carried",
         {{Of::Beetles, 1}},
         true,
         false,
         false,
         false,
         Then::SwarmDies,
         true,
         true},
        {"the swarm and then the leader die",
         {{Of::Ants, 4}},
         false,
         false,
         false,
         false,
         Then::SwarmThenLeaderDie,
         true,
         true},
        {"an ant still lies in the level",
         {{Of::Ants, 4}},
         false,
         true,
         false,
         false,
         Then::SwarmDies,
         false,
         false},
        {"a nest can still hatch ants",
         {{Of::Ants, 4}, {Of::Beetles, 1}},
         true,
         false,
         true,
         true,
         Then::SwarmDies,
         false,
         false},
        {"a nest without a spawner hatches none",
         {{Of::Ants, 4}},
         false,
         false,
         true,
         false,
         Then::SwarmDies,
         true,
         true},
        {"the goal asks only for what the leader can bring",
         {{Of::Leaves, 3}},
         false,
         false,
         false,
         false,
         Then::SwarmDies,
         false,
         false},
        {"the goal is met already",
         {{Of::Leaves, 0}},
         false,
         false,
         false,
         false,
         Then::SwarmDies,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case in a runtime of its own, with values of its own.
        runtime.reset();
        // Reset and creation are separate steps on purpose: assigning the new runtime directly
        // would construct it while the old one was still alive.
        runtime = std::make_unique<engine::Runtime>();
        followers = Value("followers", 0.0f);
        leaves = Value("leaves", 0.0f);
        beetles = Value("beetles", 0.0f);
        losses = 0;
        MakeLeader();
        // Three ants against goals of 4, so the goals that ask for ants are still unmet when the
        // swarm dies.
        Join(*swarm, 3);
        std::vector<FloatChange> goal;
        // Turns the table's names into this case's own value pointers, so it has to follow their
        // reassignment above.
        for (const Ask& ask : c.goal)
            goal.emplace_back(ask.value == Of::Ants     ? followers
                              : ask.value == Of::Leaves ? leaves
                                                        : beetles,
                              ask.amount);
        Goal(goal);
        if (c.beetle) Beetle();
        if (c.lyingAnt) LyingAnt();
        if (c.nest) Nest(c.spawner);
        Watch();
        // Shows that the setup itself does not lose the level, so any loss counted below comes
        // from the deaths.
        EXPECT_FALSE(watch->IsLost());

        // The two conditions overlap on purpose: SwarmThenLeaderDie satisfies both, so the swarm
        // goes first and the leader follows.
        if (c.then != Then::LeaderDies) WipeOut();
        if (c.then != Then::SwarmDies) leader->TakeDamage(5);
        runtime->StepFrames(2);
        // An exact count: when the swarm and then the leader die, the second death must not
        // announce the loss again.
        EXPECT_EQ(losses, c.lost ? 1 : 0);
        EXPECT_EQ(watch->IsLost(), c.lost);
        EXPECT_EQ(watch->IsLostForGood(), c.forGood);
    }
}

// The follower count is zero from the start here, yet no swarm was wiped out, so an empty swarm on
// its own is not a loss.
TEST_F(LevelLossWatchTest, ALevelThatStartsWithoutAntsIsNotLostForIt) {
    MakeLeader();
    Goal({FloatChange(followers, 4)});
    Watch();
    runtime->StepFrames(5);
    EXPECT_EQ(losses, 0);
}

// Lost for good, the level's stored progress goes with its scene: its own keys, the follower count
// and the resources held; another level's keys stay.
TEST_F(LevelLossWatchTest, ALevelLostForGoodForgetsItsProgressWhenItsSceneGoes) {
    LevelContext::SetCurrentLevelNumber(4);
    // Two keys of level 4 and two that look alike. "40_Beetle_health" shares the leading 4 but not
    // the "4_" prefix, so it catches a match on the bare digits.
    engine::Settings::SetInt("4_Beetle_health", 20);
    engine::Settings::SetInt("4_consArea_Nest_lvl", 5);
    engine::Settings::SetInt("3_Block_health", 10);
    engine::Settings::SetInt("40_Beetle_health", 7);
    MakeLeader();
    Join(*swarm, 2);
    // Without leaves in hand the zero expected at the end would prove nothing.
    swarm->GetInventory()->Add(leaves, 2.0f);
    Goal({FloatChange(followers, 4)});
    Watch();
    WipeOut();
    ASSERT_TRUE(watch->IsLostForGood());
    EXPECT_TRUE(engine::Settings::HasKey("4_Beetle_health")) << "kept while the level is on screen";

    // Destroying the watcher's object stands for the scene going away; the stored keys are dropped
    // at this point and not at the moment of the loss.
    runtime->Destroy(watch->GetGameObject());
    runtime->Step();
    EXPECT_FALSE(engine::Settings::HasKey("4_Beetle_health"));
    EXPECT_FALSE(engine::Settings::HasKey("4_consArea_Nest_lvl"));
    EXPECT_EQ(engine::Settings::GetInt("3_Block_health"), 10);
    EXPECT_EQ(engine::Settings::GetInt("40_Beetle_health"), 7);
    // The values themselves are back at zero, not just the keys that carry the level number.
    EXPECT_EQ(followers->GetValue(), 0.0f);
    EXPECT_EQ(leaves->GetValue(), 0.0f);
}

}  // namespace
