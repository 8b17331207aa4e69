/*
 * Runs small motion components inside a stepped runtime and checks where they leave a transform or
 * material. Each test builds its objects, sets the component's fields, advances the frames and
 * then reads the result. Components that take their starting state on activation are added to an
 * inactive object, so the fields are in place before it wakes. Values read in the middle of a
 * motion get wide bounds because time moves in whole frames, while end values are compared
 * closely.
 */
#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rotations.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "kit/utilities/motions/AutoRotate.h"
#include "kit/utilities/motions/Billboard.h"
#include "kit/utilities/motions/LinkPosition.h"
#include "kit/utilities/motions/MaterialFader.h"
#include "kit/utilities/motions/PositionPatrol.h"
#include "kit/utilities/motions/ScalerMotion.h"
#include "kit/utilities/motions/TransToTransMotion.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ZUtilities;

class MotionsTest : public testsupport::RuntimeTest {
protected:
    // One frame has already run when a test body begins.
    void SetUp() override { runtime->Step(); }

    // A wall with its own material and a fader on it, created (Awake) while the wall is brown.
    MaterialFader* MakeFadingWall(float duration) {
        engine::GameObject* wall = Make("Wall");
        renderer = wall->AddComponent<engine::MeshRenderer>();
        renderer->material.color = engine::Color(0.4f, 0.3f, 0.2f, 1.0f);
        // Adding the fader to an inactive wall delays its Awake until the renderer and duration
        // are set. Activated earlier, it would wake without a renderer to read the colour from.
        wall->SetActive(false);
        auto* fader = wall->AddComponent<MaterialFader>();
        fader->meshRenderer = renderer;
        fader->fadingDuration = duration;
        wall->SetActive(true);
        return fader;
    }

    // Valid only after MakeFadingWall, which sets the renderer.
    float Alpha() const { return renderer->material.color.a; }

    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(MotionsTest, AFadeReachesItsAlphaExactlyKeepsTheColourAndBlendsOnlyWhileSeeThrough) {
    MaterialFader* fader = MakeFadingWall(0.5f);
    renderer->material.color = engine::Color(1, 0, 0, 1);  // a later tint is not the fader's colour
    fader->Fade(0.25f);
    // Half of the duration has passed; an even fade from 1 to 0.25 would be near 0.625.
    runtime->StepSeconds(0.25);
    EXPECT_GT(Alpha(), 0.45f);
    EXPECT_LT(Alpha(), 0.8f);
    EXPECT_TRUE(renderer->material.transparent);
    // Together 0.65 seconds have passed, beyond the duration of 0.5, so the fade has ended and its
    // alpha must be exact.
    runtime->StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(renderer->material.color.r, 0.4f) << "the colour it had when created";
    EXPECT_FLOAT_EQ(renderer->material.color.b, 0.2f);

    fader->Fade(1.0f);
    runtime->StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(renderer->material.transparent) << "opaque again: drawn with the solid pass";
}

TEST_F(MotionsTest, ANewFadeHalfwayContinuesFromTheReachedAlpha) {
    MaterialFader* fader = MakeFadingWall(1.0f);
    fader->Fade(0.0f);
    runtime->StepSeconds(0.5);
    // The value reached is measured instead of assumed, since it depends on the frame length.
    const float reached = Alpha();
    ASSERT_GT(reached, 0.3f);
    ASSERT_LT(reached, 0.7f);
    fader->Fade(1.0f);
    // A single frame is enough to expose a jump, or an old fade still running beside the new one.
    runtime->Step();
    EXPECT_NEAR(Alpha(), reached, 0.05f) << "no jump back to either end";
    EXPECT_GE(Alpha(), reached) << "the first fade no longer pulls it down";
    // The second fade has the full duration of one second again, so 1.1 seconds cover it.
    runtime->StepSeconds(1.1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(MotionsTest, AFaderWithoutARendererDoesNothing) {
    auto* fader = Make("Nothing")->AddComponent<MaterialFader>();
    fader->Fade(0.0f);
    // Time has to pass, because a fade that had started would touch the missing renderer only
    // while it runs.
    runtime->StepSeconds(1.2);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

TEST_F(MotionsTest, APatrolMovesOnlyOnItsEnabledAxesAboutWhereItStartedOnceASecond) {
    engine::GameObject* coin = Make("Coin");
    coin->GetTransform()->SetLocalPosition({2, 1, 3});
    auto* patrol = coin->AddComponent<PositionPatrol>();
    // Up and back down within each second.
    patrol->yMotion = {true, 0.5f, engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}})};
    // A curve on a disabled axis is not used.
    patrol->xMotion = {false, 1.0f, engine::AnimationCurve::Constant(0, 1, 7)};
    // Both start outside the reachable range, so the first frame replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 120; ++i) {
        runtime->Step();
        const engine::Vector3 at = coin->GetTransform()->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, 2.0f);
        EXPECT_FLOAT_EQ(at.z, 3.0f);
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        // The position in the cycle is the fraction of the game time, not the time since the
        // patrol was created; the curve is evaluated at that same point for comparison.
        const float u = std::fmod(engine::Time::GameTime(), 1.0f);
        ASSERT_NEAR(at.y, 1.0f + 0.5f * patrol->yMotion.curve.Evaluate(u), 1e-4f)
            << "at game time " << engine::Time::GameTime();
    }
    // The extremes are seen only at frame times, hence the tolerance.
    EXPECT_NEAR(lowest, 1.0f, 0.05f);
    EXPECT_NEAR(highest, 1.5f, 0.05f) << "the curve's peak times the axis scale";
}

TEST_F(MotionsTest, APatrolUnderAMovingParentBobsInItsParentsSpace) {
    engine::GameObject* holder = Make("Holder");
    engine::GameObject* star = Make("Star", holder->GetTransform());
    auto* patrol = star->AddComponent<PositionPatrol>();
    patrol->yMotion = {true, 1.0f, engine::AnimationCurve::Constant(0, 1, 0.25f)};
    runtime->Step();
    // The parent moves after the patrol has started. A patrol that wrote world positions would
    // pull the star back to x = 0; with local ones it travels along and keeps its offset of 0.25.
    holder->GetTransform()->SetPosition({10, 0, 0});
    runtime->Step();
    EXPECT_FLOAT_EQ(star->GetTransform()->Position().x, 10.0f);
    EXPECT_FLOAT_EQ(star->GetTransform()->Position().y, 0.25f);
}

TEST_F(MotionsTest, ASpinTurnsAtItsDegreesPerSecondAndALinkFollowsAtItsDistance) {
    engine::GameObject* beacon = Make("Beacon");
    beacon->AddComponent<AutoRotate>()->direction = {0, 90, 0};
    runtime->StepSeconds(1.0);
    const engine::Vector3 forward = beacon->GetTransform()->Forward();
    // At 90 degrees per second, one second turns forward from the z axis onto the x axis. The
    // absolute value accepts either sense of rotation.
    EXPECT_NEAR(std::abs(forward.x), 1.0f, 0.05f) << "a quarter turn about y";

    engine::GameObject* beetle = Make("Beetle");
    engine::GameObject* tag = Make("Tag");
    tag->GetTransform()->SetPosition({0, 2, 0});
    auto* link = tag->AddComponent<LinkPosition>();
    // The distance is taken at this call, so the tag must be placed before it and the beetle moved
    // after it. The offset (0, 2, 0) added to (4, 0, -1) gives (4, 2, -1).
    link->Link(beetle->GetTransform());
    beetle->GetTransform()->SetPosition({4, 0, -1});
    runtime->Step();
    const engine::Vector3 at = tag->GetTransform()->Position();
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    EXPECT_FLOAT_EQ(at.y, 2.0f);
    EXPECT_FLOAT_EQ(at.z, -1.0f);
}

// Only a hidden scaler with prewarm changes anything, and only when it first runs: it starts at
// zero scale for another motion to pop it in. Without prewarm it just says what it would do.
TEST_F(MotionsTest, AHiddenScalerWithPrewarmStartsAtZeroScaleWhenItFirstRuns) {
    struct Case {
        bool isVisible, prewarm;
        float scale;
        bool told;
    } cases[] = {{false, true, 0.0f, false}, {false, false, 1.5f, true}, {true, true, 1.5f, false}};
    for (const Case& c : cases) {
        // The log is shared by the three cases, so a message from an earlier one would satisfy the
        // check below.
        log.Clear();
        engine::GameObject* badge = Make("Badge");
        badge->GetTransform()->SetLocalScale(engine::Vector3(1.5f));
        auto* scaler = badge->AddComponent<ScalerMotion>();
        scaler->isVisible = c.isVisible;
        scaler->prewarm = c.prewarm;
        EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, 1.5f) << "nothing before it first runs";
        runtime->Step();
        // Calling Show after the first run does not bring the scale back: the hidden, prewarmed
        // badge is still expected at 0.
        scaler->Show();
        runtime->Step();
        EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, c.scale) << c.isVisible << c.prewarm;
        EXPECT_EQ(log.Contains("Play hiding animation."), c.told) << c.isVisible << c.prewarm;
        // A scale set from outside must survive the next frame, which it would not if the prewarm
        // were repeated.
        badge->GetTransform()->SetLocalScale(engine::Vector3(2.0f));
        runtime->Step();
        EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, 2.0f) << "only the first run";
    }
}

// A glide between two markers starts on the first, reads them live, and leaves alone what it is
// told not to control.
TEST_F(MotionsTest, AGlideBetweenTwoMarkersStartsOnTheFirstAndControlsOnlyWhatItIsTold) {
    engine::GameObject* a = Make("A");
    engine::GameObject* b = Make("B");
    a->GetTransform()->SetPosition({0, 0, 0});
    b->GetTransform()->SetPosition({4, 0, 0});
    b->GetTransform()->SetRotation(engine::Rotations::Euler(0, 90, 0));
    b->GetTransform()->SetLocalScale(engine::Vector3(3.0f));
    engine::GameObject* leaf = Make("Leaf");
    leaf->GetTransform()->SetPosition({9, 9, 9});
    // The leaf stays inactive while the motion is set up, so both markers are known when
    // activation moves it onto the first.
    leaf->SetActive(false);
    auto* glide = leaf->AddComponent<TransToTransMotion>();
    glide->pointA = a->GetTransform();
    glide->pointB = b->GetTransform();
    // The second marker has scale 3, so a leaf that ignored this setting would grow above 1.
    glide->controlScale = false;
    glide->wrapMode = 1;
    glide->cycleDuration = 1.0f;
    glide->easingType = EasingType(MotionType::Linear, EasingEquationsParameters());
    leaf->SetActive(true);
    EXPECT_FLOAT_EQ(leaf->GetTransform()->Position().x, 0.0f) << "moved onto the first marker at once";
    // Half of a linear cycle from x = 0 to x = 4 is close to 2.
    runtime->StepSeconds(0.5);
    const float halfway = leaf->GetTransform()->Position().x;
    EXPECT_GT(halfway, 1.5f);
    EXPECT_LT(halfway, 2.5f);
    b->GetTransform()->SetPosition({4, 2, 0});
    // About 0.95 of the cycle has now passed. With the marker raised to y = 2 the leaf should be
    // near 1.9, and its turn near 85 degrees, which brings forward almost onto the x axis.
    runtime->StepSeconds(0.45);
    EXPECT_GT(leaf->GetTransform()->Position().y, 1.6f) << "the second marker is read as it moves";
    EXPECT_GT(std::abs(leaf->GetTransform()->Forward().x), 0.9f) << "turned nearly as the second marker";
    EXPECT_FLOAT_EQ(leaf->GetTransform()->LocalScale().x, 1.0f) << "scale is not controlled";
}

TEST_F(MotionsTest, ABillboardLooksTheWayTheMainCameraLooks) {
    engine::GameObject* eye = Make("Camera");
    eye->AddComponent<engine::Camera>();
    eye->GetTransform()->SetRotation(engine::Rotations::Euler(40, 30, 0));
    engine::GameObject* sign = Make("Sign");
    sign->AddComponent<Billboard>();
    // The first frame lets the sign take one direction, so the second rotation shows that it keeps
    // following the camera.
    runtime->Step();
    eye->GetTransform()->SetRotation(engine::Rotations::Euler(10, -70, 0));
    runtime->Step();
    // The forward vectors are compared directly: the sign copies the camera's direction and does
    // not turn towards its position.
    const engine::Vector3 looks = eye->GetTransform()->Forward(), faces = sign->GetTransform()->Forward();
    EXPECT_NEAR(faces.x, looks.x, 1e-5f);
    EXPECT_NEAR(faces.y, looks.y, 1e-5f);
    EXPECT_NEAR(faces.z, looks.z, 1e-5f);
}

}  // namespace
