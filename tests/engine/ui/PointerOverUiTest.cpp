/*
 * Checks when ZHelper::IsPointerOverUI reports the pointer as being over the UI. Input is queued
 * for coming frames, the runtime is stepped, and the answer is read after each step, so it belongs
 * to the frame just run. It is true for the primary pointer over a graphic and for another touch
 * in the frame that touch begins.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/input/InputEvent.h"
#include "kit/utilities/helpers/ZHelper.h"

namespace {

using engine::InputEvent;
using engine::Vector2;
using ZUtilities::ZHelper;

class PointerOverUiTest : public uitest::UiTest {
protected:
  engine::Canvas *canvas = MakeCanvas("Canvas");
  // A button-sized image at the bottom: (220, 0) to (320, 50) in pixels.
  engine::RectTransform *button = MakeRect(
      "Button", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {200, 100});

  void SetUp() override {
    // The image is what takes the hit; the rectangle alone has no graphic to find.
    button->GetGameObject()->AddComponent<engine::Image>();
  }
};

TEST_F(PointerOverUiTest, ThePrimaryPointerOverAGraphic) {
  input.PressAt(Frame(1), Vector2(270, 25));
  input.MoveAt(Frame(2), Vector2(270, 400));
  runtime->Step();
  EXPECT_TRUE(ZHelper::IsPointerOverUI());
  runtime->Step();
  EXPECT_FALSE(ZHelper::IsPointerOverUI()) << "moved off it";
}

TEST_F(PointerOverUiTest, ATouchThatBeganThisFrameOverAGraphic) {
  // The primary finger holds the screen elsewhere; a second finger lands on the
  // button.
  input.PressAt(Frame(1), Vector2(270, 600));
  // The primary pointer stays at (270, 600), off the button, so a true answer can come only from
  // this second touch.
  input.EventAt(Frame(2), InputEvent::TouchBegan(1, Vector2(250, 20)));
  runtime->Step();
  EXPECT_FALSE(ZHelper::IsPointerOverUI());
  runtime->Step();
  EXPECT_TRUE(ZHelper::IsPointerOverUI()) << "in the frame the touch began";
  runtime->Step();
  EXPECT_FALSE(ZHelper::IsPointerOverUI())
      << "a touch held since an earlier frame does not count";
}

TEST_F(PointerOverUiTest, NoUiWithoutHitTargets) {
  input.PressAt(Frame(1), Vector2(270, 25));
  // Same press as in the first test, with the button still drawn but no longer a raycast target.
  button->GetGameObject()->GetComponent<engine::Image>()->raycastTarget = false;
  runtime->Step();
  EXPECT_FALSE(ZHelper::IsPointerOverUI());
}

} // namespace
