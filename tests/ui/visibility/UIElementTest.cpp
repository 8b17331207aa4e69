/*
 * Takes a single UIElement through its start state, animated shows and hides, interruption,
 * immediate changes, touch blocking and deactivation. The tests build the element with
 * MakeElement, whose lambda sets the tracks before it wakes; those that animate then call
 * ChangeVisibility and move time with StepFrames. Results are read from two sides: the values on
 * the CanvasGroup and transforms, and the journal of hooks stamped with their frame. A frame is
 * 0.125 s and the stepped tests use multiples of it, so a 0.25 s track ends exactly on the second
 * frame.
 */
#include "tests/ui/visibility/VisibilityTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/ui/UiHitTest.h"

#include <string>
#include <vector>

namespace {

using namespace visibilitytest;

// Half of the 540 x 960 screen the fixture sets, a point the full-canvas image covers.
const engine::Vector2 kCentre{270, 480};

// A channel ends at its delay plus its duration and the latest end wins: in "longest wins" the
// ends are 0.3, 0.9 and 0.3, which gives 0.9.
TEST_F(VisibilityTest, TimesAreTheLastEnabledChannelsEndDelaysIncluded) {
    struct Case {
        const char* name;
        VisibilityTrack fade, scale, slide;
        float expected;
    };
    // Would end at 10 s, far past the expected values, so counting a disabled channel fails the
    // case clearly.
    VisibilityTrack off = Track(5, 5);
    off.enabled = false;
    const Case cases[] = {
        {"fade only", Track(0, 0.3f), off, off, 0.3f},
        {"delay counts", Track(0.2f, 0.3f), off, off, 0.5f},
        {"longest wins", Track(0, 0.3f), Track(0.4f, 0.5f), Track(0.1f, 0.2f), 0.9f},
        {"a disabled channel does not count", Track(0, 0.3f), off, off, 0.3f},
        {"nothing animated", off, off, off, 0.0f},
    };
    for (const Case& c : cases) {
        UIElement* element = MakeElement(c.name, [&](UIElement& e) {
            e.showAnimation.fade = c.fade;
            e.showAnimation.scale = c.scale;
            e.showAnimation.slide = c.slide;
            // The same hide in all cases shows that the show tracks do not leak into the hiding
            // time. Its scale and slide keep their defaults, so the 0.1 s also relies on those not
            // ending later.
            e.hideAnimation.fade = Track(0, 0.1f);
        });
        EXPECT_FLOAT_EQ(element->GetAllShowingTime(), c.expected) << c.name;
        EXPECT_FLOAT_EQ(element->GetAllHidingTime(), 0.1f) << c.name;
    }
}

// MakeElement attaches the journal before the element wakes, so a hook raised while the start
// state is applied would be caught by the last check.
TEST_F(VisibilityTest, StartStateIsTakenAtAwake) {
    for (const bool visible : {true, false}) {
        UIElement* element = MakeElement("start", [&](UIElement& e) { e.startVisible = visible; });
        const engine::CanvasGroup& group = Group(*element);
        EXPECT_EQ(element->Visible, visible);
        EXPECT_FLOAT_EQ(group.alpha, visible ? 1.0f : 0.0f);
        EXPECT_EQ(group.blocksRaycasts, visible);
        EXPECT_EQ(group.interactable, visible);
    }
    EXPECT_TRUE(journal.empty()) << "taking the start state raises no hooks";
}

TEST_F(VisibilityTest, ShowAndHideSteppedFrameByFrame) {
    UIElement* element = MakeElement("panel", [](UIElement& e) {
        e.startVisible = false;
        // The fade ends last, at 0.125 + 0.5 = 0.625 s or five frames, which is why Shown is due
        // At(5) although scale and slide finish on frame 4.
        e.showAnimation.fade = Track(0.125f, 0.5f);
        e.showAnimation.scale = Track(0, 0.5f, MotionType::EaseOut);  // power 2
        e.showAnimation.slide = Track(0, 0.5f);
        e.showAnimation.hiddenScale = engine::Vector3(0.5f);
        e.showAnimation.slideOffset = {0, -200};
        e.hideAnimation.fade = Track(0, 0.25f, MotionType::EaseIn);
        e.hideAnimation.fade.enabled = true;
        e.hideAnimation.scale.enabled = false;
    });
    auto* rect = element->GetGameObject()->GetComponent<engine::RectTransform>();
    engine::Transform* transform = element->GetTransform();

    // At adds to the current frame count, so both stamps have to be taken before time moves.
    const std::string showStart = At(0), shownAt = At(5);
    element->ChangeVisibility(true);
    EXPECT_TRUE(element->Visible);
    EXPECT_TRUE(Group(*element).blocksRaycasts) << "a showing element takes touches at once";
    struct Frame {
        float alpha, scale, y;
    };
    // Scale eases out (1 - (1 - u)^2 over 0.5 s); the fade waits 0.125 s; the slide is linear.
    const Frame show[] = {{0, 0.5f, -200},       {0, 0.71875f, -150}, {0.25f, 0.875f, -100},
                          {0.5f, 0.96875f, -50}, {0.75f, 1, 0},       {1, 1, 0}};
    // Pass 0 steps nothing: the call itself must put the element in its hidden pose. Pass 1 is at
    // 0.125 s, so u = 0.25: the scale is 0.5 + 0.5 * (1 - 0.75^2) = 0.71875, the slide -200 + 200
    // * 0.25 = -150, and the fade is still 0 because its delay has just run out.
    for (int i = 0; i < 6; ++i) {
        if (i > 0) StepFrames(1);
        EXPECT_NEAR(Group(*element).alpha, show[i].alpha, 1e-5f) << "frame " << i;
        EXPECT_NEAR(transform->LocalScale().x, show[i].scale, 1e-5f) << "frame " << i;
        EXPECT_NEAR(rect->AnchoredPosition().y, show[i].y, 1e-3f) << "frame " << i;
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"panel:ShowStarted" + showStart, "panel:Shown" + shownAt}));

    journal.clear();
    const std::string hideStart = At(0), hiddenAt = At(2);
    element->ChangeVisibility(false);
    EXPECT_FALSE(element->Visible);
    EXPECT_FALSE(Group(*element).blocksRaycasts) << "a hiding element takes no touches";
    EXPECT_FALSE(Group(*element).interactable);
    const float hide[] = {1, 0.75f, 0};  // 1 - u^2 over 0.25 s
    // The hide lasts two frames, so u is 0, 0.5 and 1, and the middle alpha is 1 - 0.25 = 0.75.
    for (int i = 0; i < 3; ++i) {
        if (i > 0) StepFrames(1);
        EXPECT_NEAR(Group(*element).alpha, hide[i], 1e-5f) << "frame " << i;
        EXPECT_FLOAT_EQ(transform->LocalScale().x, 1) << "the hide does not scale";
    }
    EXPECT_EQ(journal,
              (std::vector<std::string>{"panel:HideStarted" + hideStart, "panel:Hidden" + hiddenAt}));

    // The two entries are those of the finished hide; the idle frames must add none either.
    StepFrames(3);
    element->ChangeVisibility(false);
    EXPECT_EQ(journal.size(), 2u) << "asking for the state it is in does nothing";
}

TEST_F(VisibilityTest, ANewRequestReplacesTheRunningOne) {
    UIElement* element = MakeElement("panel", [](UIElement& e) {
        e.startVisible = false;
        e.showAnimation.fade = Track(0, 0.5f);
        e.hideAnimation.fade = Track(0, 0.5f);
    });
    element->ChangeVisibility(true);
    StepFrames(2);
    EXPECT_NEAR(Group(*element).alpha, 0.5f, 1e-5f);

    element->ChangeVisibility(false);
    EXPECT_NEAR(Group(*element).alpha, 0.5f, 1e-5f) << "the hide starts where the show stopped";
    StepFrames(1);
    // The hide spends its full 0.5 s on the way that is left: a quarter in, alpha is 0.5 * (1 -
    // 0.25) = 0.375. It therefore ends four frames after the request, on frame 6.
    EXPECT_NEAR(Group(*element).alpha, 0.375f, 1e-5f);
    // Runs to frame 11, well past frame 4 where the replaced show would have reported Shown.
    StepFrames(8);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"panel:ShowStarted@0", "panel:HideStarted@2", "panel:Hidden@6"}));
    EXPECT_FLOAT_EQ(Group(*element).alpha, 0);
}

TEST_F(VisibilityTest, ImmediateChangesStopTheAnimationAndRaiseNoHooks) {
    UIElement* element = MakeElement("panel", [](UIElement& e) {
        e.startVisible = false;
        e.showAnimation.fade = Track(0, 0.5f);
        e.showAnimation.scale = Track(0, 0.5f);
        e.showAnimation.hiddenScale = engine::Vector3(0);
    });
    element->ChangeVisibility(true);
    StepFrames(1);
    // Drops the ShowStarted of the animated show, so that the final check speaks for the immediate
    // changes alone.
    journal.clear();

    element->ChangeVisibilityImmediate(false);
    EXPECT_FALSE(element->Visible);
    EXPECT_FLOAT_EQ(Group(*element).alpha, 0);
    EXPECT_FALSE(Group(*element).blocksRaycasts);
    // The stopped show had three frames left; six would let it overwrite the alpha if it still
    // ran.
    StepFrames(6);
    EXPECT_FLOAT_EQ(Group(*element).alpha, 0) << "the show no longer runs";

    element->ChangeVisibilityImmediate(true);
    EXPECT_TRUE(element->Visible);
    EXPECT_FLOAT_EQ(Group(*element).alpha, 1);
    // The scale was cut off on its way up from 0, so the immediate show must also set the pose of
    // the animated channels.
    EXPECT_FLOAT_EQ(element->GetTransform()->LocalScale().x, 1);
    EXPECT_TRUE(Group(*element).blocksRaycasts);
    EXPECT_TRUE(journal.empty());
}

TEST_F(VisibilityTest, AHiddenElementTakesNoTouches) {
    // startVisible is left at its default, and the first raycast relies on that default being
    // visible.
    UIElement* element = MakeElement("panel", [](UIElement& e) { e.hideAnimation.fade = Track(0, 0.25f); });
    const engine::Graphic* image = element->GetGameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(engine::UiHitTest::Raycast(kCentre), image);

    element->ChangeVisibility(false);
    EXPECT_EQ(engine::UiHitTest::Raycast(kCentre), nullptr) << "not while hiding";
    StepFrames(3);
    EXPECT_EQ(engine::UiHitTest::Raycast(kCentre), nullptr) << "nor once hidden";

    // No frame passes before the next raycast: touches have to come back within the call.
    element->ChangeVisibility(true);
    EXPECT_EQ(engine::UiHitTest::Raycast(kCentre), image);
}

TEST_F(VisibilityTest, DeactivatesAfterTheHideAndWakesForTheShow) {
    UIElement* element = MakeElement("panel", [](UIElement& e) {
        e.deactivateWhenHidden = true;
        e.showAnimation.fade = Track(0, 0.25f);
        e.hideAnimation.fade = Track(0, 0.25f);
    });
    engine::GameObject* object = element->GetGameObject();
    element->ChangeVisibility(false);
    StepFrames(1);
    EXPECT_TRUE(object->ActiveSelf()) << "still animating";
    // The second frame completes the 0.25 s, and both the Hidden hook and the deactivation belong
    // to it.
    StepFrames(1);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(journal.back(), "panel:Hidden@2");

    // The object is inactive here, so the call has to activate it before anything can animate. The
    // two frames count from this request, made at frame 2, hence Shown@4.
    element->ChangeVisibility(true);
    EXPECT_TRUE(object->ActiveSelf());
    StepFrames(1);
    EXPECT_NEAR(Group(*element).alpha, 0.5f, 1e-5f) << "animates once woken";
    StepFrames(1);
    EXPECT_EQ(journal.back(), "panel:Shown@4");
}

}  // namespace
