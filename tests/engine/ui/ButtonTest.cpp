/*
 * Drives a button and a text field with scripted pointer and key events and checks how they
 * answer: clicks, tint, focus, text and the end of editing. A test queues events with Frame(n),
 * counted from the frame that ran last, then runs the frames and looks at the result. Since the
 * count starts anew after each run, Frame(1) is again the next frame. Both fixtures put their box
 * in the middle of the canvas, so the pixel (270, 480) lies inside either one.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace {

using engine::Button;
using engine::Color;
using engine::Vector2;

class ButtonTest : public uitest::UiTest {
protected:
    // The members build on each other in the order of declaration: the canvas holds the box, and
    // the image and the button are added to the object of the box. Moving one above what it uses
    // would read a pointer that is not set yet.
    engine::Canvas* canvas = MakeCanvas("Canvas");
    // 200 x 100 units in the middle: (220, 455) to (320, 505) in pixels.
    engine::RectTransform* rect = MakeBox("Button", canvas, Vector2(0.0f), Vector2(200.0f, 100.0f));
    engine::Image* image = rect->GetGameObject()->AddComponent<engine::Image>();
    Button* button = rect->GetGameObject()->AddComponent<Button>();
    int clicks = 0;

    void SetUp() override {
        // The counter goes up by one for each click and is not reset by Tap(), so a test with
        // several taps sees a running total.
        button->OnClick.AddListener([this] { ++clicks; });
    }

    // Presses at `at`, moves to `release` in the next frame and releases there `held` frames after
    // the press (0: within the press's frame); runs until the release has been seen.
    void Tap(Vector2 at, Vector2 release, int held = 2) {
        // With held = 2 the press falls in frame 1, the move in frame 2 and the release in frame
        // 3, and three frames run. With held = 0 the press and the release share frame 1, and one
        // frame is enough.
        input.PressAt(Frame(1), at);
        // A shorter hold has no frame between the press and the release, so the pointer gets its
        // last position from the release alone.
        if (held > 1) input.MoveAt(Frame(2), release);
        input.ReleaseAt(Frame(1 + held), release);
        runtime->StepFrames(1 + held);
    }
};

TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedOverIt) {
    struct Case {
        const char* name;
        Vector2 press, release;
        int held;
        bool interactable;
        int clicks;
    };
    // The button covers x from 220 to 320 and y from 455 to 505. So (230, 470) and (310, 490) are
    // both inside it, near opposite corners, while x = 400 is off to the side.
    const Case cases[] = {
        {"pressed and released over it", {270, 480}, {270, 480}, 2, true, 1},
        {"tapped within one frame", {270, 480}, {270, 480}, 0, true, 1},
        {"moved about inside it", {230, 470}, {310, 490}, 3, true, 1},
        {"slid off before the release", {270, 480}, {400, 480}, 2, true, 0},
        {"pressed beside it, released over it", {400, 480}, {270, 480}, 2, true, 0},
        {"not interactable", {270, 480}, {270, 480}, 2, false, 0},
    };
    for (const Case& c : cases) {
        // The cases share one button and one counter, so the count starts over for each.
        clicks = 0;
        button->SetInteractable(c.interactable);
        Tap(c.press, c.release, c.held);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(ButtonTest, ClicksInTheFrameOfTheRelease) {
    input.PressAt(Frame(1), Vector2(270, 480));
    input.ReleaseAt(Frame(3));
    // Two of the three frames have run: the button is held down, but the release in the third is
    // still to come.
    runtime->StepFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->IsPressed());
    runtime->Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTest, AReleaseAndAPressInOneFrameClickAndKeepTheNewPressOpen) {
    input.PressAt(Frame(1), Vector2(270, 480));
    // The release is queued before the new press, both for frame 2. The button has to handle them
    // in that order, and the state at the end of the frame alone would show neither the release
    // nor the click.
    input.ReleaseAt(Frame(2));
    input.PressAt(Frame(2), Vector2(270, 480));
    runtime->StepFrames(2);
    EXPECT_EQ(clicks, 1) << "the first press ended over the button";
    EXPECT_TRUE(button->IsPressed()) << "the re-tap is still held";
    // Frame(1) is now the third frame of the test. This release ends the second press, which makes
    // the second click.
    input.ReleaseAt(Frame(1));
    runtime->Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, MustStayInteractableThroughThePress) {
    input.PressAt(Frame(1), Vector2(270, 480));
    input.ReleaseAt(Frame(3));
    runtime->Step();
    // The lock falls between the press in the first frame and the release in the third, so the
    // press is already under way when it is given up.
    button->SetInteractable(false);
    runtime->StepFrames(2);
    EXPECT_EQ(clicks, 0);

    // A press that began while locked does not click once unlocked.
    input.PressAt(Frame(1), Vector2(270, 480));
    input.ReleaseAt(Frame(3));
    runtime->Step();
    // The button is free again well before the release in the third frame, so only the state at
    // the time of the press can be what prevents the click.
    button->SetInteractable(true);
    runtime->StepFrames(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TintShowsTheState) {
    runtime->Step();
    EXPECT_EQ(image->Tint(), button->normalColor);
    input.PressAt(Frame(1), Vector2(270, 480));
    runtime->Step();
    EXPECT_EQ(image->Tint(), button->pressedColor);
    // The tint is a factor applied when drawing. The image's own color is kept apart from it, so a
    // change of state does not overwrite it.
    EXPECT_EQ(image->DrawColor(), image->color * button->pressedColor);

    // A canvas group locking the button shows at the next drawing, and stops clicks.
    auto* group = canvas->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // The group sits on the canvas object, above the button. IsInteractable() has to take it into
    // account although the button's own setting has not changed.
    group->interactable = false;
    // The release comes in the first frame after the lock. The pointer is still over the button,
    // so without the group this would be a click.
    input.ReleaseAt(Frame(1));
    runtime->Step();
    EXPECT_EQ(image->Tint(), button->disabledColor);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, SomethingDrawnOverItTakesThePress) {
    engine::Canvas* overlay = MakeCanvas("Overlay", 1);
    // It fills the overlay, so it also covers the point where the button is tapped.
    engine::Image* blocker = MakeFill("Blocker", overlay);
    blocker->color = Color::clear;  // invisible, and still in the way

    Tap({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 0) << "blocked by the overlay";

    blocker->raycastTarget = false;
    Tap({270, 480}, {270, 480});
    // The count is a running total over the three taps: 0, then 1, then 2.
    EXPECT_EQ(clicks, 1) << "the overlay lets the pointer through";

    blocker->raycastTarget = true;
    // The image takes hits again here, so it is the disabled raycaster alone that lets the third
    // tap through.
    overlay->GetGameObject()->GetComponent<engine::UiRaycaster>()->SetEnabled(false);
    Tap({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 2) << "a canvas without a ray-cast receiver takes no hits";
}

// A field with a background image and two texts as children, one for the typed text and one for
// the hint. As in the button's fixture, each member needs the ones declared before it.
class InputFieldTest : public uitest::UiTest {
protected:
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::RectTransform* rect = MakeBox("Field", canvas, Vector2(0.0f), Vector2(400.0f, 100.0f));
    engine::Image* background = rect->GetGameObject()->AddComponent<engine::Image>();
    engine::InputField* field = rect->GetGameObject()->AddComponent<engine::InputField>();
    engine::Text* label = MakeFill("Text", rect)->GetGameObject()->AddComponent<engine::Text>();
    engine::Text* hint = MakeFill("Hint", rect)->GetGameObject()->AddComponent<engine::Text>();
    std::vector<std::string> ended;

    void SetUp() override {
        field->textComponent = label;
        field->placeholder = hint;
        // Each end of editing adds its text to the list, so a test can check how often it happened
        // as well as what was reported.
        field->OnEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
    }

    // The press and the release share one frame, and the field must have the focus as soon as that
    // frame is over.
    void TapField() {
        input.PressAt(Frame(1), Vector2(270, 480));
        input.ReleaseAt(Frame(1));
        runtime->Step();
    }
};

TEST_F(InputFieldTest, TypesKeysWhileFocusedAndEndsOnEnter) {
    TapField();
    ASSERT_TRUE(field->IsFocused());
    input.KeyDownAt(Frame(1), engine::Key::LeftShift);
    input.KeyDownAt(Frame(2), engine::Key::H);
    input.KeyUpAt(Frame(3), engine::Key::LeftShift);
    input.KeyDownAt(Frame(3), engine::Key::I);
    input.KeyDownAt(Frame(4), engine::Key::Digit7);
    input.KeyDownAt(Frame(5), engine::Key::Backspace);
    runtime->StepFrames(5);
    EXPECT_EQ(field->GetText(), "Hi");
    EXPECT_EQ(label->text, "Hi");
    EXPECT_FALSE(hint->Enabled()) << "the placeholder hides once there is text";
    // Typing alone reports nothing; the listener is called when the editing ends.
    EXPECT_TRUE(ended.empty());

    input.KeyDownAt(Frame(1), engine::Key::Enter);
    runtime->Step();
    EXPECT_FALSE(field->IsFocused());
    // Enter ends the editing with one report, and adds no character to the text.
    EXPECT_EQ(ended, std::vector<std::string>{"Hi"});

    // Not focused: keys do nothing.
    input.KeyDownAt(Frame(1), engine::Key::A);
    runtime->Step();
    EXPECT_EQ(field->GetText(), "Hi");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditing) {
    field->characterLimit = 3;
    TapField();
    // With a limit of 3, the first three characters are kept and "def" is dropped.
    field->Type("abcdef");
    EXPECT_EQ(field->GetText(), "abc");

    // The field is 400 units wide, which is 200 pixels at the scale given for the button, so it
    // covers x from 170 to 370 and (20, 20) is well outside it.
    input.PressAt(Frame(1), Vector2(20, 20));
    input.ReleaseAt(Frame(2));
    runtime->StepFrames(2);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"abc"});

    field->SetText("");
    EXPECT_TRUE(hint->Enabled());
    EXPECT_EQ(ended.size(), 1u) << "setting the text from code is no end of editing";
}

}  // namespace
