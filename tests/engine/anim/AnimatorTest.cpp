/*
 * Runs animators frame by frame and checks which state a layer is in, when clip events fire and
 * what pose comes out. A test typically loads a controller from JSON, sets parameters or triggers,
 * then steps the runtime, and the step acts on what was set. Expected frame counts rest on the
 * default step of 1/60 s. Events reach probe components through the operation names these register
 * by reflection, and the probes note frame numbers that can be compared with the frame in which a
 * state was entered. The last test calls the clip curves directly, without a runtime.
 */
#include "tests/engine/anim/AnimTestContent.h"

#include "engine/anim/ProceduralClip.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/AntRenderer.h"

#include <cmath>
#include <numbers>

namespace animtest {
namespace {

using engine::Animator;
using engine::AnimatorController;

// Receives clip events: notes the frame of every call of each operation.
class EventProbe : public engine::Component {
public:
    // One entry for each call, so the size counts calls and the values tell in which frame they
    // came.
    std::vector<std::uint64_t> landed, bitten, stepped;
    void Land() { landed.push_back(engine::Time::FrameCount()); }
    void Bite() { bitten.push_back(engine::Time::FrameCount()); }
    void Step() { stepped.push_back(engine::Time::FrameCount()); }
    // A clip event supplies no value, so an event naming this operation must be logged as an error
    // in the content instead of calling it.
    void TakesAValue(int) {}
    static const engine::TypeInfo& typeInfo;
};
// Clip events find operations by these strings, so each must match the 'operation' value in the
// JSON.
const engine::TypeInfo& EventProbe::typeInfo = engine::Reflect<EventProbe>("AnimTestEventProbe")
                                                   .Base<engine::Component>()
                                                   .Operation("Land", &EventProbe::Land)
                                                   .Operation("Bite", &EventProbe::Bite)
                                                   .Operation("Step", &EventProbe::Step)
                                                   .Operation("TakesAValue", &EventProbe::TakesAValue);

class AnimatorTest : public AnimTest {
protected:
    void SetUp() override {
        // The base creates the folder that LoadController writes into, so it has to run first.
        AnimTest::SetUp();
        body = LoadController("Body", kBodyController);
        ASSERT_NE(body, nullptr);
    }
    AnimatorController* body = nullptr;

    // Steps until the layer is in `state`; the number of frames it took, or -1.
    int FramesUntil(Animator& animator, const std::string& state, int maxFrames = 600) {
        // Each round steps before it looks, so a layer already in the state still costs one frame
        // and gives 1, not 0. The default limit of 600 frames is 10 s at 1/60 s.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            runtime->Step();
            if (animator.CurrentState(0) == state) return frame;
        }
        return -1;
    }
};

TEST_F(AnimatorTest, ParametersAndTriggersAreSetByNameAndUnknownNamesAreReportedOncePerAnimator) {
    Animator* animator = MakeAnimator(body);
    EXPECT_FLOAT_EQ(animator->GetFloat("HitSpeed"), 1.0f) << "a parameter starts at its declared value";
    animator->SetFloat("HitSpeed", 3.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("HitSpeed"), 3.0f);

    EXPECT_FALSE(animator->IsTriggerSet("Shred"));
    animator->SetTrigger("Shred");
    EXPECT_TRUE(animator->IsTriggerSet("Shred"));
    animator->ResetTrigger("Shred");
    EXPECT_FALSE(animator->IsTriggerSet("Shred"));
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);

    // Three rounds make six calls with 'MovementSped', half of them SetFloat and half GetFloat,
    // yet one line is expected: the report is tied to the name, not to the call or the method.
    for (int i = 0; i < 3; ++i) {
        animator->SetFloat("MovementSped", 1.0f);
        EXPECT_FLOAT_EQ(animator->GetFloat("MovementSped"), 0.0f);
        animator->SetTrigger("Attack");
        animator->ResetTrigger("Attack");
        animator->SetFloat("Hit", 1.0f);  // a trigger is not a float
    }
    EXPECT_EQ(LinesWith("'MovementSped'"), 1u);
    EXPECT_EQ(LinesWith("did you mean 'MovementSpeed'"), 1u);
    EXPECT_EQ(LinesWith("'Attack'"), 1u);
    EXPECT_EQ(LinesWith("'Hit' is a trigger"), 1u);
    EXPECT_FLOAT_EQ(animator->GetFloat("MovementSpeed"), 0.0f) << "an unknown name changes nothing";

    Animator* other = MakeAnimator(body, "Other ant");
    other->SetTrigger("Attack");
    EXPECT_EQ(LinesWith("'Attack'"), 2u) << "each animator reports for itself";
    EXPECT_EQ(LinesWith("Animator on 'Other ant'"), 1u);
}

TEST_F(AnimatorTest, ATriggerTakesItsTransitionAndIsConsumedOthersWaitUntilTheyApply) {
    Animator* animator = MakeAnimator(body);
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(0), "Idle") << "a layer starts in its first state";

    animator->SetTrigger("Hit");
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(0), "Strike");
    EXPECT_FALSE(animator->IsTriggerSet("Hit")) << "the transition took the trigger";

    // Shred only leads out of Idle: it stays set through the strike and is taken afterwards.
    animator->SetTrigger("Shred");
    // The frame that brings the strike back to Idle does not go on to Nibble as well; the waiting
    // Shred is taken one step later.
    EXPECT_GT(FramesUntil(*animator, "Idle"), 0);
    EXPECT_TRUE(animator->IsTriggerSet("Shred"));
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(0), "Nibble");
    EXPECT_FALSE(animator->IsTriggerSet("Shred"));

    animator->SetTrigger("Die");
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(0), "Dead");
    // The transition from '*' to Strike does not apply here: a final state shuts out '*' too, so
    // the trigger is left unused.
    animator->SetTrigger("Hit");
    runtime->StepFrames(5);
    EXPECT_EQ(animator->CurrentState(0), "Dead") << "nothing leaves a final state";
    EXPECT_TRUE(animator->IsTriggerSet("Hit"));

    // Enabled again (a pooled ant coming back), it starts over and keeps its parameters.
    animator->SetFloat("HitSpeed", 2.0f);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    // Hit was not taken in Dead. Were it still set, the '*' transition would lead to Strike in the
    // next step and hide that the layer starts over in Idle.
    animator->ResetTrigger("Hit");
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(0), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("HitSpeed"), 2.0f);
}

// Sets the trigger "Hit" on its animator when its operation is called.
class HitAgain : public engine::Component {
public:
    void Again() { GetComponent<Animator>()->SetTrigger("Hit"); }
    static const engine::TypeInfo& typeInfo;
};
const engine::TypeInfo& HitAgain::typeInfo =
    engine::Reflect<HitAgain>("AnimTestHitAgain").Base<engine::Component>().Operation("Again", &HitAgain::Again);

TEST_F(AnimatorTest, ATriggerSetAgainInTheFrameThatTookItStaysSet) {
    // The event at time 0 fires in the very frame that enters the strike. The trigger therefore
    // has to be cleared before events are called, or the clearing would wipe out the new Hit. The
    // way into Strike leads from Idle only, so the new trigger waits instead of restarting the
    // strike.
    AnimatorController* again = LoadController("Again", R"({
      "triggers": ["Hit"],
      "layers": [ { "states": [
          { "name": "Idle" },
          { "name": "Strike", "clip": "Strike", "length": 0.5, "events": [ { "time": 0, "operation": "Again" } ] } ],
        "transitions": [ { "from": "Idle", "to": "Strike", "trigger": "Hit" },
                         { "from": "Strike", "to": "Idle", "exitTime": 1 } ] } ]
    })");
    ASSERT_NE(again, nullptr);
    Animator* animator = MakeAnimator(again);
    animator->GetGameObject()->AddComponent<HitAgain>();
    runtime->Step();
    animator->SetTrigger("Hit");
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(0), "Strike");
    EXPECT_TRUE(animator->IsTriggerSet("Hit")) << "set by the strike's own event, for the next strike";
}

TEST_F(AnimatorTest, ParametersAndSpeedThatAreNotNumbersAreRefused) {
    Animator* animator = MakeAnimator(body);
    runtime->Step();
    for (float bad : {std::nanf(""), INFINITY}) {
        animator->SetFloat("HitSpeed", bad);
        EXPECT_FLOAT_EQ(animator->GetFloat("HitSpeed"), 1.0f);
    }
    EXPECT_EQ(LinesWith("'HitSpeed' cannot be"), 1u) << "reported once";

    animator->SetTrigger("Hit");
    runtime->Step();
    // The speed is a plain field, so a bad value cannot be refused when it is written and has to
    // be handled while stepping. A NaN added to the state time would stay there, and the exit time
    // would never be reached.
    animator->speed = std::nanf("");
    runtime->StepFrames(3);
    EXPECT_TRUE(std::isfinite(animator->StateTime(0)));
    animator->speed = 1.0f;
    EXPECT_GT(FramesUntil(*animator, "Idle"), 0) << "the clip goes on once the speed is a number again";
}

TEST_F(AnimatorTest, FloatConditionsMoveBetweenIdleAndRun) {
    Animator* animator = MakeAnimator(body);
    struct Case {
        float movementSpeed;
        const char* state;
    };
    // Runs above 0.1 and stops below 0.05, so a speed in between keeps whatever it was doing.
    const Case cases[] = {{0.0f, "Idle"}, {0.07f, "Idle"}, {0.5f, "Run"},  {0.07f, "Run"},
                          {0.1f, "Run"},  {0.01f, "Idle"}, {0.1f, "Idle"}, {0.11f, "Run"}};
    // The order of the rows matters, because one animator runs through them all: 0.07 gives Idle
    // after 0 but Run after 0.5. The bounds are exclusive, so 0.1 does not start a run from Idle
    // while 0.11 does.
    for (const Case& c : cases) {
        animator->SetFloat("MovementSpeed", c.movementSpeed);
        runtime->StepFrames(2);
        EXPECT_EQ(animator->CurrentState(0), c.state) << "at MovementSpeed " << c.movementSpeed;
    }
}

TEST_F(AnimatorTest, AConditionFromAnyStateEntersItsStateOnceRatherThanRestartingItEveryFrame) {
    // The condition on the '*' transition stays true while Flee plays, so taking it again each
    // frame would pin the state time at 0. The way out needs both the end of the clip and Danger
    // below 0.5.
    AnimatorController* panic = LoadController("Panic", R"({
      "parameters": { "Danger": 0 },
      "layers": [ { "states": [ { "name": "Calm" }, { "name": "Flee", "length": 1 } ],
        "transitions": [ { "from": "*", "to": "Flee", "conditions": [ { "parameter": "Danger", "greater": 0.5 } ] },
                         { "from": "Flee", "to": "Calm", "exitTime": 1,
                           "conditions": [ { "parameter": "Danger", "less": 0.5 } ] } ] } ]
    })");
    ASSERT_NE(panic, nullptr);
    Animator* animator = MakeAnimator(panic);
    animator->SetFloat("Danger", 1.0f);
    // The first frame enters Flee at time 0 and the other 30 advance it by 30/60 s, half of its
    // length of 1 s.
    runtime->StepFrames(31);
    EXPECT_EQ(animator->CurrentState(0), "Flee");
    EXPECT_NEAR(animator->StateTime(0), 0.5, 1e-6);
    // Now 90 frames have advanced the clip, 1.5 s in all, but a clip that does not loop stops at
    // 1.0.
    runtime->StepFrames(60);
    EXPECT_EQ(animator->CurrentState(0), "Flee") << "a one-shot at its end holds while its way out does not";
    EXPECT_DOUBLE_EQ(animator->StateTime(0), 1.0);
    animator->SetFloat("Danger", 0.0f);
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(0), "Calm");
}

TEST_F(AnimatorTest, AOneShotReturnsAtItsExitTimeAtTheSpeedOfItsParameter) {
    struct Case {
        float hitSpeed;
        float animatorSpeed;
        int frames;  // the trigger's frame, then ceil(0.51 s / speed x 60) frames of strike
    };
    // The state's speed parameter and the animator's own speed multiply. In the last row 3 x 0.5 =
    // 1.5, so the strike lasts 0.51 / 1.5 = 0.34 s, which is 20.4 frames and ends in the 21st.
    const Case cases[] = {{1.0f, 1.0f, 1 + 31},
                          {2.0f, 1.0f, 1 + 16},
                          {0.5f, 1.0f, 1 + 62},
                          {1.0f, 2.0f, 1 + 16},
                          {3.0f, 0.5f, 1 + 21}};
    for (const Case& c : cases) {
        Animator* animator = MakeAnimator(body);
        animator->speed = c.animatorSpeed;
        animator->SetFloat("HitSpeed", c.hitSpeed);
        runtime->Step();
        animator->SetTrigger("Hit");
        EXPECT_EQ(FramesUntil(*animator, "Strike", 1), 1);
        EXPECT_EQ(1 + FramesUntil(*animator, "Idle"), c.frames)
            << "HitSpeed " << c.hitSpeed << ", animator speed " << c.animatorSpeed;
        runtime->Destroy(animator->GetGameObject());
    }
}

TEST_F(AnimatorTest, AClipEventCallsItsOperationOnEveryComponentOnceAtTheFrameItsMomentPasses) {
    Animator* animator = MakeAnimator(body);
    auto* first = animator->GetGameObject()->AddComponent<EventProbe>();
    auto* second = animator->GetGameObject()->AddComponent<EventProbe>();
    runtime->Step();
    animator->SetTrigger("Hit");
    runtime->Step();
    // The frame of entry leaves the strike at time 0; advancing starts with the next frame, so its
    // moments are counted from here.
    const std::uint64_t struck = engine::Time::FrameCount();
    runtime->StepFrames(60);
    EXPECT_EQ(animator->CurrentState(0), "Idle");

    // 0.4 of a 0.51 s pass is 0.204 s: passed during the 13th frame of the strike (12.24 frames).
    ASSERT_EQ(first->landed.size(), 1u);
    EXPECT_EQ(first->landed[0], struck + 13);
    EXPECT_EQ(second->landed, first->landed) << "every component with the operation is called";

    // A strike cut short before its moment lands nothing.
    animator->SetTrigger("Hit");
    // One frame enters the strike and five advance it: 5/60 = 0.083 s, short of the 0.204 s at
    // which it lands.
    runtime->StepFrames(6);
    animator->SetTrigger("Die");
    runtime->StepFrames(60);
    EXPECT_EQ(first->landed.size(), 1u);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

TEST_F(AnimatorTest, ALoopingClipCallsItsEventsAgainEveryPassAndUnreachedEventsAreReportedOnce) {
    // Event times are fractions of a pass and are listed out of order here. Time 1 and time 0 of
    // the next pass fall on the same moment but are separate events: time 0 also fires on entry,
    // time 1 only when a pass completes.
    const std::string json = R"({
      "layers": [ { "states": [ { "name": "Walk", "clip": "Run", "loop": true, "length": 0.29, "events": [
        { "time": 0.5, "operation": "Land" }, { "time": 0, "operation": "Bite" }, { "time": 1, "operation": "Step" },
        { "time": 0.25, "operation": "Nobody" }, { "time": 0.75, "operation": "TakesAValue" } ] } ] } ]
    })";
    AnimatorController* walk = LoadController("Walk", json);
    ASSERT_NE(walk, nullptr);

    // 100 frames of 1/60 s are 5.747 passes of 0.29 s.
    Animator* animator = MakeAnimator(walk);
    auto* probe = animator->GetGameObject()->AddComponent<EventProbe>();
    runtime->StepFrames(100);
    // For a looping clip the state time keeps counting passes rather than wrapping back to 0.
    EXPECT_NEAR(animator->StateTime(0), 100.0 / 60.0 / 0.29, 1e-6);
    EXPECT_EQ(probe->landed.size(), 6u) << "at 0.5, 1.5, ... 5.5";
    EXPECT_EQ(probe->bitten.size(), 6u) << "at entry and at each of the 5 wraps";
    EXPECT_EQ(probe->stepped.size(), 5u) << "at the end of each of the 5 whole passes";
    EXPECT_EQ(LinesWith("'Nobody'"), 1u);
    EXPECT_EQ(LinesWith("'TakesAValue'"), 1u);
    EXPECT_EQ(LinesWith("takes an argument"), 1u);

    // One long frame (a hitch) passes several moments, each one called.
    Animator* hitched = MakeAnimator(walk, "Hitched");
    auto* hitchedProbe = hitched->GetGameObject()->AddComponent<EventProbe>();
    runtime->StepFrame(1.0);  // 3.448 passes
    EXPECT_EQ(hitchedProbe->landed.size(), 3u);
    EXPECT_EQ(hitchedProbe->stepped.size(), 3u);
    EXPECT_EQ(hitchedProbe->bitten.size(), 4u);
}

TEST_F(AnimatorTest, ThePoseReachesTheAntRendererWithOverlayLayersOverTheBase) {
    const std::string json = R"({
      "parameters": { "MovementSpeed": 0.5 },
      "triggers": ["GotHit"],
      "layers": [
        { "name": "Body", "states": [ { "name": "Run", "clip": "Run", "loop": true, "length": 0.5,
            "speedParameter": "MovementSpeed", "amountParameter": "MovementSpeed" } ] },
        { "name": "Flash", "states": [ { "name": "Empty" }, { "name": "Flash", "clip": "HitFlash", "length": 0.26 } ],
          "transitions": [ { "from": "*", "to": "Flash", "trigger": "GotHit" },
                           { "from": "Flash", "to": "Empty", "exitTime": 1 } ] }
      ]
    })";
    AnimatorController* controller = LoadController("Overlay", json);
    ASSERT_NE(controller, nullptr);
    Animator* animator = MakeAnimator(controller);
    auto* renderer = animator->GetGameObject()->AddComponent<engine::AntRenderer>();

    // Two strides a second at half speed: half a turn of the legs in half a second.
    runtime->StepFrames(30);
    // The phase is the number of passes times 2 pi: 0.5 s at speed 0.5 over a length of 0.5 s is
    // half a pass.
    EXPECT_NEAR(renderer->pose.runPhase, std::numbers::pi_v<float>, 1e-3f);
    EXPECT_FLOAT_EQ(renderer->pose.runAmount, 0.5f);
    EXPECT_FLOAT_EQ(renderer->pose.hitFlash, 0.0f);
    EXPECT_EQ(animator->Pose().runPhase, renderer->pose.runPhase);

    animator->SetFloat("MovementSpeed", 3.0f);
    animator->SetTrigger("GotHit");
    runtime->Step();
    EXPECT_FLOAT_EQ(renderer->pose.hitFlash, 1.0f) << "the flash starts white";
    EXPECT_FLOAT_EQ(renderer->pose.runAmount, 1.0f) << "the stride is clamped to a full one, and still runs";
    float previous = renderer->pose.hitFlash;
    // Fifteen frames are 15 / 15.6 = 0.96 of the flash, so it must still be running after the
    // loop; the sixteenth ends it.
    for (int frame = 0; frame < 15; ++frame) {  // 0.26 s is 15.6 frames
        runtime->Step();
        EXPECT_LT(renderer->pose.hitFlash, previous);
        previous = renderer->pose.hitFlash;
    }
    EXPECT_EQ(animator->CurrentState(1), "Flash");
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(1), "Empty");
    EXPECT_FLOAT_EQ(renderer->pose.hitFlash, 0.0f);

    // Code may also write the renderer's pose; the animator writes it every frame it plays.
    animator->speed = 0.0f;
    // The state time stands still at speed 0, so the phase comes out identical and is compared
    // without the tolerance used above.
    const float held = renderer->pose.runPhase;
    runtime->StepFrames(3);
    EXPECT_EQ(renderer->pose.runPhase, held) << "speed 0 holds the pose";
}

// The curves take the fraction of the clip played, from 0 to 1. Strike and Nibble must be back at
// 0 at the end, so that the ant does not jump when a resting state takes over, while Death and
// Sink end on the value the ant is left with.
TEST(ProceduralClipTest, EachClipStartsAndEndsWhereTheAntRestsOrStays) {
    using engine::ProceduralClip;
    EXPECT_FLOAT_EQ(ProceduralClip::Strike(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ProceduralClip::Strike(ProceduralClip::kStrikePeak), 1.0f);
    EXPECT_NEAR(ProceduralClip::Strike(1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(ProceduralClip::Nibble(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(ProceduralClip::Nibble(1.0f), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(ProceduralClip::HitFlash(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(ProceduralClip::HitFlash(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ProceduralClip::Death(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(ProceduralClip::Sink(1.0f), ProceduralClip::kSinkDepth);

    // The spawn pop grows from nothing past full size and settles back on it.
    float peak = 0.0f;
    // Samples in steps of 0.01 look for the overshoot, which must pass 1.1 without the scale
    // dropping below 0 on the way.
    for (int i = 0; i <= 100; ++i) {
        const float scale = ProceduralClip::PopScale(i / 100.0f);
        EXPECT_GE(scale, 0.0f);
        peak = std::max(peak, scale);
    }
    EXPECT_NEAR(ProceduralClip::PopScale(0.0f), 0.0f, 1e-6f);
    EXPECT_GT(peak, 1.1f);
    EXPECT_FLOAT_EQ(ProceduralClip::PopScale(1.0f), 1.0f);

    // Each clip writes only its own channels.
    engine::AntPose pose;
    pose.runAmount = 0.7f;
    ProceduralClip::Apply(engine::AnimationClipKind::HitFlash, 0.0f, 1.0f, pose);
    EXPECT_EQ(pose.runAmount, 0.7f);
    ProceduralClip::Apply(engine::AnimationClipKind::None, 0.5f, 1.0f, pose);
    EXPECT_EQ(pose.hitFlash, 1.0f);
    ProceduralClip::Apply(engine::AnimationClipKind::Die, 1.0f, 1.0f, pose);
    EXPECT_EQ(pose.runAmount, 0.0f) << "a dying ant stops its legs";
}

}  // namespace
}  // namespace animtest
