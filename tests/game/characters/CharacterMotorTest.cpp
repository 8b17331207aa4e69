/*
 * Checks how an ant's motor turns input into velocity and facing, when it stops obeying, and how
 * its timed looks behave. Walking tests use Ant, which has a body, and advance by fixed physics
 * steps; look tests use Turner, which has none, and advance by frames or seconds. Input is stored
 * by ApplyInput and acts on the next physics step, so velocities are read after stepping. Angles
 * are compared as yaw, which runs from -180 to 180 degrees.
 */
#include "game/characters/CharacterMotor.h"
#include "game/characters/Joystick.h"
#include "game/characters/PlayerMotor.h"
#include "game/combat/Healthy.h"

#include "engine/core/Time.h"
#include "engine/math/Rotations.h"
#include "engine/math/Vectors.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

// Seconds per physics step; the expected turn per step and fall speed are worked out from it.
constexpr float kStep = 0.02f;

// Yaw of a forward vector in degrees: 0 facing +Z, 90 facing +X.
float Yaw(const Vector3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

class CharacterMotorTest : public testsupport::RuntimeTest {
protected:
    // Installed with the fixture, so the physics world exists before an ant gets its body.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*runtime);

    // An upright ant in the air: nothing but gravity (if asked) acts on its body.
    template <class Motor = CharacterMotor>
    Motor* Ant(const Vector3& at = {0, 10, 0}, bool gravity = true) {
        // The motor is added last, when the capsule and the body are already on the ant. Rotation
        // is frozen about x and z, so physics cannot tip the ant over, while y stays free for
        // turning.
        engine::GameObject* ant = Make("Ant");
        ant->GetTransform()->SetPosition(at);
        auto* capsule = ant->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.0f);
        auto* body = ant->AddComponent<engine::Rigidbody>();
        body->SetFreezeRotation(true, false, true);
        body->SetUseGravity(gravity);
        return ant->AddComponent<Motor>();
    }

    // A turning-only ant (no body), for the looks.
    CharacterMotor* Turner() {
        engine::GameObject* ant = Make("Turner");
        return ant->AddComponent<CharacterMotor>();
    }

    // One physics step per frame.
    void StepPhysics(int steps) {
        for (int i = 0; i < steps; ++i) runtime->StepFrame(kStep);
    }
};

// Input x drives world x and input y drives world z, each times 10. In the first case (0.5, 0.5)
// gives a velocity of (5, 0, 5) and a target yaw of 45; one step covers 20 % of that, 9 degrees,
// and leaves a direction angle of 36.
TEST_F(CharacterMotorTest, InputBecomesHorizontalVelocityAndTheAntTurnsTowardsIt) {
    struct Case {
        Vector3 input;
        Vector3 velocity;  // horizontal part, movementSpeed 10
        float firstStepYaw;
        float finalYaw;
    };
    // Each step covers rotationSpeed × step = 20 % of the remaining turn.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.0f}, {5, 0, 5}, 9.0f, 45.0f},
        {{1.0f, 0.0f, 0.0f}, {10, 0, 0}, 18.0f, 90.0f},
        {{-0.3f, 0.0f, 7.0f}, {-3, 0, 0}, -18.0f, -90.0f},  // z of the input is not read
        {{0.0f, 1.0f, 0.0f}, {0, 0, 10}, 0.0f, 0.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        CharacterMotor* motor = Ant({x += 100.0f, 10, 0});  // far from the ants of earlier cases
        engine::Transform* transform = motor->GetTransform();
        // This step runs before the input is given, so gravity has acted for two steps when the
        // fall speed is checked: 9.81 x 2 x 0.02 = 0.39.
        StepPhysics(1);
        motor->ApplyInput(c.input);
        StepPhysics(1);
        const Vector3 v = motor->GetBody()->Velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
        EXPECT_NEAR(v.y, -9.81f * 2 * kStep, 1e-3f) << "the vertical velocity is left to gravity";
        EXPECT_NEAR(Yaw(transform->Forward()), c.firstStepYaw, 0.05f);
        EXPECT_NEAR(motor->GetDirectionAngle(), c.finalYaw - c.firstStepYaw, 0.05f);
        // The length includes the falling part of the velocity, so the normalized speed is
        // slightly above the horizontal share.
        EXPECT_NEAR(motor->GetCurrentNormalizedSpeed(), glm::length(v) / 10.0f, 1e-5f);

        // After 60 more steps 0.8 to the power of 60 of the turn is left, far less than the 0.05
        // degrees allowed.
        StepPhysics(60);
        EXPECT_NEAR(Yaw(transform->Forward()), c.finalYaw, 0.05f);
        EXPECT_NEAR(motor->GetDirectionAngle(), 0.0f, 0.05f);
        EXPECT_GT(transform->Up().y, 0.9999f);
        runtime->Destroy(motor->GetGameObject());
    }
}

// Gravity is off, so the whole velocity can be compared with zero. Five steps leave 90 x 0.8^5,
// about 29 degrees, still to turn; the assertion makes sure the ant is mid-turn, since otherwise
// an unchanged facing would prove nothing.
TEST_F(CharacterMotorTest, ZeroInputStopsAtOnceAndKeepsTheFacing) {
    CharacterMotor* motor = Ant({0, 10, 0}, false);
    motor->ApplyInput({1, 0, 0});
    StepPhysics(5);
    const engine::Quaternion facing = motor->GetTransform()->Rotation();
    ASSERT_GT(std::fabs(motor->GetDirectionAngle()), 1.0f);
    motor->ApplyInput({0, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(motor->GetBody()->Velocity(), Vector3(0.0f));
    EXPECT_EQ(motor->GetTransform()->Rotation(), facing);
    EXPECT_EQ(motor->GetDirectionAngle(), 0.0f);
    EXPECT_EQ(motor->GetCurrentNormalizedSpeed(), 0.0f);
}

// Death takes away control and disables the motor, yet the horizontal speed of 10 still has to be
// brought to zero while gravity goes on.
TEST_F(CharacterMotorTest, DeathStopsTheAntHorizontallyButItKeepsFalling) {
    CharacterMotor* motor = Ant();
    auto* healthy = motor->GetGameObject()->AddComponent<Healthy>();
    healthy->maxHealth = 5;
    StepPhysics(1);
    motor->ApplyInput({1, 0, 0});
    StepPhysics(5);
    const Vector3 before = motor->GetBody()->Velocity();
    const float height = motor->GetTransform()->Position().y;
    ASSERT_NEAR(before.x, 10.0f, 1e-4f);

    healthy->TakeDamage(5);
    EXPECT_FALSE(motor->IsControllable());
    EXPECT_FALSE(motor->Enabled());
    // Would send the ant along +Z if a dead motor still took input.
    motor->ApplyInput({0, 1, 0});
    StepPhysics(5);
    const Vector3 after = motor->GetBody()->Velocity();
    EXPECT_NEAR(after.x, 0.0f, 1e-5f);
    EXPECT_NEAR(after.z, 0.0f, 1e-5f);
    // Five steps of gravity add about 0.98 to the fall speed, so 0.5 leaves a clear margin.
    EXPECT_LT(after.y, before.y - 0.5f) << "still falling, faster";
    EXPECT_LT(motor->GetTransform()->Position().y, height);
}

TEST_F(CharacterMotorTest, AnAntThatLoadsDeadDoesNotWalk) {
    CharacterMotor* motor = Ant();
    auto* healthy = motor->GetGameObject()->AddComponent<Healthy>();
    healthy->maxHealth = 0;  // no health at load: a trivial death
    // Given before the first step, so the input is already waiting when the ant loads with no
    // health; the death must win.
    motor->ApplyInput({1, 0, 0});
    StepPhysics(3);
    EXPECT_TRUE(healthy->IsDead());
    EXPECT_FALSE(motor->IsControllable());
    EXPECT_NEAR(motor->GetBody()->Velocity().x, 0.0f, 1e-5f);
}

TEST_F(CharacterMotorTest, AfterEnteringTheColonyInputChangesNothing) {
    CharacterMotor* motor = Ant({0, 10, 0}, false);
    std::vector<std::string> journal;
    motor->OnEnterColony.AddListener([&] {
        // Records the state that listeners see during the event: control is already gone, but the
        // motor is still enabled. It is disabled by the time EnterColony returns.
        journal.push_back(std::string("controllable=") + (motor->IsControllable() ? "1" : "0") +
                          " enabled=" + (motor->Enabled() ? "1" : "0"));
    });
    motor->OnSpawn.AddListener([&] { journal.push_back("spawn"); });
    motor->Spawned();
    motor->ApplyInput({1, 0, 0});
    StepPhysics(3);
    motor->EnterColony();
    EXPECT_EQ(journal, (std::vector<std::string>{"spawn", "controllable=0 enabled=1"}));
    EXPECT_FALSE(motor->Enabled());

    // Three steps leave about 46 degrees of the turn to +X, so an equal rotation later shows that
    // the old turn stops as well as that the new input is ignored.
    const engine::Quaternion facing = motor->GetTransform()->Rotation();
    motor->ApplyInput({0, -1, 0});
    StepPhysics(5);
    EXPECT_NEAR(motor->GetBody()->Velocity().z, 0.0f, 1e-5f);
    EXPECT_EQ(motor->GetTransform()->Rotation(), facing);
}

TEST_F(CharacterMotorTest, LooksAtOnceAreLevelAndIgnoreNothingToFace) {
    struct Case {
        const char* name;
        Vector3 at;   // the ant's position
        Vector3 aim;  // a direction, or a point for the point look
        bool point;
        float yaw;  // expected facing afterwards
    };
    // Height is dropped before the yaw is taken. From (1, 0, 1) to the point (1, 4, 3) the
    // difference is (0, 4, 2), which leaves +Z and a yaw of 0.
    const Case cases[] = {
        {"direction", {0, 0, 0}, {1, 0, 0}, false, 90.0f},
        {"tilted direction", {0, 0, 0}, {0, -5, -1}, false, 180.0f},
        {"point on higher ground", {1, 0, 1}, {1, 4, 3}, true, 0.0f},
        {"point above a raised ant", {0, 3, 0}, {-2, 9, 0}, true, -90.0f},
        // Nothing horizontal to face: the ant keeps facing where it did (+X from the setup).
        {"straight up", {0, 0, 0}, {0, 1, 0}, false, 90.0f},
        {"point right below", {2, 5, 2}, {2, 0, 2}, true, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterMotor* motor = Turner();
        engine::Transform* transform = motor->GetTransform();
        transform->SetPosition(c.at);
        transform->SetRotation(engine::Rotations::Euler(0, 90, 0));
        if (c.point) {
            // A duration of 0 must turn the ant within the call, as no step follows.
            motor->LookAtPoint(c.aim, 0.0f);
        } else {
            motor->LookAtDirection(c.aim, 0.0f);
        }
        // Wraps the difference, so that -180 and 180 count as the same facing.
        EXPECT_NEAR(std::remainder(Yaw(transform->Forward()) - c.yaw, 360.0f), 0.0f, 1e-3f);
        EXPECT_GT(transform->Up().y, 0.99999f) << "never tilts";
    }
}

TEST_F(CharacterMotorTest, ALookReplacedMidTurnNeverFinishesTheFirstOne) {
    CharacterMotor* motor = Turner();
    engine::Transform* transform = motor->GetTransform();
    runtime->Step();
    // A quarter turn in half a second: after 0.25 s the ant should be at 45 degrees.
    motor->LookAtDirection({1, 0, 0}, 0.5f);
    EXPECT_NEAR(Yaw(transform->Forward()), 0.0f, 1e-4f) << "the first step carries t = 0";
    runtime->StepSeconds(0.25);
    EXPECT_NEAR(Yaw(transform->Forward()), 45.0f, 1.0f) << "linear in time";

    // The second ends long before the first would have; nothing of the first may follow.
    motor->LookAtDirection({-1, 0, 0}, 0.2f);
    std::vector<float> yaws;
    for (int i = 0; i < 36; ++i) {
        runtime->Step();
        yaws.push_back(Yaw(transform->Forward()));
    }
    // The first look would have carried on from 45 towards 90, so a yaw above 45.5 would mean that
    // it was still running. From index 13 on the second look must have ended and must hold -90.
    EXPECT_LT(*std::max_element(yaws.begin(), yaws.end()), 45.5f);
    for (std::size_t i = 13; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], -90.0f, 1e-3f) << "frame " << i;
    EXPECT_FALSE(motor->LookingRoutine().IsRunning());
}

// The target moves halfway through the look, from +X to -Z and higher up. The ant has to end on
// the new direction and stay level.
TEST_F(CharacterMotorTest, ALookAtATargetFollowsItWhileItMoves) {
    CharacterMotor* motor = Turner();
    engine::Transform* transform = motor->GetTransform();
    engine::GameObject* target = Make("Target");
    target->GetTransform()->SetPosition({5, 2, 0});
    runtime->Step();
    motor->LookAtPoint(target->GetTransform(), 0.3f);
    runtime->StepSeconds(0.15);
    target->GetTransform()->SetPosition({0, 7, -5});
    runtime->StepSeconds(0.3);
    // Facing -Z can come out as 180 or -180, hence the absolute value.
    EXPECT_NEAR(std::fabs(Yaw(transform->Forward())), 180.0f, 1e-3f);
    EXPECT_GT(transform->Up().y, 0.99999f);

    // A target that goes mid-turn leaves the ant on the last direction it gave.
    target->GetTransform()->SetPosition({-4, 0, 0});
    motor->LookAtPoint(target->GetTransform(), 0.3f);
    runtime->StepSeconds(0.15);
    // The turn goes from 180, the same as -180, to -90, so halfway is about -135. The limits show
    // that the ant was still turning when the target was destroyed.
    const float halfway = Yaw(transform->Forward());
    runtime->Destroy(target);
    runtime->StepSeconds(0.3);
    EXPECT_NEAR(Yaw(transform->Forward()), -90.0f, 1e-3f);
    EXPECT_GT(halfway, -179.0f);
    EXPECT_LT(halfway, -91.0f);
}

TEST_F(CharacterMotorTest, PlayerMotorTakesEveryJoystickReportAsItsInput) {
    auto* joystick = Make("Joystick")->AddComponent<ZUtilities::Joystick>();
    PlayerMotor* leader = Ant<PlayerMotor>();
    StepPhysics(1);
    // The leader has to find the joystick itself, as nothing hands it over.
    ASSERT_EQ(leader->GetJoystick(), joystick);

    joystick->OnValueChange.Invoke(Vector3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(leader->InputDirection(), Vector3(0.5f, 0.5f, 0.0f));
    StepPhysics(1);
    const Vector3 v = leader->GetBody()->Velocity();
    EXPECT_NEAR(v.x, 5.0f, 1e-4f);
    EXPECT_NEAR(v.z, 5.0f, 1e-4f);
    // Speed follows the length of the input: (0.5, 0.5) gives 7.07 and is not raised to the full
    // 10.
    EXPECT_NEAR(std::hypot(v.x, v.z), 7.071f, 1e-3f);

    joystick->OnValueChange.Invoke(Vector3(0.0f));
    StepPhysics(1);
    EXPECT_NEAR(leader->GetBody()->Velocity().x, 0.0f, 1e-5f);
}

// One bad component refuses the whole input and logs a message. The earlier 0.25 stays in force,
// so the ant still walks at 0.25 x 10 = 2.5.
TEST_F(CharacterMotorTest, InputThatIsNotANumberIsRefused) {
    CharacterMotor* motor = Ant({0, 10, 0}, false);
    motor->ApplyInput({0.25f, 0, 0});
    motor->ApplyInput({NAN, 0, 0});
    EXPECT_EQ(motor->InputDirection(), Vector3(0.25f, 0, 0));
    EXPECT_TRUE(log.Contains("not a number"));
    StepPhysics(2);
    EXPECT_NEAR(motor->GetBody()->Velocity().x, 2.5f, 1e-4f);
}

}  // namespace
