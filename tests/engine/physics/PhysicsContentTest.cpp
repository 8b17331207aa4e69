/*
 * Loads a scene from JSON text and checks that bodies, colliders and the layer matrix come out
 * with the values written there and then behave accordingly. Each test's text is saved under a
 * temporary folder and read back through the scene manager, so the path from file to running
 * components is covered. Both the physics world and the scene manager have to be installed before
 * a load, which SetUp does.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// The physics components and the collision matrix as a scene file gives them.
class PhysicsContentTest : public testsupport::RuntimeTest {
protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("antswarm-physics-" + std::to_string(::getpid()));

    void SetUp() override {
        std::filesystem::create_directories(root / "scenes");
        engine::PhysicsWorld::Install(*runtime);
        engine::SceneManager::Install(*runtime, root.string());
    }
    void TearDown() override {
        // The runtime is taken down first, while the folder the scene manager was given still
        // exists.
        RuntimeTest::TearDown();
        std::filesystem::remove_all(root);
    }

    engine::SceneLoadResult Load(const std::string& text) {
        const auto path = root / "scenes" / "Physics.scene.json";
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // written before the file is loaded.
        std::ofstream(path) << text;
        return engine::SceneManager::Current()->LoadSceneFile(path.string());
    }
};

TEST_F(PhysicsContentTest, SceneGivesBodiesCollidersAndTheMatrix) {
    const auto result = Load(R"({ "objects": [
        { "name": "Settings", "components": [ { "type": "PhysicsSettings",
          "ignoreLayerCollisions": [ { "a": 8, "b": 8 } ] } ] },
        { "name": "Ground", "transform": { "position": [0, -0.5, 0] },
          "components": [ { "type": "BoxCollider", "size": [50, 1, 50] } ] },
        { "name": "Ant", "layer": 8, "transform": { "position": [0, 2, 0] },
          "components": [ { "type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.3, "height": 1, "direction": 1 },
                          { "type": "Rigidbody", "mass": 2, "freezeRotationX": true, "freezeRotationZ": true } ] },
        { "name": "Area", "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4] } ] }
    ] })");
    // The first error is read only if there is one, since front() on an empty list is undefined.
    ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().ToString());
    EXPECT_FALSE(engine::Physics::GetLayerCollision(8, 8));
    // Only the listed pair is switched off; layer 8 must still meet the ground on layer 0.
    EXPECT_TRUE(engine::Physics::GetLayerCollision(8, 0));

    // The scene holds a single Rigidbody, so the first one found is the ant's.
    auto* ant = runtime->FindFirst<engine::Rigidbody>();
    ASSERT_NE(ant, nullptr);
    EXPECT_FLOAT_EQ(ant->Mass(), 2.0f);
    EXPECT_TRUE(ant->FreezeRotationX());
    EXPECT_FALSE(ant->FreezeRotationY());
    auto* capsule = ant->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);
    EXPECT_FLOAT_EQ(capsule->Center().y, 0.5f);

    // The fall of 2 takes about 0.64 s, leaving over two seconds to settle. The trigger area round
    // the origin must not hold the ant up.
    runtime->StepSeconds(3.0);
    // The capsule's bottom (centre 0.5 above the origin, half height 0.5) rests on the ground.
    EXPECT_NEAR(ant->GetTransform()->Position().y, 0.0f, 0.05f);
}

}  // namespace
