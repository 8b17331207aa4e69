/*
 * Drives one ant with the shipped "anim/Ant" controller and checks the states it reaches, the pose
 * it gives the renderer and the clip events it fires. The tests set floats or triggers on the
 * animator, step the runtime, then read the results; a parameter shows its effect in a step after
 * it is set. Layer 0 has states such as Idle, Run and Die, while layer 1 has Strike, Rest and Off,
 * so a strike can play over a run.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ProceduralClip.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/AntRenderer.h"

#include <filesystem>

namespace animtest {
namespace {

using engine::Animator;

// From tests/engine/anim, three steps up reach the folder that holds both tests and content.
const std::string kShippedContent =
    (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content")
        .lexically_normal()
        .string();

// Stands in for the relay that turns clip events into the game's hooks.
class EventRelay : public engine::Component {
public:
    // Each call stores its frame number, so a test can check how often an event fired and on which
    // frame.
    std::vector<std::uint64_t> event1, event2;
    void Event1() { event1.push_back(engine::Time::FrameCount()); }
    void Event2() { event2.push_back(engine::Time::FrameCount()); }
    static const engine::TypeInfo& typeInfo;
};
const engine::TypeInfo& EventRelay::typeInfo = engine::Reflect<EventRelay>("AnimTestEventRelay")
                                                   .Base<engine::Component>()
                                                   .Operation("Event1", &EventRelay::Event1)
                                                   .Operation("Event2", &EventRelay::Event2);

class AntControllerTest : public testsupport::RuntimeTest {
protected:
    // When an ASSERT fails here, gtest skips the test body, so the tests can use the pointers
    // without checking them.
    void SetUp() override {
        engine::AnimatorController* controller = library->Get<engine::AnimatorController>("anim/Ant");
        ASSERT_NE(controller, nullptr);
        engine::GameObject* ant = Make("Ant");
        renderer = ant->AddComponent<engine::AntRenderer>();
        relay = ant->AddComponent<EventRelay>();
        animator = ant->AddComponent<Animator>();
        animator->controller = controller;
        runtime->Step();
        ASSERT_EQ(log.Count(engine::Log::Level::Error), 0u);
    }

    // Initialised once the base class has made the runtime, which takes ownership; this plain
    // pointer must not be deleted.
    engine::ContentLibrary* library =
        runtime->AddSystem(std::make_unique<engine::ContentLibrary>(*runtime, kShippedContent));
    engine::AntRenderer* renderer = nullptr;
    EventRelay* relay = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AntControllerTest, TheAntSpawnsRunsAndStopsOnItsParameters) {
    EXPECT_EQ(animator->CurrentState(0), "Idle");
    animator->SetTrigger("Spawn");
    runtime->Step();
    EXPECT_NEAR(renderer->pose.scale, 0.0f, 1e-6f) << "a spawned ant pops up from nothing";
    animator->SetFloat("MovementSpeed", 0.8f);
    float biggest = 0.0f;
    // Thirty steps are half a second. The largest scale is kept because the pop overshoots full
    // size and then settles at 1, which the last frame alone would not show.
    for (int frame = 0; frame < 30; ++frame) {
        runtime->Step();
        biggest = std::max(biggest, renderer->pose.scale);
    }
    EXPECT_GT(biggest, 1.05f);
    EXPECT_FLOAT_EQ(renderer->pose.scale, 1.0f);
    EXPECT_EQ(animator->CurrentState(0), "Run") << "moving when the pop ends, it runs on";
    EXPECT_FLOAT_EQ(renderer->pose.runAmount, 0.8f);

    animator->SetFloat("MovementSpeed", 0.0f);
    animator->SetFloat("MovementDirectionAngle", 45.0f);
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(0), "Idle");
    EXPECT_FLOAT_EQ(renderer->pose.runAmount, 0.0f);
}

TEST_F(AntControllerTest, AStrikeOverARunLandsOnceAtItsMomentAtTheAttackSpeed) {
    animator->SetFloat("MovementSpeed", 1.0f);
    animator->SetFloat("HitSpeed", 2.9f);  // a cooldown of about 0.5 s
    runtime->Step();
    animator->SetTrigger("Hit");
    runtime->Step();
    // The event's frame is counted from here, where the strike begins. At 60 frames a second a
    // pass lasts 60 / 2.9 = 20.7 frames; 0.4 of that is 8.3, so the first frame past it is the
    // ninth.
    const std::uint64_t swing = engine::Time::FrameCount();
    float furthest = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {  // a pass of 1/2.9 s is 20.7 frames
        runtime->Step();
        furthest = std::max(furthest, renderer->pose.strike);
        EXPECT_FLOAT_EQ(renderer->pose.runAmount, 1.0f) << "the legs keep running under the strike";
    }
    EXPECT_GT(furthest, 0.95f);
    ASSERT_EQ(relay->event1.size(), 1u);
    EXPECT_EQ(relay->event1[0], swing + 9) << "0.4 of 20.7 frames is 8.3";
    EXPECT_EQ(animator->CurrentState(1), "Strike");
    // This is frame 21 after the start, the first one past 20.7, so the strike has ended.
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(1), "Rest");
    EXPECT_FLOAT_EQ(renderer->pose.strike, 0.0f);

    animator->SetFloat("ShredSpeed", 1.45f);
    animator->SetTrigger("Shred");
    runtime->StepFrames(1 + 42);  // a pass of 1/1.45 s is 41.4 frames
    EXPECT_EQ(relay->event2.size(), 1u);
    EXPECT_EQ(relay->event1.size(), 1u);
    EXPECT_EQ(animator->CurrentState(1), "Rest");
}

TEST_F(AntControllerTest, AHitFlashesOverAnythingAndDeathEndsTheOtherLayers) {
    animator->SetTrigger("Hit");
    animator->SetTrigger("GotHit");
    runtime->Step();
    EXPECT_FLOAT_EQ(renderer->pose.hitFlash, 1.0f);
    EXPECT_EQ(animator->CurrentState(1), "Strike");

    animator->SetTrigger("Die");
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(0), "Die");
    EXPECT_EQ(animator->CurrentState(1), "Off") << "one trigger moves every layer that waits for it";
    EXPECT_FALSE(animator->IsTriggerSet("Die"));
    runtime->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(renderer->pose.death, 1.0f);
    EXPECT_FLOAT_EQ(renderer->pose.strike, 0.0f);

    // Triggers set after death must not revive the ant or start a strike. The event list spans the
    // whole test, so it also covers the first strike, which death cut off one step after it began.
    animator->SetTrigger("Spawn");
    animator->SetTrigger("Hit");
    runtime->StepFrames(10);
    EXPECT_EQ(animator->CurrentState(0), "Die");
    EXPECT_TRUE(relay->event1.empty()) << "the strike was cut short by the death";
}

TEST_F(AntControllerTest, ImmediateDeathAndEnteringTheColonyHoldTheirLastPose) {
    struct Case {
        const char* trigger;
        // A pointer to member lets one loop read a different pose channel for each trigger.
        float engine::AntPose::*channel;
        float end;
    };
    const Case cases[] = {{"DieImmediate", &engine::AntPose::death, 1.0f},
                          {"EnterColony", &engine::AntPose::sink, engine::ProceduralClip::kSinkDepth}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Without this the second case would begin in the state where the first one ended.
        animator->SetEnabled(false);
        animator->SetEnabled(true);  // back to the start, as a reused ant
        runtime->Step();
        animator->SetTrigger(c.trigger);
        runtime->StepFrames(2);
        if (std::string(c.trigger) == "DieImmediate") {
            EXPECT_FLOAT_EQ(renderer->pose.*c.channel, c.end) << "at once";
        }
        // Gives the sink time to finish, and shows that the death pose stays at its end value.
        runtime->StepSeconds(1.0);
        EXPECT_FLOAT_EQ(renderer->pose.*c.channel, c.end);
        EXPECT_EQ(animator->CurrentState(1), "Off");
    }
}

}  // namespace
}  // namespace animtest
