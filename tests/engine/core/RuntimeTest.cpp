/*
 * Drives a headless runtime frame by frame and checks what happens once per runtime, once per
 * frame and once per physics step. The hooks below register themselves as static objects, so their
 * counters run on across the tests of one process and are compared with a value taken beforehand.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/StartupHooks.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"

namespace {

int bootRuns = 0;
const engine::StartupHook countBoots{"count boots", [] { ++bootRuns; }};

int singletonResets = 0;
const engine::StaticReset countResets{[] { ++singletonResets; }};

class RuntimeFrameTest : public testsupport::RuntimeTest {};

TEST_F(RuntimeFrameTest, StartupHooksRunOncePerRuntimeBeforeTheFirstFrame) {
    const int before = bootRuns;
    runtime->Step();
    // The runtime has booted by now, so neither this call nor the next Step may run the hook
    // again.
    runtime->Boot();
    runtime->Step();
    EXPECT_EQ(bootRuns, before + 1);
}

TEST_F(RuntimeFrameTest, ShutdownResetsClassWideState) {
    const int before = singletonResets;
    engine::Time::SetTimeScale(0.5f);
    // Dropping the runtime is what triggers the shutdown and its resets.
    runtime = nullptr;
    EXPECT_EQ(singletonResets, before + 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Time::FrameCount(), 0u);
}

TEST_F(RuntimeFrameTest, HeadlessStepping) {
    runtime->Step();
    EXPECT_EQ(engine::Time::FrameCount(), 1u);
    EXPECT_FLOAT_EQ(engine::Time::GameTime(), 1.0f / 60.0f)
        << "the first frame has already advanced by one delta";
    runtime->StepFrames(59);
    EXPECT_NEAR(engine::Time::GameTime(), 1.0f, 1e-5f);
    runtime->StepSeconds(0.5);
    EXPECT_EQ(engine::Time::FrameCount(), 90u);
    int frames = 0;
    EXPECT_TRUE(runtime->StepUntil([&] { return ++frames == 3; }, 10));
    EXPECT_FALSE(runtime->StepUntil([] { return false; }, 4));
    // 1 + 59 frames, 30 for the half second, 3 until the condition held and 4 that ran out: 97.
    EXPECT_EQ(engine::Time::FrameCount(), 97u);
}

// Counts its physics steps: 0.02 s steps under 1/60 s frames.
class StepCounter : public engine::Component {
public:
    int steps = 0;
    float stepDelta = 0.0f;
    void FixedUpdate() override {
        ++steps;
        stepDelta = engine::Time::DeltaTime();
    }
};

TEST_F(RuntimeFrameTest, PhysicsStepsKeepTheirOwnPace) {
    auto* counter = Make("c")->AddComponent<StepCounter>();
    // Sixty frames make one second, which holds 50 steps of 0.02 s.
    runtime->StepFrames(60);
    EXPECT_EQ(counter->steps, 50);
    EXPECT_FLOAT_EQ(counter->stepDelta, 0.02f);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 1.0f / 60.0f);
}

}  // namespace
