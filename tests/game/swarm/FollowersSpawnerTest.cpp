/*
 * Adds ants to the swarm in two ways: a spawner copies a template at its spawn point, and a lying
 * ant joins when it is picked up. Both ways end in the same swarm list and raise the same follower
 * count, so the tests compare the two. OnFollowersSpawned is static and shared by all spawners,
 * and its listeners go when the runtime shuts down. A pick-up also leaves a mark in the settings
 * under level number and id, which keeps the ant away when the level is loaded again.
 */
#include "game/swarm/FollowersSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotations.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "game/swarm/PickableFollower.h"
#include "kit/utilities/audio/SFXPlayer.h"

#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using swarmtests::ExpectNear;

// A leader with an empty swarm and a spawner whose point stands at (5, 0, 5), turned 90 degrees.
class SpawnerTest : public swarmtests::SwarmFixture {
protected:
    GameObject* prototype = AntTemplate();
    EntourageManager* swarm = Leader();
    GameObject* point = Make("SpawnPoint");
    FollowersSpawner* spawner = Make("Spawner")->AddComponent<FollowersSpawner>();
    int spawnCalls = 0;

    void SetUp() override {
        // A yaw of 90 degrees turns forward from +z to +x, so an ant that ignored the point's
        // rotation would be noticed.
        point->GetTransform()->SetPositionAndRotation({5, 0, 5}, engine::Rotations::Euler(0, 90, 0));
        spawner->followerTemplate = prototype;
        spawner->spawnPoint = point->GetTransform();
        // The listener captures this fixture and is never removed by hand; the runtime's shutdown
        // drops it.
        FollowersSpawner::OnFollowersSpawned.AddListener([this] { ++spawnCalls; });
        runtime->Step();
    }
};

TEST_F(SpawnerTest, EachCallMakesThatManyAntsAtThePointAndTellsOnceEvenForNone) {
    EXPECT_EQ(spawner->GetEntourageManager(), swarm) << "the first swarm in the scene";
    // A negative count acts like zero. The swarm grows to 3, 3, 3 and 4 while the calls told go 1,
    // 2, 3, 4.
    const int counts[] = {3, 0, -2, 1};
    int total = 0;
    int calls = 0;
    for (int count : counts) {
        SCOPED_TRACE(count);
        spawner->Spawn(count);
        EXPECT_EQ(spawnCalls, ++calls);
        total += count > 0 ? count : 0;
        ASSERT_EQ(swarm->GetEntourageCount(), total);
        EXPECT_FLOAT_EQ(followers->GetValue(), static_cast<float>(total)) << "each new ant is counted";
    }
    for (const engine::Ref<Follower>& ant : swarm->GetEntourage()) {
        // The template itself must stay out of the swarm; the ants are active copies of it.
        EXPECT_NE(ant->GetGameObject(), prototype);
        EXPECT_TRUE(ant->GetGameObject()->ActiveInHierarchy());
        // Without bodies the ants stay where they were made, although their targets are already
        // slots in the formation.
        ExpectNear(ant->GetTransform()->Position(), {5, 0, 5});
        ExpectNear(ant->GetTransform()->Forward(), {1, 0, 0});
        EXPECT_EQ(ant->GetState(), FollowerState::FollowingFormation);
    }
}

TEST_F(SpawnerTest, WithoutATemplateNothingIsMadeAndTheCallIsStillTold) {
    spawner->followerTemplate = nullptr;
    spawner->Spawn(2);
    EXPECT_EQ(swarm->GetEntourageCount(), 0);
    EXPECT_EQ(followers->GetValue(), 0.0f);
    // Listeners hear of the call itself and can't take it as proof that ants were made.
    EXPECT_EQ(spawnCalls, 1);
    EXPECT_TRUE(log.Contains("no followerTemplate"));
}

TEST(FollowersSpawnerCallbacks, ListenersGoWhenTheRuntimeShutsDown) {
    {
        engine::Runtime runtime;
        FollowersSpawner::OnFollowersSpawned.AddListener([] {});
        EXPECT_EQ(FollowersSpawner::OnFollowersSpawned.ListenerCount(), 1u);
    }
    EXPECT_EQ(FollowersSpawner::OnFollowersSpawned.ListenerCount(), 0u);
}

class PickableFollowerTest : public swarmtests::SwarmFixture {
protected:
    Follower* ant = Ant({3, 0, 0});
    // Uses ant in its initializer, so it has to be declared after it.
    PickableFollower* pickable = ant->GetGameObject()->AddComponent<PickableFollower>();
};

TEST_F(PickableFollowerTest, APickedAntJoinsTheSwarmAndLosesOnlyItsPickablePart) {
    EntourageManager* swarm = Leader();
    runtime->Step();
    int picked = 0;
    pickable->OnPickup.AddListener([&picked] { ++picked; });
    EXPECT_EQ(pickable->layerAfterPickup, -1);
    EXPECT_TRUE(pickable->destroyBehaviourOnPickup);

    ASSERT_TRUE(pickable->AttemptToPickup());
    ASSERT_EQ(swarm->GetEntourageCount(), 1);
    EXPECT_EQ(swarm->GetEntourage()[0].Get(), ant);
    EXPECT_EQ(followers->GetValue(), 1.0f);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(ant->GetState(), FollowerState::FollowingFormation);
    // The pickable part is destroyed at the end of the frame, so its absence can be checked only
    // after a step.
    runtime->Step();
    EXPECT_EQ(ant->GetComponent<PickableFollower>(), nullptr);
    EXPECT_NE(ant->GetComponent<Follower>(), nullptr) << "the ant itself stays";
}

TEST_F(PickableFollowerTest, WithoutASwarmThePickUpIsLoggedAndStillHappens) {
    runtime->Step();
    EXPECT_TRUE(pickable->AttemptToPickup());
    EXPECT_TRUE(log.Contains("there is no EntourageManager"));
    // Both attempts fall in the same frame, before the component is gone, so the pickable itself
    // has to remember that it was picked.
    EXPECT_FALSE(pickable->AttemptToPickup());
}

// The restored swarm holds the picked ant already; were it lying there again, it would be counted
// twice. A lying ant made anew stands for the level loaded again.
TEST_F(PickableFollowerTest, AnAntPickedInALevelStaysOutOfThatLevelWhenItIsLoadedAgain) {
    Leader();
    LevelContext::SetCurrentLevelNumber(3);
    // Level number and id make up the key, here "3_Lying1_PICKED", so both are set before the
    // pick-up.
    pickable->id = "Lying1";
    runtime->Step();
    ASSERT_TRUE(pickable->AttemptToPickup());
    EXPECT_EQ(engine::Settings::GetInt("3_Lying1_PICKED"), 1);

    const auto lyingAgain = [this](const std::string& id) {
        PickableFollower* again = Ant({4, 0, 0})->GetGameObject()->AddComponent<PickableFollower>();
        // The id has to be in place before the step, because the ant looks up its mark when that
        // frame runs and switches itself off if it finds one.
        again->id = id;
        runtime->Step();
        return again;
    };
    PickableFollower* again = lyingAgain("Lying1");
    EXPECT_FALSE(again->GetGameObject()->ActiveSelf()) << "it is one of the swarm already";
    EXPECT_FALSE(again->AttemptToPickup());
    // The count stays at the one ant picked first; the ant lying there again adds nothing.
    EXPECT_FLOAT_EQ(followers->GetValue(), 1.0f);

    for (const char* id : {"Lying2", ""}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(lyingAgain(id)->GetGameObject()->ActiveSelf()) << "never picked, or not remembered";
    }
    // The same id now leads to "4_Lying1_PICKED", which nobody has written, so the ant stays.
    LevelContext::SetCurrentLevelNumber(4);
    EXPECT_TRUE(lyingAgain("Lying1")->GetGameObject()->ActiveSelf()) << "another level, another ant";

    PickableFollower* unnamed = lyingAgain("");
    ASSERT_TRUE(unnamed->AttemptToPickup());
    EXPECT_FALSE(engine::Settings::HasKey("4__PICKED"));
}

// Hatching is heard once per call that made ants, whatever their number.
TEST_F(SpawnerTest, ACallThatMakesAntsPlaysItsSoundOnce) {
    auto* player = Make("SFX")->AddComponent<ZUtilities::SFXPlayer>();
    GameObject* voice = Make("Voice", player->GetTransform());
    voice->AddComponent<engine::AudioSource>();
    player->sources.emplace_back(voice->AddComponent<ZUtilities::SFXSource>());
    engine::AudioClip pop("pop",
                          std::make_shared<engine::AudioSamples>(1000, 1, std::vector<std::int16_t>(100, 0)));
    spawner->spawnAudio = ZUtilities::SFXAudioClip(&pop, {0.7f, 0.8f}, {0.9f, 1.1f});
    // This call is told to the listeners like any other, but with no ant made it plays nothing,
    // and the last id stays at -1.
    spawner->Spawn(0);
    EXPECT_EQ(player->LastID(), -1);
    spawner->Spawn(3);
    // The first sound gets id 0. One sound for each of the three ants would have ended at 2.
    EXPECT_EQ(player->LastID(), 0);
    EXPECT_EQ(player->sources[0]->Source()->Clip(), &pop);
}

}  // namespace
