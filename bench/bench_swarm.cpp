// A whole headless frame of the swarm on both physics paths, side by side: ants as Bullet bodies
// and ants as agents of the swarm mover (a Rigidbody with "agent"). A leader runs round a circle
// of 12 m; N followers (capsules of radius 0.3 on a ground box) trail it in the ring formation,
// each one steering to its slot every frame. One frame = one 0.02 s physics step.
//   Frame: Runtime::Step with the game's components: EntourageManager, Follower, CharacterMotor;
//   "step in frame" is the physics step inside it.
// Run: taskset -c 2 build/release/bench/bench_swarm
// The summary at the end gives, per N, both paths' frame and step times and their ratio, and the
// growth exponent of the agent frame between 1,000 and 10,000 followers; its last line is
// "10000 ants: bullet X ms, agents Y ms per frame". "step allocs" counts the allocations made
// inside each physics step of the agent path, "frame allocs" those of its whole frame (the game's
// per-ant code included), "wipe-out ms" the frame in which the whole swarm is destroyed at once.
// Times are the thread's own processor time, so that other work on a shared
// machine does not count.
#include "bench/SwarmBenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/CharacterMotor.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "values/ScriptableFloat.h"

#include "bench/support/AllocationCount.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

using swarmbench::AddAnt;
using swarmbench::AddGround;
using swarmbench::CircleRunner;
using swarmbench::FrameSettings;
using swarmbench::kLeaderCircle;
using swarmbench::StartSlot;

}  // namespace

namespace {

// Seconds of processor time this thread has used.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The physics layer, timed: how much of each frame the step itself takes, on the very bodies the
// frame moves.
class TimedPhysicsWorld : public engine::PhysicsWorld {
public:
    double seconds = 0.0;
    std::size_t allocated = 0;  // allocations made inside the steps
    void PhysicsStep(float stepSeconds) override {
        const std::size_t before = benchsupport::Allocations();
        const double started = ThreadSeconds();
        PhysicsWorld::PhysicsStep(stepSeconds);
        seconds += ThreadSeconds() - started;
        allocated += benchsupport::Allocations() - before;
    }
};

struct Swarm {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>(FrameSettings());
    TimedPhysicsWorld* physics = runtime->AddSystem(std::make_unique<TimedPhysicsWorld>());
    ScriptableFloat followerCount;
    EntourageManager* manager = nullptr;
};

std::unique_ptr<Swarm> MakeSwarm(int followers, bool agents) {
    auto swarm = std::make_unique<Swarm>();
    engine::Runtime& runtime = *swarm->runtime;
    AddGround(runtime);
    swarm->followerCount.id = "bench_followers";
    swarm->followerCount.OnEnable();

    engine::GameObject* leader = AddAnt(runtime, "Leader", {kLeaderCircle, 0.0f, -4.0f}, agents);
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
        auto* follower = AddAnt(runtime, "Ant", StartSlot(i, {kLeaderCircle, 0.0f, 0.0f}), agents)
                             ->AddComponent<Follower>();
        follower->movementSpeed = 6.5f;
        manager->AddNewFollower(follower, true);
    }
    // Settle into the formation and start running.
    for (int frame = 0; frame < 120; ++frame) runtime.Step();
    swarm->manager = manager;
    return swarm;
}

// Per path (0 Bullet, 1 agents), per N.
std::map<int, double> frameMs[2], inFrameMs[2], allocationsPerStep[2], allocationsPerFrame[2], wipeOutMs[2];

// The whole swarm destroyed at once, as when it is wiped out: the frame in which it goes.
double WipeOutMs(Swarm& swarm) {
    engine::Runtime& runtime = *swarm.runtime;
    const double started = ThreadSeconds();
    for (const engine::Ref<Follower>& ant : swarm.manager->GetEntourage())
        runtime.Destroy(ant->GetGameObject());
    runtime.Step();
    return (ThreadSeconds() - started) * 1000.0;
}

void BM_SwarmFrame(benchmark::State& state) {
    const int followers = static_cast<int>(state.range(0));
    const int path = static_cast<int>(state.range(1));
    std::unique_ptr<Swarm> swarm = MakeSwarm(followers, path == 1);
    swarm->physics->seconds = 0.0;
    swarm->physics->allocated = 0;
    const std::size_t allocationsBefore = benchsupport::Allocations();
    const double started = ThreadSeconds();
    for (auto _ : state) swarm->runtime->Step();
    const double elapsed = (ThreadSeconds() - started) * 1000.0;
    const double frames = static_cast<double>(state.iterations());
    allocationsPerFrame[path][followers] =
        static_cast<double>(benchsupport::Allocations() - allocationsBefore) / frames;
    frameMs[path][followers] = elapsed / frames;
    inFrameMs[path][followers] = swarm->physics->seconds * 1000.0 / frames;
    allocationsPerStep[path][followers] = static_cast<double>(swarm->physics->allocated) / frames;
    wipeOutMs[path][followers] = WipeOutMs(*swarm);
    state.counters["physics_ms"] = inFrameMs[path][followers];
    state.counters["ants"] = followers;
}

}  // namespace

BENCHMARK(BM_SwarmFrame)
    ->ArgNames({"ants", "agents"})
    ->ArgsProduct({{100, 1000, 2000, 10000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%8s %12s %12s %12s %12s %8s %12s %12s %12s\n", "ants", "bullet ms", "step in it",
                "agents ms", "step in it", "ratio", "step allocs", "frame allocs", "wipe-out ms");
    for (const auto& [ants, bullet] : frameMs[0]) {
        const double agents = frameMs[1].count(ants) ? frameMs[1][ants] : 0.0;
        std::printf("%8d %12.3f %12.3f %12.3f %12.3f %8.1f %12.2f %12.2f %12.2f\n", ants, bullet,
                    inFrameMs[0][ants], agents, inFrameMs[1][ants], agents > 0 ? bullet / agents : 0.0,
                    allocationsPerStep[1][ants], allocationsPerFrame[1][ants], wipeOutMs[1][ants]);
    }
    for (int path = 0; path < 2; ++path) {
        std::map<int, double>& ms = frameMs[path];
        if (ms.count(1000) && ms.count(10000) && ms[1000] > 0)
            std::printf("growth exponent of the %s frame, 1,000 to 10,000: %.2f\n", path ? "agent" : "bullet",
                        std::log(ms[10000] / ms[1000]) / std::log(10.0));
    }
    if (frameMs[0].count(10000) && frameMs[1].count(10000))
        std::printf("10000 ants: bullet %.2f ms, agents %.2f ms per frame\n", frameMs[0][10000],
                    frameMs[1][10000]);
    return 0;
}
