#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "tests/values/DisplayTestSupport.h"
#include "tests/values/ValueTestSupport.h"
#include "values/displays/ScriptableFloatUISlider.h"

#include <gtest/gtest.h>

namespace {

using valuetests::Configure;

class ValueDisplaysTest : public valuetests::DisplayTest {};

TEST_F(ValueDisplaysTest, AVisibleChangeShowsAtOnceAndAHiddenOneWaitsForItsCount) {
    ScriptableFloat value;
    Configure(value, "Crumbs", 2);
    ScriptableFloatUIText* display = TextDisplay(value);
    runtime->Step();
    EXPECT_EQ(Shown(*display), "2");
    EXPECT_EQ(value.GetMainVisual(), display);

    value.Add(3, false);
    EXPECT_EQ(Shown(*display), "5");

    value.Add(10, true);
    runtime->StepFrames(10);
    EXPECT_EQ(Shown(*display), "5") << "a hidden change is left to an animation";

    display->AnimateToCurrentValue(1.0f);
    runtime->StepSeconds(0.5);
    const float halfway = display->GetDisplayedValue();
    EXPECT_GT(halfway, 7.0f);
    EXPECT_LT(halfway, 13.0f);
    runtime->StepSeconds(0.6);
    EXPECT_FLOAT_EQ(display->GetDisplayedValue(), 15.0f);
    EXPECT_EQ(Shown(*display), "15");
}

TEST_F(ValueDisplaysTest, ANewCountStartsFromWhereTheOldOneStood) {
    ScriptableFloat value;
    Configure(value, "Coins", 0);
    ScriptableFloatUIText* display = TextDisplay(value);
    runtime->Step();
    display->AnimateToValue(100, 1.0f);
    runtime->StepSeconds(0.5);
    const float reached = display->GetDisplayedValue();
    display->AnimateToValue(0, 1.0f);
    runtime->Step();
    EXPECT_LT(display->GetDisplayedValue(), reached);
    EXPECT_GT(display->GetDisplayedValue(), reached - 5.0f)
        << "the new count goes on from the old one's place";
    runtime->StepSeconds(1.1);
    EXPECT_FLOAT_EQ(display->GetDisplayedValue(), 0.0f);
}

TEST_F(ValueDisplaysTest, NumbersAreWholeAndBigOnesCompact) {
    struct Case {
        float value;
        bool compact;
        const char* shown;
    } cases[] = {{1234.9f, false, "1234"}, {-2.7f, false, "-2"}, {999, true, "999"}};
    for (const Case& c : cases) {
        ScriptableFloat value;
        Configure(value, "V", c.value);
        ScriptableFloatUIText* display = TextDisplay(value, {300, 800}, c.compact);
        runtime->Step();
        EXPECT_EQ(Shown(*display), c.shown) << c.value;
    }
    ScriptableFloat big;
    Configure(big, "Big", 12500);
    ScriptableFloatUIText* display = TextDisplay(big);
    runtime->Step();
    EXPECT_NE(Shown(*display), "12500") << "big numbers take the compact form";
    EXPECT_EQ(Shown(*display), display->Format(12500));
}

TEST_F(ValueDisplaysTest, ASliderShowsValueOverCapAndRedrawsWhenTheCapMoves) {
    ScriptableFloat value;
    Configure(value, "Energy", 30, true, 100);
    engine::RectTransform* root = Rect("Bar", nullptr, {0, 0}, {400, 40});
    engine::RectTransform* fill = Rect("Fill", root->GetTransform(), {0, 0});
    auto* slider = root->GetGameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    auto* label = Rect("Label", root->GetTransform(), {0, 60})->GetGameObject()->AddComponent<engine::Text>();
    auto* display = root->GetGameObject()->AddComponent<ScriptableFloatUISlider>();
    display->scriptableFloat = &value;
    display->amountSlider = slider;
    display->amountTXT = label;
    display->Awake();
    runtime->Step();
    EXPECT_EQ(label->GetText(), "30/100");
    EXPECT_NEAR(slider->NormalizedValue(), 0.3f, 1e-5f);
    value.SetCapValue(150);
    EXPECT_EQ(label->GetText(), "30/150");
    EXPECT_NEAR(slider->NormalizedValue(), 0.2f, 1e-5f);
}

TEST_F(ValueDisplaysTest, ADestroyedMainDisplayLetsGoOfItsValue) {
    ScriptableFloat value;
    Configure(value, "Seeds", 1);
    ScriptableFloatUIText* display = TextDisplay(value);
    runtime->Step();
    runtime->Destroy(display->GetGameObject());
    runtime->Step();
    EXPECT_EQ(value.GetMainVisual(), nullptr);
    value.Add(1, false);  // no listener left on a destroyed display
}

}  // namespace
