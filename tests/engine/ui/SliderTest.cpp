/*
 * Checks that a slider keeps its value in range, tells listeners about changes, and moves its fill
 * to match. Values arrive through the setters or through presses and drags on the track, and the
 * listener added in SetUp records what was announced. The fill is checked through its anchors,
 * which are fractions of the track.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/ui/Slider.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Slider;
using engine::Vector2;

class SliderTest : public uitest::UiTest {
protected:
    engine::Canvas* canvas = MakeCanvas("Canvas");
    // A 400 x 40 track in the middle: x from 170 to 370 pixels.
    engine::RectTransform* rect = MakeBox("Slider", canvas, Vector2(0.0f), Vector2(400.0f, 40.0f));
    engine::Image* track = rect->GetGameObject()->AddComponent<engine::Image>();
    Slider* slider = rect->GetGameObject()->AddComponent<Slider>();
    engine::RectTransform* fill = MakeFill("Fill", rect)->GetRectTransform();
    std::vector<float> changes;

    void SetUp() override {
        slider->fillRect = fill;
        slider->SetMaxValue(10);
        // Added after the range is set, so the journal of changes starts empty for each test.
        slider->OnValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
};

TEST_F(SliderTest, KeepsTheValueInsideTheRange) {
    struct Case {
        float set;
        bool wholeNumbers;
        float value, normalized;
    };
    const Case cases[] = {
        {2.5f, false, 2.5f, 0.25f}, {15, false, 10, 1},     {-3, false, 0, 0},
        {2.6f, true, 3, 0.3f},      {7.49f, true, 7, 0.7f},
    };
    for (const Case& c : cases) {
        // Set before the value, so that rounding applies to the value under test: 2.6 becomes 3
        // and 7.49 becomes 7.
        slider->SetWholeNumbers(c.wholeNumbers);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.set;
        EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.normalized) << c.set;
        EXPECT_FLOAT_EQ(fill->AnchorMax().x, c.normalized) << "the fill follows " << c.set;
    }
}

TEST_F(SliderTest, NotifiesOnlyRealChanges) {
    slider->SetValue(4);
    slider->SetValue(4);
    slider->SetValueWithoutNotify(6);
    slider->SetMaxValue(5);  // pulls the value in
    slider->SetNormalizedValue(0.5f);
    // The repeated 4 and the silent 6 are missing. Lowering the maximum pulls 6 down to 5, which
    // counts as a change, and half of 0 to 5 is 2.5.
    EXPECT_EQ(changes, (std::vector<float>{4, 5, 2.5f}));

    // NaN fails every comparison, so clamping by comparison could let it through. It is refused
    // with a log entry and the old value stays.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    EXPECT_TRUE(log.Contains("must be a number"));

    // Minimum and maximum are now both 5, where the usual fraction would be 0 / 0.
    slider->SetMinValue(5);
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0) << "an empty range reads 0";
}

TEST_F(SliderTest, RightToLeftFillsFromTheRight) {
    slider->direction = Slider::Direction::RightToLeft;
    slider->SetValue(2.5f);
    // The filled part is 2.5 / 10 = 0.25 of the track, measured from the right: 1 - 0.25 = 0.75 up
    // to 1.
    EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValue) {
    // The value follows x along the 200 pixel track: (320 - 170) / 200 = 0.75 gives 7.5, and (195
    // - 170) / 200 = 0.125 gives 1.25.
    input.PressAt(Frame(1), Vector2(320, 480));  // three quarters along
    input.MoveAt(Frame(2), Vector2(195, 490));   // one eighth
    input.ReleaseAt(Frame(3));
    runtime->Step();
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    runtime->StepFrames(2);
    EXPECT_FLOAT_EQ(slider->Value(), 1.25f);

    slider->SetInteractable(false);
    input.PressAt(Frame(1), Vector2(320, 480));
    input.ReleaseAt(Frame(2));
    runtime->StepFrames(2);
    EXPECT_FLOAT_EQ(slider->Value(), 1.25f) << "locked";
}

}  // namespace
