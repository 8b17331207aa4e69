/*
 * Plays scripted touches to DragMove, one event per frame, and checks what it reports through
 * OnValueChange. The fixture's listener collects the reports in order, and Drag() supplies the
 * shared gesture of a press, two moves and a release. A report is the movement since the previous
 * frame, divided per axis by the screen's size and multiplied by sensitivity. Further tests cover
 * the control switch and a press that lands on the UI.
 */
#include "game/characters/DragMove.h"

#include "tests/support/RuntimeTest.h"

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using ZUtilities::DragMove;

// A 500 x 1000 screen with scripted touch input and the UI running.
class DragMoveTest : public testsupport::RuntimeTest {
protected:
    engine::ScriptedInput& input = engine::ScriptedInput::Install(*runtime);
    engine::UiSystem& ui = engine::UiSystem::Install(*runtime);
    DragMove* drag = nullptr;
    std::vector<Vector3> reports;

    DragMoveTest() {
        engine::Screen::SetSize(500, 1000);
        drag = Make("Drag")->AddComponent<DragMove>();
        drag->OnValueChange.AddListener([this](const Vector3& v) { reports.push_back(v); });
    }

    // Scripted events carry absolute frame numbers, so this counts from the current one: before a
    // step, Frame(1) is the next frame to run.
    static int Frame(int n) { return static_cast<int>(engine::Time::FrameCount()) + n; }

    // Press at (100, 100), then (150, 300) and (150, 400) held, released at (200, 400).
    void Drag() {
        input.PressAt(Frame(1), Vector2(100, 100));
        input.MoveAt(Frame(2), Vector2(150, 300));
        input.MoveAt(Frame(3), Vector2(150, 400));
        input.ReleaseAt(Frame(4), Vector2(200, 400));
        // Two frames more than the gesture needs, so that a report after the release would show
        // up.
        runtime->StepFrames(6);
    }
};

TEST_F(DragMoveTest, ReportsEachFramesMovementAsAFractionOfTheScreen) {
    drag->sensitivity = 2.0f;
    drag->ChangeControlableState(true);
    // The first move gives 50 / 500 * 2 = 0.2 across and 200 / 1000 * 2 = 0.4 up.
    Drag();
    // Nothing for the press; the release frame's movement is reported; nothing after it.
    const std::vector<Vector3> expected = {{0.2f, 0.4f, 0}, {0, 0.2f, 0}, {0.2f, 0, 0}};
    ASSERT_EQ(reports.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(reports[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(reports[i].y, expected[i].y, 1e-5f) << i;
        EXPECT_EQ(reports[i].z, 0.0f) << i;
    }
    EXPECT_FALSE(drag->IsDragging());
}

TEST_F(DragMoveTest, ReactsOnlyWhileControlable) {
    Drag();
    EXPECT_TRUE(reports.empty());

    // Switched on by the setting alone, it still measures against the real screen.
    drag->isControlable = true;
    Drag();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NEAR(reports[0].y, 0.2f, 1e-5f);

    reports.clear();
    input.PressAt(Frame(1), Vector2(100, 100));
    input.MoveAt(Frame(2), Vector2(150, 300));
    runtime->StepFrames(2);
    // The finger is still down here. Switching control off must end the drag at once, before
    // another frame runs.
    drag->ChangeControlableState(false);
    EXPECT_FALSE(drag->IsDragging());
    input.MoveAt(Frame(1), Vector2(150, 400));
    runtime->Step();
    // The one report is from the move before the switch; the later move adds none.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(DragMoveTest, APressOverTheUiStartsNoDrag) {
    engine::GameObject* root = Make("Canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::UiRaycaster>();
    engine::GameObject* box = Make("Box", root->GetTransform());
    // Anchored corner to corner with no extra size, the box fills the canvas, so the press at
    // (100, 100) lands on it.
    box->AddComponent<engine::RectTransform>()->SetAnchors(Vector2(0.0f), Vector2(1.0f));
    box->GetComponent<engine::RectTransform>()->SetSizeDelta(Vector2(0.0f));
    box->AddComponent<engine::Image>();
    drag->ChangeControlableState(true);
    Drag();
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_TRUE(reports.empty());
}

}  // namespace
