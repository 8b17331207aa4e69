#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotations.h"
#include "game/characters/CharacterMotor.h"
#include "game/combat/Healthy.h"
#include "game/items/Inventory.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "values/ScriptableFloat.h"

#include "tests/support/LoadedValues.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace swarmtests {

// A leader with its swarm, made in code. Ants have no physics body: they stay where a test puts
// them, so steering shows in their input and targets only.
class SwarmFixture : public testsupport::RuntimeTest {
protected:
    static constexpr float kEdge = 2.0f;
    static constexpr float kRadius = 1.0f;

    testsupport::LoadedValues values;
    ScriptableFloat* followers = Value("followers", 0.0f);
    engine::GameObject* templates = runtime->CreateHiddenHolder("Templates");

    // A loaded value with `id`, starting at `amount` unless a stored amount says otherwise.
    ScriptableFloat* Value(const std::string& id, float amount) { return values.Make(id, amount); }

    // A follower ant: a Follower, a Healthy of 1 and the carrying socket at Body's third child.
    static void DressAnt(engine::GameObject& ant, engine::Runtime& runtime) {
        engine::GameObject* body = runtime.CreateGameObject("Body", ant.GetTransform());
        runtime.CreateGameObject("Legs", body->GetTransform());
        runtime.CreateGameObject("Head", body->GetTransform());
        runtime.CreateGameObject("Socket", body->GetTransform());
        ant.AddComponent<Follower>();
        ant.AddComponent<Healthy>()->maxHealth = 1;
    }

    Follower* Ant(const engine::Vector3& at = {0, 0, 0}) {
        engine::GameObject* ant = Make("Ant");
        ant->GetTransform()->SetPosition(at);
        DressAnt(*ant, *runtime);
        return ant->GetComponent<Follower>();
    }

    engine::GameObject* AntTemplate() {
        engine::GameObject* prototype = Make("Ant", templates->GetTransform());
        DressAnt(*prototype, *runtime);
        return prototype;
    }

    // A leader at `at` facing `yaw` degrees (0 faces +z), with a motor unless told otherwise. Its
    // swarm is rebuilt from the follower count with `prototype`.
    EntourageManager* Leader(const engine::Vector3& at = {0, 0, 0}, float yaw = 0.0f,
                             engine::GameObject* prototype = nullptr, float radius = kRadius,
                             bool motor = true, bool inventory = false) {
        engine::GameObject* leader = Make("Leader");
        leader->GetTransform()->SetPositionAndRotation(at, engine::Rotations::Euler(0, yaw, 0));
        engine::Runtime::AwakeBatch batch(*runtime);
        if (motor) leader->AddComponent<CharacterMotor>();
        if (inventory) leader->AddComponent<Inventory>();
        auto* swarm = leader->AddComponent<EntourageManager>();
        swarm->edgeDistanceToLeader = kEdge;
        swarm->followerRadius = radius;
        swarm->entourageCount = followers;
        swarm->followerTemplate = prototype;
        return swarm;
    }

    // `count` new ants joined one by one, as spawned ants do.
    std::vector<Follower*> Join(EntourageManager& swarm, int count) {
        std::vector<Follower*> ants;
        for (int i = 0; i < count; ++i) {
            ants.push_back(Ant());
            swarm.AddNewFollower(ants.back(), false);
        }
        return ants;
    }

    static void Kill(Follower& ant) { ant.GetComponent<Healthy>()->TakeDamage(1); }

    static engine::Transform* SocketOf(Follower& ant) { return ant.GetTransform()->GetChild(0)->GetChild(2); }

    static engine::Vector3 Slot(const EntourageManager& swarm, std::size_t i) {
        return swarm.GetFormation().Center + swarm.GetFormation().Positions.at(i);
    }
};

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace swarmtests
