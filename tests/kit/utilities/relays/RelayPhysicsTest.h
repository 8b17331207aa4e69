#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/RuntimeTest.h"

#include <string>

namespace relaytest {

// A runtime with a physics world, stepped one physics step per frame.
class RelayPhysicsTest : public testsupport::RuntimeTest {
protected:
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*runtime);

    void StepPhysics(int steps) {
        for (int i = 0; i < steps; ++i) runtime->StepFrame(0.02);
    }

    // A unit box at `at` on `layer`; a trigger pair needs a body on one side, so `body` adds one
    // that ignores gravity.
    engine::GameObject* Box(const std::string& name, const engine::Vector3& at, int layer = 0,
                            bool trigger = false, bool body = false) {
        engine::GameObject* object = Make(name);
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(at);
        object->AddComponent<engine::BoxCollider>()->SetTrigger(trigger);
        if (body) object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        return object;
    }
};

}  // namespace relaytest
