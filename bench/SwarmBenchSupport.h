#pragma once

// What the swarm benchmarks build their headless frame from: the frame's timing, the ground, an
// ant's body, the ring slots the swarm starts in and the leader's run round a circle.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterMotor.h"

#include <cmath>

namespace swarmbench {

// One frame = one physics step of this many seconds.
constexpr float kStep = 0.02f;
// Metres: the radius of the circle the leader runs round.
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

inline engine::RuntimeSettings FrameSettings() {
    engine::RuntimeSettings settings;
    settings.frameSeconds = 0.02;
    settings.fixedStepSeconds = kStep;
    return settings;
}

// A 400 m square ground box with its top at y = 0.
inline void AddGround(engine::Runtime& runtime) {
    engine::GameObject* ground = runtime.CreateGameObject("Ground");
    ground->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
}

// An ant's body at `at`: an upright capsule of radius 0.3 and height 1, as a Bullet body or, with
// `agent`, as an agent of the swarm mover.
inline engine::GameObject* AddAnt(engine::Runtime& runtime, const char* name, const engine::Vector3& at,
                                  bool agent) {
    engine::GameObject* ant = runtime.CreateGameObject(name);
    ant->GetTransform()->SetPosition(at);
    auto* body = ant->AddComponent<engine::Rigidbody>();
    body->SetFreezeRotation(true, false, true);
    body->SetAgent(agent);
    auto* capsule = ant->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.0f);
    capsule->SetCenter({0.0f, 0.5f, 0.0f});
    return ant;
}

// Where follower i starts: rings round `centre`, 0.6 m apart, like the formation.
inline engine::Vector3 StartSlot(int i, const engine::Vector3& centre) {
    int ring = 0, first = 0, capacity = 1;
    while (i >= first + capacity) {
        first += capacity;
        ++ring;
        capacity = 6 * ring;
    }
    const float radius = 0.6f * static_cast<float>(ring);
    const float angle = 6.2831853f * static_cast<float>(i - first) / static_cast<float>(capacity);
    return centre + engine::Vector3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
}

}  // namespace swarmbench
