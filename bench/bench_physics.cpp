// Physics cost against swarm size, ours against Bullet alone. N upright capsule ants (radius 0.3,
// height 1, rotation frozen on X and Z) stand in a dense swarm on a ground box and each one runs
// round its own circle about the centre, so the swarm stays packed and pressing as it turns.
//   Ours:   a Runtime with the PhysicsWorld; one frame = one 0.02 s physics step, in which each
//           ant's CharacterMotor turns its input into velocity and turns the ant.
//   Bullet: the same shapes and bodies in a btDiscreteDynamicsWorld, velocity set directly.
// Both steer with the same rule from the body's position. Each case reports the time of one step
// and the allocations made per step (operator new, and Bullet's own allocator); the ratio
// ours / Bullet at each N (each side's fastest of three runs) is printed at the end.
// Run: taskset -c 2 build/release/bench/bench_physics
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterMotor.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

// ---------------------------------------------------------------- allocation counting

namespace {
std::atomic<std::uint64_t> newCount{0};
std::atomic<std::uint64_t> bulletCount{0};

void* Allocate(std::size_t size) {
    newCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    newCount.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

// Bullet allocates through its own hooks, not operator new.
void* BulletAlloc(std::size_t size) {
    bulletCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }
void* BulletAlignedAlloc(std::size_t size, int alignment) {
    bulletCount.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(alignment < 16 ? 16 : alignment);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    newCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    newCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// ---------------------------------------------------------------- the shared scene

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.0f;
constexpr float kSpacing = 0.65f;  // 5 cm between neighbours
constexpr float kSpeed = 3.0f;     // metres per second at full input
constexpr int kSettleSteps = 100;  // let the swarm land and start moving before measuring
constexpr int kRepetitions = 3;    // the ratio takes each side's fastest run

// The swarm gets denser as it runs, so both sides measure the same steps: a fixed number after
// the same settling.
struct Size {
    int bodies;
    int steps;
};
constexpr Size kSizes[] = {{100, 1000}, {1000, 200}, {5000, 50}, {10000, 30}};

struct Start {
    float x, z;
    float circle;  // radius of the circle the ant runs round
};

std::vector<Start> Starts(int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float offset = (side - 1) * kSpacing * 0.5f;
    std::vector<Start> starts;
    starts.reserve(count);
    for (int i = 0; i < count; ++i) {
        const float x = (i % side) * kSpacing - offset;
        const float z = (i / side) * kSpacing - offset;
        starts.push_back({x, z, std::max(0.5f, std::hypot(x, z))});
    }
    return starts;
}

float GroundSize(int count) {
    return std::ceil(std::sqrt(static_cast<float>(count))) * kSpacing * 2.0f + 10.0f;
}

// Planar input (x, z) of length 1 towards a point a little ahead on the ant's own circle.
void Steer(float x, float z, float circle, float& inX, float& inZ) {
    const float angle = std::atan2(z, x) + 0.3f;
    const float dx = circle * std::cos(angle) - x;
    const float dz = circle * std::sin(angle) - z;
    const float length = std::hypot(dx, dz);
    inX = length > 1e-5f ? dx / length : 0.0f;
    inZ = length > 1e-5f ? dz / length : 0.0f;
}

// ---------------------------------------------------------------- results and their ratio

// Fastest seconds per step of each side at each N.
std::map<int, double>& Seconds(bool ours) {
    static std::map<int, double> oursSeconds, bulletSeconds;
    return ours ? oursSeconds : bulletSeconds;
}

void Report(benchmark::State& state, bool ours, int count, std::uint64_t news, std::uint64_t bullets,
            double seconds) {
    const double steps = static_cast<double>(state.iterations());
    state.counters["bodies"] = count;
    state.counters["new_per_step"] = static_cast<double>(news) / steps;
    state.counters["bt_allocs_per_step"] = static_cast<double>(bullets) / steps;
    state.counters["ms_per_step"] = seconds / steps * 1e3;
    const double perStep = seconds / steps;
    auto [best, added] = Seconds(ours).emplace(count, perStep);
    if (!added) best->second = std::min(best->second, perStep);
}

// Settles the swarm, then times `step` for the benchmark's iterations, counting the allocations
// made meanwhile, and reports it.
template <class Step>
void SettleAndTime(benchmark::State& state, bool ours, int count, Step& step) {
    for (int i = 0; i < kSettleSteps; ++i) step();
    const std::uint64_t news = newCount.load();
    const std::uint64_t bullets = bulletCount.load();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    Report(state, ours, count, newCount.load() - news, bulletCount.load() - bullets, seconds);
}

// ---------------------------------------------------------------- ours

void Ours(benchmark::State& state, int count) {
    engine::RuntimeSettings settings;
    settings.frameSeconds = kStep;  // one physics step per frame
    settings.fixedStepSeconds = kStep;
    auto runtime = std::make_unique<engine::Runtime>(settings);
    engine::PhysicsWorld::Install(*runtime);

    engine::GameObject* ground = runtime->CreateGameObject("Ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    const float size = GroundSize(count);
    ground->AddComponent<engine::BoxCollider>()->SetSize({size, 1, size});

    const std::vector<Start> starts = Starts(count);
    std::vector<CharacterMotor*> motors;
    motors.reserve(count);
    for (const Start& s : starts) {
        engine::GameObject* ant = runtime->CreateGameObject("Ant");
        ant->GetTransform()->SetPosition({s.x, kHeight * 0.5f, s.z});
        auto* capsule = ant->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(kRadius);
        capsule->SetHeight(kHeight);
        ant->AddComponent<engine::Rigidbody>()->SetFreezeRotation(true, false, true);
        auto* motor = ant->AddComponent<CharacterMotor>();
        motor->movementSpeed = kSpeed;
        motors.push_back(motor);
    }

    auto step = [&] {
        for (std::size_t i = 0; i < motors.size(); ++i) {
            const engine::Vector3 p = motors[i]->GetTransform()->Position();
            float inX = 0.0f, inZ = 0.0f;
            Steer(p.x, p.z, starts[i].circle, inX, inZ);
            motors[i]->ApplyInput({inX, inZ, 0.0f});
        }
        runtime->Step();
    };
    SettleAndTime(state, true, count, step);
}

// ---------------------------------------------------------------- Bullet alone

void BulletAlone(benchmark::State& state, int count) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));

    const float size = GroundSize(count);
    btBoxShape groundShape(btVector3(size * 0.5f, 0.5f, size * 0.5f));
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &groundShape));
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(&ground);

    btCapsuleShape capsule(kRadius, kHeight - 2.0f * kRadius);
    btVector3 inertia(0, 0, 0);
    capsule.calculateLocalInertia(1.0f, inertia);
    const std::vector<Start> starts = Starts(count);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    bodies.reserve(count);
    for (const Start& s : starts) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &capsule, inertia);
        info.m_startWorldTransform =
            btTransform(btQuaternion::getIdentity(), btVector3(s.x, kHeight * 0.5f, s.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setAngularFactor(btVector3(0, 1, 0));
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }

    auto step = [&] {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            btRigidBody& body = *bodies[i];
            const btVector3& p = body.getWorldTransform().getOrigin();
            float inX = 0.0f, inZ = 0.0f;
            Steer(p.x(), p.z(), starts[i].circle, inX, inZ);
            body.setLinearVelocity(btVector3(inX * kSpeed, body.getLinearVelocity().y(), inZ * kSpeed));
            body.activate();
        }
        world.stepSimulation(kStep, 0);
    };
    SettleAndTime(state, false, count, step);
    for (auto& body : bodies) world.removeRigidBody(body.get());
    world.removeRigidBody(&ground);
}

void PrintRatios() {
    std::printf("\n%8s %14s %14s %12s\n", "bodies", "ours ms/step", "bullet ms/step", "ours/bullet");
    for (const auto& [count, ours] : Seconds(true)) {
        const auto bullet = Seconds(false).find(count);
        if (bullet == Seconds(false).end() || bullet->second <= 0.0) continue;
        std::printf("%8d %14.3f %14.3f %12.3f\n", count, ours * 1e3, bullet->second * 1e3,
                    ours / bullet->second);
    }
}

}  // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    btAlignedAllocSetCustomAligned(BulletAlignedAlloc, BulletFree);
    // Each N runs ours, then Bullet, back to back, so both see the machine in the same state.
    for (const Size& size : kSizes) {
        const std::string n = std::to_string(size.bodies);
        for (const bool ours : {true, false}) {
            benchmark::RegisterBenchmark((std::string("Swarm/") + (ours ? "ours/" : "bullet/") + n).c_str(),
                                         [ours, size](benchmark::State& state) {
                                             if (ours) {
                                                 Ours(state, size.bodies);
                                             } else {
                                                 BulletAlone(state, size.bodies);
                                             }
                                         })
                ->Iterations(size.steps)
                ->Repetitions(kRepetitions)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
