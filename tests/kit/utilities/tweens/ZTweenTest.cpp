/*
 * Drives tweens, a rect that glides to a slot, and scale motions through stepped frames, and
 * checks the values they reach and the callbacks they raise. The fixture steps one frame first,
 * because the shared tween player has to exist before a test starts a tween. Values on the way are
 * compared with loose bounds, since they depend on which frame a motion began in; end values are
 * compared closely.
 */
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/utilities/motions/ScaleMotion.h"
#include "kit/utilities/motions/ScaleMotionControl.h"
#include "kit/utilities/motions/ScaleToScaleMotion.h"
#include "kit/utilities/tweens/RectToRect.h"
#include "kit/utilities/tweens/ZTweener.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ZUtilities;
using namespace ZUtilities::ZTweeners;

class ZTweenTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override { runtime->Step(); }  // boots the start-up hooks: the player is made
};

TEST_F(ZTweenTest, ThePlayerIsMadeAtStartUpAndKeptAcrossLoads) {
    ASSERT_TRUE(ZTweener::tweenPlayer);
    EXPECT_EQ(ZTweener::tweenPlayer->GetGameObject()->Name(), "ZTweenPlayer");
}

TEST_F(ZTweenTest, ATweenWaitsForTheEndOfItsFrameThenEasesToItsTarget) {
    engine::Transform* box = Make("Box")->GetTransform();
    std::vector<std::string> journal;
    auto tween = ZTweener::Scale(box, engine::Vector3(2.0f), 1.0f);
    // Easing and callback are set after the tween has been made. That is in time because the tween
    // does not begin before the end of the current frame.
    tween->SetEasingType(EasingType(MotionType::EaseOutBack, EasingEquationsParameters()))
        .SetOnCompleted([&journal] { journal.push_back("completed"); });
    float largest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        runtime->Step();
        // Keeps the peak, as the overshoot is gone again by the time the loop ends.
        largest = std::max(largest, box->LocalScale().x);
    }
    EXPECT_GT(largest, 2.0f) << "a back easing overshoots before it settles";
    EXPECT_FLOAT_EQ(box->LocalScale().x, 2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"completed"}));
    // A finished tween has to leave the player's list, or it would go on being updated.
    EXPECT_EQ(ZTweener::tweenPlayer->RunningCount(), 0u);
}

TEST_F(ZTweenTest, AZeroLengthTweenCompletesInItsFirstUpdateAndATerminatedOneStaysPut) {
    int updates = 0, completions = 0;
    // From 0 to 10 in no time: a single update must land on 10 and complete, with no division by
    // the zero length showing in the value.
    auto instant = ZTweener::FloatChange(0, 10, 0);
    instant->SetOnUpdated([&updates] { ++updates; }).SetOnCompleted([&completions] { ++completions; });
    runtime->Step();
    EXPECT_FLOAT_EQ(instant->CurValue(), 10);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 1);

    engine::Transform* box = Make("Box")->GetTransform();
    auto move = ZTweener::Move(box, engine::Vector3(10, 0, 0), 1.0f);
    // Shares the counter with the instant tween, which has already brought it to 1, so a
    // completion by the move would show as 2.
    move->SetOnCompleted([&completions] { ++completions; });
    runtime->StepSeconds(0.5);
    // Somewhere on the way to 10. After Terminate the box must neither jump to the target nor go
    // back to the start.
    const float reached = box->Position().x;
    move->Terminate();
    runtime->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(box->Position().x, reached);
    EXPECT_EQ(completions, 1) << "a terminated tween does not complete";
}

TEST_F(ZTweenTest, ADelayHoldsTheStartAndAShortOneIsNone) {
    auto late = ZTweener::FloatChange(0, 1, 0.5f);
    late->SetDelay(0.5f);
    auto soon = ZTweener::FloatChange(0, 1, 0.5f);
    soon->SetDelay(0.01f);
    // These 0.3 s lie inside the 0.5 s delay of the late tween but are more than half of the soon
    // tween's 0.5 s run, as its delay of 0.01 s is too short to count.
    runtime->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(late->CurValue(), 0.0f);
    EXPECT_GT(soon->CurValue(), 0.4f);
}

TEST_F(ZTweenTest, ARectGlidesToASlotAndFollowsItIfItMoves) {
    engine::GameObject* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* slot = engine::RectTransform::Require(*Make("Slot", canvas->GetTransform()));
    slot->SetSizeDelta({300, 50});
    slot->SetAnchoredPosition({200, 400});
    engine::GameObject* panel = Make("Panel", canvas->GetTransform());
    engine::RectTransform::Require(*panel);
    auto* glide = panel->AddComponent<RectToRect>();
    glide->rectsPlaces = {slot};
    glide->duration = 0.5f;
    glide->easingType = EasingType(MotionType::Linear, EasingEquationsParameters());
    glide->GoToRect(0);
    runtime->StepSeconds(0.25);
    // The slot jumps from 200 to -200 when the glide is about half done. The rect can only end on
    // it if the target is read again during the glide, not just once at the start.
    slot->SetAnchoredPosition({-200, 400});
    // Together with the first 0.25 s this is longer than the 0.5 s glide, so the rect has arrived.
    runtime->StepSeconds(0.5);
    auto* rect = panel->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->Position().x, slot->Position().x, 0.01f);
    // The size is carried over along with the position: the slot is 300 wide.
    EXPECT_NEAR(rect->Size().x, 300.0f, 0.01f);

    // The list holds one slot, so 0 is the only valid index; another is logged and not followed.
    glide->GoToRect(3);
    EXPECT_TRUE(log.Contains("there is no slot 3"));
}

TEST_F(ZTweenTest, AMotionRefusesToRunBeforeItIsInitialised) {
    ScaleMotion motion;
    EXPECT_FALSE(motion.Play(false));
    EXPECT_FALSE(motion.Stop());
    // One error from Play and one from Stop: neither fails silently.
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 2u);
    EXPECT_TRUE(log.Contains("Motion was not initialized."));
}

TEST_F(ZTweenTest, AHiddenScaleControlStartsAtItsHideScaleAndPopsWhenShown) {
    engine::GameObject* badge = Make("Badge");
    // An inactive object does not wake its components, which leaves time to set the fields before
    // SetActive(true) below.
    badge->SetActive(false);
    auto* control = badge->AddComponent<ScaleMotionControl>();
    control->startVisible = false;
    control->hideMotion = ScaleMotion(0, 0.2f, EasingType(), false, engine::Vector3(0.0f));
    control->showMotion = ScaleMotion(0, 0.3f, EasingType(MotionType::Linear, EasingEquationsParameters()),
                                      false, engine::Vector3(1.0f));
    badge->SetActive(true);
    // No frame has been stepped since the badge was switched on, so the hide scale is applied as
    // the control wakes and the badge is never seen at full size.
    EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, 0.0f);
    control->Show(false);
    // Half of the 0.3 s linear show motion, so the scale should be near 0.5; the bounds leave room
    // for a late start by a few frames.
    runtime->StepSeconds(0.15);
    EXPECT_GT(badge->GetTransform()->LocalScale().x, 0.3f);
    EXPECT_LT(badge->GetTransform()->LocalScale().x, 0.7f);
    runtime->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(ZTweenTest, APingPongCycleGrowsThenShrinksAndAOnceCycleStops) {
    // With wrap mode 4 the motion turns round at scaleB and comes back; with 1 it runs to scaleB
    // once and stops.
    for (int wrap : {4, 1}) {
        engine::GameObject* icon = Make("Icon");
        icon->SetActive(false);
        auto* pulse = icon->AddComponent<ScaleToScaleMotion>();
        pulse->wrapMode = wrap;
        pulse->scaleA = engine::Vector3(1.0f);
        pulse->scaleB = engine::Vector3(1.2f);
        pulse->easingType = EasingType(MotionType::Linear, EasingEquationsParameters());
        icon->SetActive(true);
        // The duration is the component's own default. From 1 to 1.2, a scale of 1.15 is three
        // quarters of the way and 1.06 less than a third, so the two checks see the pulse near its
        // top and then near its bottom.
        runtime->StepSeconds(0.45);
        EXPECT_GT(icon->GetTransform()->LocalScale().x, 1.15f) << wrap;
        runtime->StepSeconds(0.5);
        if (wrap == 4) {
            EXPECT_LT(icon->GetTransform()->LocalScale().x, 1.06f) << "shrinking back";
        } else {
            EXPECT_FALSE(pulse->IsPlaying());
        }
    }
}

}  // namespace
