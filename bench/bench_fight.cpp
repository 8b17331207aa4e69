// A fight against the same swarm trailing its leader, in one run: N followers (agents, as the
// shipped ants are) either run after a leader round a 12 m circle, or stand at their places round a
// boss and strike it at their rhythm (cooldown 0.6 s) while the boss strikes random ants back
// (0.9 s) and the leader strikes too (0.5 s). Every ant carries the same components in both
// cases: Follower, Healthy, CharacterAttacker. One frame = one 0.02 s physics step.
// Run: taskset -c 2 build/release/bench/bench_fight
// The summary gives per N both frame times and the fight's cost as a ratio of the trailing frame.
#include "bench/SwarmBenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/CharacterMotor.h"
#include "game/characters/PlayerMotor.h"
#include "game/combat/AutoAttackFollowers.h"
#include "game/combat/Boss.h"
#include "game/combat/CharacterAttacker.h"
#include "game/combat/Healthy.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "game/swarm/FollowersPositioner.h"
#include "values/ScriptableFloat.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using swarmbench::AddAnt;
using swarmbench::CircleRunner;
using swarmbench::FrameSettings;
using swarmbench::kLeaderCircle;
using swarmbench::StartSlot;

struct Scene {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>(FrameSettings());
    ScriptableFloat followerCount;
};

std::unique_ptr<Scene> MakeScene(int followers, bool fight) {
    auto scene = std::make_unique<Scene>();
    engine::Runtime& runtime = *scene->runtime;
    engine::PhysicsWorld::Install(runtime);
    swarmbench::AddGround(runtime);
    scene->followerCount.id = "bench_fight_followers";
    scene->followerCount.OnEnable();

    const engine::Vector3 start(kLeaderCircle, 0.0f, -4.0f);
    engine::GameObject* leader = AddAnt(runtime, "Leader", start, true);
    EntourageManager* manager = nullptr;
    Boss* boss = nullptr;
    {
        engine::Runtime::AwakeBatch batch(runtime);
        CharacterMotor* motor =
            fight ? leader->AddComponent<PlayerMotor>() : leader->AddComponent<CharacterMotor>();
        motor->movementSpeed = 6.0f;
        leader->AddComponent<Healthy>()->maxHealth = 1000000;
        leader->AddComponent<CharacterAttacker>()->SetAttackCooldown(0.5f);
        manager = leader->AddComponent<EntourageManager>();
        manager->edgeDistanceToLeader = 1.0f;
        manager->followerRadius = 0.6f;
        manager->entourageCount = &scene->followerCount;
        if (!fight) leader->AddComponent<CircleRunner>()->motor = motor;
        if (fight) {
            // The boss a little ahead of the leader, the swarm's places in a disc round it wide
            // enough for every ant.
            engine::GameObject* beetle =
                AddAnt(runtime, "Boss", start + engine::Vector3(0.0f, 0.0f, 6.0f), true);
            beetle->AddComponent<CharacterMotor>();
            beetle->AddComponent<CharacterAttacker>()->SetAttackCooldown(0.9f);
            beetle->GetComponent<CharacterAttacker>()->damage = 0;
            beetle->AddComponent<AutoAttackFollowers>();
            auto* places = beetle->AddComponent<FollowersPositioner>();
            places->positioningType = PositionType::Circle;
            places->radius = 1.5f + 0.5f * std::sqrt(static_cast<float>(followers));
            boss = beetle->AddComponent<Boss>();
            boss->maxHealth = 1000000000;
            boss->carryOnceDead = false;
        }
    }
    runtime.Step();
    for (int i = 0; i < followers; ++i) {
        engine::GameObject* ant =
            AddAnt(runtime, "Ant", StartSlot(i, start + engine::Vector3(0, 0, -2)), true);
        engine::Runtime::AwakeBatch batch(runtime);
        auto* follower = ant->AddComponent<Follower>();
        follower->movementSpeed = 6.5f;
        ant->AddComponent<Healthy>()->maxHealth = 1000000;
        ant->AddComponent<CharacterAttacker>()->SetAttackCooldown(0.6f);
        manager->AddNewFollower(follower, true);
    }
    runtime.Step();
    if (boss != nullptr) boss->InitiateAntsAttack();
    // The swarm walks to its places (or settles into the formation) and the blows begin.
    for (int frame = 0; frame < 500; ++frame) runtime.Step();
    return scene;
}

// Per case (0 trailing, 1 fighting), per N.
std::map<int, double> frameMs[2];
std::map<int, long> striking;

void BM_FightFrame(benchmark::State& state) {
    const int followers = static_cast<int>(state.range(0));
    const int fight = static_cast<int>(state.range(1));
    std::unique_ptr<Scene> scene = MakeScene(followers, fight == 1);
    if (fight == 1) {
        long attacking = 0;
        for (Follower* ant : scene->runtime->FindAll<Follower>()) {
            if (ant->GetComponent<CharacterAttacker>()->GetAttackTarget() != nullptr) ++attacking;
        }
        striking[followers] = attacking;
        state.counters["striking"] = static_cast<double>(attacking);
    }
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) scene->runtime->Step();
    const double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    frameMs[fight][followers] = elapsed / static_cast<double>(state.iterations());
    state.counters["ants"] = followers;
}

}  // namespace

BENCHMARK(BM_FightFrame)
    ->ArgNames({"ants", "fight"})
    ->ArgsProduct({{100, 500, 2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%8s %12s %12s %10s %8s\n", "ants", "trailing ms", "fight ms", "striking", "ratio");
    for (const auto& [ants, trailing] : frameMs[0]) {
        const double fight = frameMs[1].count(ants) ? frameMs[1][ants] : 0.0;
        std::printf("%8d %12.3f %12.3f %10ld %8.2f\n", ants, trailing, fight, striking[ants],
                    trailing > 0 ? fight / trailing : 0.0);
    }
    return 0;
}
