/*
 * Loads a leader from a scene file and takes it through steering, attacking and entering the
 * colony in one run. Touch input goes through the scene's joystick to PlayerMotor and on to the
 * rigidbody's velocity, while CharacterAttacker strikes a dummy on its own cooldown. The expected
 * numbers depend on values stored in the scene, so changing that file can break this test.
 */
#include "game/characters/PlayerMotor.h"
#include "game/combat/CharacterAttacker.h"
#include "game/combat/Healthy.h"

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using engine::Vector2;
using engine::Vector3;

const std::string kContent =
    (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content").string();

class LeaderContentTest : public testsupport::RuntimeTest {
protected:
    engine::ScriptedInput& input = engine::ScriptedInput::Install(*runtime);
    engine::UiSystem& ui = engine::UiSystem::Install(*runtime);
    // The scene's leader moves through a rigidbody, so the physics world is installed before
    // anything is loaded.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*runtime);
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, kContent);
};

TEST_F(LeaderContentTest, ASceneLeaderSteersByTheJoystickAttacksAndEntersTheColony) {
    engine::Screen::SetSize(1080, 1920);
    const engine::SceneLoadResult result = scenes.LoadSceneFile(kContent + "/scenes/Leader.scene.json");
    ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().message);
    auto* leader = runtime->FindFirst<PlayerMotor>();
    auto* attacker = runtime->FindFirst<CharacterAttacker>();
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(attacker, nullptr);
    // Found by position among the scene's roots: reordering them in the file would pick the wrong
    // objects.
    engine::GameObject* dummy = result.scene->Roots()[2];
    engine::GameObject* door = result.scene->Roots()[3];
    engine::GameObject* marker = result.scene->Roots()[4];

    // The stick reaches 337.5 px: half of it to the right is the input (0.5, 0).
    const int frame = static_cast<int>(engine::Time::FrameCount());
    input.PressAt(frame + 1, Vector2(500, 900));
    // 168.75 / 337.5 = 0.5 of the stick's reach.
    input.MoveAt(frame + 2, Vector2(500 + 168.75f, 900));
    runtime->StepFrames(2);
    ASSERT_NE(leader->GetJoystick(), nullptr);
    runtime->StepSeconds(0.1);
    EXPECT_NEAR(leader->InputDirection().x, 0.5f, 1e-5f);
    // Input 0.5 times speed 4 gives 2 units per second, which is half of full speed in the check
    // below.
    EXPECT_NEAR(leader->GetBody()->Velocity().x, 2.0f, 1e-4f) << "movementSpeed 4 from the scene";
    EXPECT_NEAR(leader->GetCurrentNormalizedSpeed(), 0.5f, 1e-4f);

    EXPECT_FLOAT_EQ(attacker->GetAttackCooldown(), 0.25f);
    attacker->SetAttackTarget(dummy->GetComponent<Healthy>());
    runtime->StepSeconds(0.3);  // swings at once and 0.25 s later
    EXPECT_EQ(dummy->GetComponent<Healthy>()->CurHealth(), 3);
    EXPECT_FALSE(marker->ActiveSelf()) << "the performer's hook is bound from the scene";

    leader->EnterColony();
    // The door goes and the leader is disabled within the call, as no step lies between.
    EXPECT_FALSE(door->ActiveSelf());
    EXPECT_FALSE(leader->Enabled());
}

}  // namespace
