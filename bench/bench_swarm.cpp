// A whole headless frame of the swarm against its physics alone. A leader runs round a circle of
// 12 m; N followers (capsules of radius 0.3 on a ground box) trail it in the ring formation, each
// one steering to its slot every frame. One frame = one 0.02 s physics step, so both cases step
// physics once per frame.
//   Frame:   Runtime::Step with the game's components: EntourageManager, Follower, CharacterMotor.
//   Physics: the same bodies in the same layout, with no game components, stepped the same way
//            (their velocities are set once, so the swarm keeps moving and touching).
// Run: taskset -c 2 build/release/bench/bench_swarm
// The summary at the end gives, per N, both times, the ratio frame / physics, and the growth
// exponent of the frame time between 1,000 and 10,000 followers.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterMotor.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "values/ScriptableFloat.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr float kLeaderCircle = 12.0f;

// Steers the leader round the circle: its input is the tangent at its angle.
class CircleRunner : public engine::Component {
public:
    CharacterMotor* motor = nullptr;
    void Update() override {
        const engine::Vector3 p = GetTransform()->Position();
        const float angle = std::atan2(p.z, p.x);
        // Tangent plus a pull back onto the circle.
        const float pull = (kLeaderCircle - std::sqrt(p.x * p.x + p.z * p.z)) * 0.2f;
        motor->ApplyInput(engine::Vector3(-std::sin(angle) + pull * std::cos(angle),
                                          std::cos(angle) + pull * std::sin(angle), 0.0f));
    }
};

engine::RuntimeSettings FrameSettings() {
    engine::RuntimeSettings settings;
    settings.frameSeconds = 0.02;
    settings.fixedStepSeconds = kStep;
    return settings;
}

void AddGround(engine::Runtime& runtime) {
    engine::GameObject* ground = runtime.CreateGameObject("Ground");
    ground->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
}

engine::GameObject* AddAnt(engine::Runtime& runtime, const engine::Vector3& at) {
    engine::GameObject* ant = runtime.CreateGameObject("Ant");
    ant->GetTransform()->SetPosition(at);
    auto* body = ant->AddComponent<engine::Rigidbody>();
    body->SetFreezeRotation(true, false, true);
    auto* capsule = ant->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.0f);
    capsule->SetCenter({0.0f, 0.5f, 0.0f});
    return ant;
}

// Where follower i starts: rings round the leader's start, 0.6 m apart, like the formation.
engine::Vector3 StartSlot(int i) {
    int ring = 0, first = 0, capacity = 1;
    while (i >= first + capacity) {
        first += capacity;
        ++ring;
        capacity = 6 * ring;
    }
    const float radius = 0.6f * static_cast<float>(ring);
    const float angle = 6.2831853f * static_cast<float>(i - first) / static_cast<float>(capacity);
    return {kLeaderCircle + radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
}

// The physics layer, timed: how much of each frame the step itself takes, on the very bodies the
// frame moves.
class TimedPhysicsWorld : public engine::PhysicsWorld {
public:
    double seconds = 0.0;
    void PhysicsStep(float stepSeconds) override {
        const auto started = std::chrono::steady_clock::now();
        PhysicsWorld::PhysicsStep(stepSeconds);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
};

struct Swarm {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>(FrameSettings());
    TimedPhysicsWorld* physics = runtime->AddSystem(std::make_unique<TimedPhysicsWorld>());
    ScriptableFloat followerCount;
};

std::unique_ptr<Swarm> MakeSwarm(int followers) {
    auto swarm = std::make_unique<Swarm>();
    engine::Runtime& runtime = *swarm->runtime;
    AddGround(runtime);
    swarm->followerCount.id = "bench_followers";
    swarm->followerCount.OnEnable();

    engine::GameObject* leader = AddAnt(runtime, {kLeaderCircle, 0.0f, -4.0f});
    EntourageManager* manager = nullptr;
    {
        // The manager reads its settings when it wakes, at the end of the batch.
        engine::Runtime::AwakeBatch batch(runtime);
        auto* motor = leader->AddComponent<CharacterMotor>();
        motor->movementSpeed = 6.0f;
        manager = leader->AddComponent<EntourageManager>();
        manager->edgeDistanceToLeader = 1.0f;
        manager->followerRadius = 0.6f;
        manager->entourageCount = &swarm->followerCount;
        leader->AddComponent<CircleRunner>()->motor = motor;
    }
    runtime.Step();
    for (int i = 0; i < followers; ++i) {
        auto* follower = AddAnt(runtime, StartSlot(i))->AddComponent<Follower>();
        follower->movementSpeed = 6.5f;
        manager->AddNewFollower(follower, true);
    }
    // Settle into the formation and start running.
    for (int frame = 0; frame < 120; ++frame) runtime.Step();
    return swarm;
}

struct Bodies {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>(FrameSettings());
    std::vector<engine::Rigidbody*> bodies;

    // Every body runs along the circle at a runner's speed, as the swarm does; set each step, as
    // the motors do, so no body comes to rest and sleeps.
    void Steer() {
        for (engine::Rigidbody* body : bodies) {
            const engine::Vector3 p = body->GetTransform()->Position();
            const float angle = std::atan2(p.z, p.x);
            const engine::Vector3 v = body->Velocity();
            body->SetVelocity({-std::sin(angle) * 6.0f, v.y, std::cos(angle) * 6.0f});
        }
    }
    void Step() {
        Steer();
        runtime->Step();
    }
};

std::unique_ptr<Bodies> MakeBodies(int followers) {
    auto bodies = std::make_unique<Bodies>();
    engine::Runtime& runtime = *bodies->runtime;
    engine::PhysicsWorld::Install(runtime);
    AddGround(runtime);
    bodies->bodies.push_back(AddAnt(runtime, {kLeaderCircle, 0.0f, -4.0f})->GetComponent<engine::Rigidbody>());
    for (int i = 0; i < followers; ++i) {
        bodies->bodies.push_back(AddAnt(runtime, StartSlot(i))->GetComponent<engine::Rigidbody>());
    }
    for (int frame = 0; frame < 120; ++frame) bodies->Step();
    return bodies;
}

std::map<int, double> frameMs, inFrameMs, physicsMs;

void BM_SwarmFrame(benchmark::State& state) {
    const int followers = static_cast<int>(state.range(0));
    std::unique_ptr<Swarm> swarm = MakeSwarm(followers);
    swarm->physics->seconds = 0.0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) swarm->runtime->Step();
    const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const double frames = static_cast<double>(state.iterations());
    frameMs[followers] = elapsed / frames;
    inFrameMs[followers] = swarm->physics->seconds * 1000.0 / frames;
    state.counters["physics_ms"] = inFrameMs[followers];
    state.counters["ants"] = followers;
}

void BM_PhysicsAlone(benchmark::State& state) {
    const int followers = static_cast<int>(state.range(0));
    std::unique_ptr<Bodies> bodies = MakeBodies(followers);
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) bodies->Step();
    const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    physicsMs[followers] = elapsed / static_cast<double>(state.iterations());
    state.counters["ants"] = followers;
}

}  // namespace

BENCHMARK(BM_SwarmFrame)->Arg(100)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsAlone)->Arg(100)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // "step in frame": the physics step inside the whole frame, on the same bodies.
    // "alone": the same number of bodies steered round the circle from outside, no game code.
    std::printf("\n%8s %10s %14s %8s %10s %8s\n", "ants", "frame ms", "step in frame", "ratio", "alone ms",
                "ratio");
    for (const auto& [ants, frame] : frameMs) {
        const double step = inFrameMs[ants];
        const double alone = physicsMs.count(ants) ? physicsMs[ants] : 0.0;
        std::printf("%8d %10.3f %14.3f %8.2f %10.3f %8.2f\n", ants, frame, step, step > 0 ? frame / step : 0.0,
                    alone, alone > 0 ? frame / alone : 0.0);
    }
    if (frameMs.count(1000) && frameMs.count(10000) && frameMs[1000] > 0) {
        std::printf("growth exponent of the frame, 1,000 to 10,000: %.2f\n",
                    std::log(frameMs[10000] / frameMs[1000]) / std::log(10.0));
    }
    return 0;
}
