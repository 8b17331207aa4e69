/*
 * Builds a canvas with a base and a stick image, hands them to a Joystick and steers it with
 * scripted touches. The joystick sizes and centres its parts when it starts, on the first step, so
 * tests that change a setting do so before stepping. A press shows the base under the finger, and
 * each later held frame reports the stick's offset divided by its limit. Letting go, deactivating
 * or disabling it in mid-press hides it and reports one zero, which listeners need in order to
 * stop moving.
 */
#include "game/characters/Joystick.h"

#include "tests/support/RuntimeTest.h"

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using ZUtilities::Joystick;

// Compares each axis within 1e-4, and prints the label so that a failure inside a loop names its
// case.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A 540 x 960 screen (canvas scale 0.5) with scripted touch input and the UI running. With the
// default settings the base is 135 px wide, the stick 67.5 px and the stick moves 33.75 px.
class JoystickTest : public testsupport::RuntimeTest {
protected:
    // The room between the rims: (135 - 67.5) / 2 = 33.75 screen pixels.
    static constexpr float kMax = 33.75f;
    static constexpr Vector2 kPress{200.0f, 300.0f};

    engine::ScriptedInput& input = engine::ScriptedInput::Install(*runtime);
    engine::UiSystem& ui = engine::UiSystem::Install(*runtime);
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* base = nullptr;
    engine::RectTransform* stick = nullptr;
    Joystick* joystick = nullptr;
    std::vector<Vector3> reports;

    JoystickTest() {
        engine::Screen::SetSize(540, 960);
        engine::GameObject* root = Make("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::UiRaycaster>();
        base = MakeImage("Base", root->GetTransform());
        stick = MakeImage("Stick", base->GetTransform());
        joystick = root->AddComponent<Joystick>();
        // The parts are assigned after AddComponent, which is early enough because the joystick
        // first needs them when the runtime steps.
        joystick->myCanvas = canvas;
        joystick->joystickRT = base;
        joystick->stickRT = stick;
        joystick->OnValueChange.AddListener([this](const Vector3& v) { reports.push_back(v); });
    }

    engine::RectTransform* MakeImage(const std::string& name, engine::Transform* parent) {
        engine::GameObject* go = Make(name, parent);
        auto* rect = go->AddComponent<engine::RectTransform>();
        // Off-centre anchors: the joystick must centre them itself.
        rect->SetAnchors(Vector2(0.0f), Vector2(0.0f));
        // Keeps the joystick's own images out of UI raycasts, so a press cannot count as landing
        // on them.
        go->AddComponent<engine::Image>()->raycastTarget = false;
        return rect;
    }

    static int Frame(int n) { return static_cast<int>(engine::Time::FrameCount()) + n; }

    bool Shown() const { return base->GetGameObject()->ActiveSelf(); }
    // Holds only for drags that started at kPress. Positions are in screen pixels, not canvas
    // units.
    Vector3 StickOffset() { return stick->Position() - Vector3(kPress, 0.0f); }

    // Presses at kPress in the next frame and moves to kPress + offset in the one after.
    void PressAndMove(Vector2 offset) {
        input.PressAt(Frame(1), kPress);
        input.MoveAt(Frame(2), kPress + offset);
        runtime->StepFrames(2);
    }
};

TEST_F(JoystickTest, SizesItselfFromTheScreenAndStartsHidden) {
    runtime->Step();
    EXPECT_TRUE(joystick->IsActive);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(base->AnchorMin(), Vector2(0.5f));
    EXPECT_EQ(stick->AnchorMax(), Vector2(0.5f));
    EXPECT_EQ(base->SizeDelta(), Vector2(270.0f));  // 135 px in canvas units
    EXPECT_EQ(stick->SizeDelta(), Vector2(135.0f));
    // The limit is in screen pixels, unlike the sizes above, which are in canvas units.
    EXPECT_FLOAT_EQ(joystick->StickMaxDistance(), kMax);
}

TEST_F(JoystickTest, PressShowsItUnderTheFingerWithoutAReport) {
    runtime->Step();
    input.PressAt(Frame(1), kPress);
    runtime->Step();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(joystick->BeingController());
    EXPECT_TRUE(reports.empty());
    ExpectNear(base->Position(), Vector3(kPress, 0.0f), "base");
    ExpectNear(stick->Position(), Vector3(kPress, 0.0f), "stick");
    // Canvas units from the screen's centre (270, 480) at scale 0.5.
    EXPECT_NEAR(base->AnchoredPosition().x, -140.0f, 1e-3f);
    // (300 - 480) / 0.5 = -360, and likewise (200 - 270) / 0.5 = -140 across.
    EXPECT_NEAR(base->AnchoredPosition().y, -360.0f, 1e-3f);
}

TEST_F(JoystickTest, ReportsTheOffsetClampedToTheLimit) {
    struct Case {
        const char* name;
        Vector2 offset;
        Vector3 report;
    };
    // About 0.7071, the length of each axis of a diagonal unit vector. The diagonal case moves
    // 67.5 px in all and is cut to 33.75 px without changing direction.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"half way right", {kMax / 2, 0}, {0.5f, 0, 0}},
        {"on the limit, up", {0, kMax}, {0, 1, 0}},
        {"twice the limit, down", {0, -2 * kMax}, {0, -1, 0}},
        {"twice the limit, diagonal", {-2 * kMax * d, 2 * kMax * d}, {-d, d, 0}},
    };
    for (const Case& c : cases) {
        // Also drops the zero that the previous case's release reported.
        reports.clear();
        PressAndMove(c.offset);
        ASSERT_EQ(reports.size(), 1u) << c.name;
        ExpectNear(reports.back(), c.report, c.name);
        EXPECT_LE(glm::length(reports.back()), 1.0f + 1e-6f) << c.name;
        ExpectNear(StickOffset(), c.report * kMax, std::string(c.name) + ": stick");
        // Each case needs the finger up again, or its press would not start a new drag.
        input.ReleaseAt(Frame(1));
        runtime->Step();
    }
}

TEST_F(JoystickTest, HoldingStillKeepsReportingTheSameDirection) {
    PressAndMove(Vector2(kMax * 2, 0));
    runtime->StepFrames(4);
    // One report from the move and one for each of the four frames in which the finger rests. A
    // listener gets a direction every frame even without new input.
    ASSERT_EQ(reports.size(), 5u);
    for (const Vector3& report : reports) ExpectNear(report, Vector3(1, 0, 0), "held");
}

TEST_F(JoystickTest, ReleaseHidesItAndReportsZero) {
    PressAndMove(Vector2(10, 10));
    input.ReleaseAt(Frame(1));
    runtime->Step();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(joystick->BeingController());
    // The move's report, then a single zero. The three idle frames below must not repeat it.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.back(), Vector3(0.0f));
    runtime->StepFrames(3);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(JoystickTest, AReleaseAndAPressInOneFrameStartTheNextDrag) {
    PressAndMove(Vector2(10, 10));
    const Vector2 again(300.0f, 400.0f);
    // Both events fall in the same frame, so the finger never appears to be up between frames. The
    // joystick has to take the press as a new one rather than as the old drag going on.
    input.ReleaseAt(Frame(1));
    input.PressAt(Frame(1), again);
    input.MoveAt(Frame(2), again + Vector2(kMax, 0));
    runtime->Step();
    EXPECT_TRUE(Shown()) << "the quick re-tap is a new press";
    EXPECT_TRUE(joystick->BeingController());
    runtime->Step();
    // The full deflection is measured from the second press: the finger is kMax to the right of
    // it, while the first press point lies elsewhere.
    ExpectNear(reports.back(), Vector3(1, 0, 0), "the drag after the re-tap steers");
}

TEST_F(JoystickTest, StickOutDistanceLetsTheStickPastTheRim) {
    joystick->stickOutDistance = 0.5f;  // half of the 67.5 px stick beyond the 33.75 px rim point
    PressAndMove(Vector2(200, 0));
    // 33.75 + 0.5 * 67.5 = 67.5, so the 200 px move is cut to that and still reports a length of
    // 1.
    EXPECT_FLOAT_EQ(joystick->StickMaxDistance(), 67.5f);
    ExpectNear(StickOffset(), Vector3(67.5f, 0, 0), "stick");
    ExpectNear(reports.back(), Vector3(1, 0, 0), "report");
}

TEST_F(JoystickTest, PressOverAButtonStartsNothingUnlessTold) {
    engine::GameObject* go = Make("Button", canvas->GetTransform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(Vector2(200.0f));  // 100 px square around the screen's centre
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    const Vector2 onButton(270, 480);

    // With true the press on the button is ignored; with false the same press starts a drag.
    for (bool ignore : {true, false}) {
        joystick->ignoreClicksOverObjects = ignore;
        reports.clear();
        input.PressAt(Frame(1), onButton);
        input.MoveAt(Frame(2), onButton + Vector2(10, 0));
        runtime->StepFrames(3);
        EXPECT_EQ(Shown(), !ignore) << ignore;
        // Three frames give two reports: none for the press, one for the move and one for the held
        // frame after it.
        EXPECT_EQ(reports.size(), ignore ? 0u : 2u) << ignore;
        input.ReleaseAt(Frame(1));
        runtime->Step();
    }

    // A press that starts beside the button and slides onto it keeps steering.
    joystick->ignoreClicksOverObjects = true;
    reports.clear();
    // 200 px above the centre, clear of the button, which reaches only 50 px up. What lies under
    // the finger matters at the press, not during the drag.
    input.PressAt(Frame(1), onButton + Vector2(0, 200));
    input.MoveAt(Frame(2), onButton);
    runtime->StepFrames(2);
    EXPECT_TRUE(Shown());
    ASSERT_EQ(reports.size(), 1u);
    ExpectNear(reports.back(), Vector3(0, -1, 0), "slid onto the button");
}

TEST_F(JoystickTest, DeactivateHidesWithAZeroReportOnlyWhenPressed) {
    runtime->Step();
    joystick->Deactivate();
    EXPECT_FALSE(joystick->IsActive);
    // Nobody was steering, so there is no movement to cancel and no zero is sent.
    EXPECT_TRUE(reports.empty());

    input.PressAt(Frame(1), kPress);
    runtime->StepFrames(2);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(reports.empty());
    // Lifts the finger while the joystick is off, so that PressAndMove below begins with a fresh
    // press.
    input.ReleaseAt(Frame(1));
    runtime->Step();

    joystick->Activate();
    PressAndMove(Vector2(10, 0));
    ASSERT_EQ(reports.size(), 1u);
    // Hides the joystick and sends the zero within the call itself, without a step.
    joystick->Deactivate();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(joystick->IsActive);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.back(), Vector3(0.0f));
    // The finger is still down, yet a deactivated joystick must stay silent.
    runtime->StepFrames(2);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(JoystickTest, InactiveFromStartUntilActivated) {
    // Has to be set before the first step, when the joystick starts.
    joystick->activateOnStart = false;
    input.PressAt(Frame(1), kPress);
    runtime->StepFrames(2);
    EXPECT_FALSE(joystick->IsActive);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(reports.empty());
}

TEST_F(JoystickTest, AReleaseMissedWhileInactiveEndsThePress) {
    PressAndMove(Vector2(10, 0));
    // Writing the field skips what Deactivate() does: nothing is hidden and no zero is sent.
    joystick->IsActive = false;  // the way the level controller hands control back and forth
    input.ReleaseAt(Frame(1));
    runtime->StepFrames(2);
    EXPECT_TRUE(Shown());  // left as it was while inactive
    ASSERT_EQ(reports.size(), 1u);

    joystick->IsActive = true;
    // On its first active frame the joystick finds the finger gone and makes up for the missed
    // release. Without that it would stay on screen and its last direction would stand.
    runtime->Step();
    EXPECT_FALSE(Shown());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.back(), Vector3(0.0f));
}

TEST_F(JoystickTest, DisablingItMidPressReportsZero) {
    PressAndMove(Vector2(10, 0));
    // Takes effect at once, as no step follows. A disabled component gets no further frame in
    // which to send the zero.
    joystick->SetEnabled(false);
    EXPECT_FALSE(Shown());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.back(), Vector3(0.0f));
}

TEST_F(JoystickTest, AStickWithNoRoomReportsNoDirection) {
    joystick->stickSizeToJoystick = 1.0f;  // stick as wide as the base: nowhere to go
    PressAndMove(Vector2(10, 0));
    // The limit is (135 - 135) / 2 = 0. An offset cannot be divided by that, so the joystick logs
    // the problem and reports zero instead of a direction.
    EXPECT_TRUE(log.Contains("stickMaxDistance"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.back(), Vector3(0.0f));
}

TEST_F(JoystickTest, WithoutItsPartsItLogsAndStaysOff) {
    // Cleared before the first step, so the joystick already finds the part missing when it
    // starts.
    joystick->stickRT = nullptr;
    PressAndMove(Vector2(10, 0));
    EXPECT_TRUE(log.Contains("stickRT"));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(reports.empty());
}

}  // namespace
