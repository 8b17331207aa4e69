/*
 * Checks the displays that show ScriptableFloats and ScriptableStrings as texts, sliders and an
 * input field. Visible changes reach a display through the hooks of its value at once, while
 * hidden ones wait until an animation is asked for, which then runs over the stepped time. The
 * tests build the objects, wire the fields, step the runtime and read back what is shown. Objects
 * with several references are mostly kept inactive while they are wired, so that enabling finds
 * them complete.
 */
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "tests/values/DisplayTestSupport.h"
#include "tests/values/ValueTestSupport.h"
#include "values/displays/AccumulatedXPUISlider.h"
#include "values/displays/LevelExpUISlider.h"
#include "values/displays/ScriptableFloatUISlider.h"
#include "values/displays/ScriptableStringUIInputField.h"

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

    // The value is now 15 while the display stays at 5; that gap is what the animation below
    // counts through.
    value.Add(10, true);
    runtime->StepFrames(10);
    EXPECT_EQ(Shown(*display), "5") << "a hidden change is left to an animation";

    display->AnimateToCurrentValue(1.0f);
    runtime->StepSeconds(0.5);
    // Half the time should bring the count near 10, the middle of 5 and 15. The wide bounds prove
    // that it is on its way without fixing its exact curve.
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
    // Started while the first count is still running, so it must replace that count. After one
    // step the number may be only a little below where it stood; starting over from 100 or jumping
    // to 0 would miss this window.
    display->AnimateToValue(0, 1.0f);
    runtime->Step();
    EXPECT_LT(display->GetDisplayedValue(), reached);
    EXPECT_GT(display->GetDisplayedValue(), reached - 5.0f)
        << "the new count goes on from the old one's place";
    runtime->StepSeconds(1.1);
    EXPECT_FLOAT_EQ(display->GetDisplayedValue(), 0.0f);
}

TEST_F(ValueDisplaysTest, NumbersAreWholeAndBigOnesCompact) {
    // Fractions are cut towards zero, not rounded: 1234.9 shows 1234, and -2.7 shows -2 where
    // rounding down would give -3. Below a thousand the compact setting changes nothing.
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
    // Compared with the display's own Format, so the test does not depend on how the compact form
    // is spelled.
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
    // Called by hand after the references are set, so that Awake finds them.
    display->Awake();
    runtime->Step();
    EXPECT_EQ(label->GetText(), "30/100");
    EXPECT_NEAR(slider->NormalizedValue(), 0.3f, 1e-5f);
    // No step follows: the cap change alone has to redraw both parts, with the fill going from 30
    // / 100 to 30 / 150 = 0.2.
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
    // Gives the runtime a frame to carry out the destruction before the value is checked. The
    // value outlives its display here, so a main visual still pointing at it would dangle.
    runtime->Step();
    EXPECT_EQ(value.GetMainVisual(), nullptr);
    value.Add(1, false);  // no listener left on a destroyed display
}

// 450 in level 4 (400 to 700): a sixth of the bar, the three totals and the level with its
// prefix; enabling the display again and again leaves it listening once.
TEST_F(ValueDisplaysTest, AnAccumulatedBarShowsItsPlaceInTheLevelAndListensOnce) {
    ScriptableFloat level, feeder, total;
    Configure(level, "ACC_LEVEL", 4);
    Configure(feeder, "ACC_FEED", 0);
    Configure(total, "ACC_TOTAL", 450);
    // Connects the level with the experience totals. Its three values have to be set before
    // OnEnable, and it is disabled by hand at the end while they still exist.
    LevelToAccumulatedXPLink link;
    link.level = &level;
    link.experienceFeeder = &feeder;
    link.experienceEater = &total;
    link.OnEnable();
    engine::RectTransform* root = Rect("XP", nullptr, {0, 0}, {400, 40});
    auto* slider = root->GetGameObject()->AddComponent<engine::Slider>();
    slider->fillRect = Rect("Fill", root->GetTransform(), {0, 0});
    auto label = [&](const char* name) {
        return Rect(name, root->GetTransform(), {0, 60})->GetGameObject()->AddComponent<engine::Text>();
    };
    engine::Text *levelText = label("Level"), *start = label("Start"), *current = label("Current"),
                 *end = label("End");
    root->GetGameObject()->SetActive(false);
    auto* display = root->GetGameObject()->AddComponent<AccumulatedXPUISlider>();
    display->scriptableFloat = &level;
    display->xpLink = &link;
    display->levelPrefix = "Lv ";
    display->displayXPAsCompact = false;
    display->amountSlider = slider;
    display->levelTXT = levelText;
    display->startXPTXT = start;
    display->currentXPTXT = current;
    display->endXPTXT = end;
    // Each round must undo its own listening. A display that failed to do so would be counted four
    // times after the final activation instead of once.
    for (int i = 0; i < 3; ++i) {
        root->GetGameObject()->SetActive(true);
        root->GetGameObject()->SetActive(false);
    }
    root->GetGameObject()->SetActive(true);
    runtime->Step();
    // The place within the level is (450 - 400) / (700 - 400) = 50 / 300, a sixth; 450 / 700 would
    // ignore where the level starts.
    EXPECT_NEAR(slider->NormalizedValue(), 1.0f / 6.0f, 1e-5f);
    EXPECT_EQ(start->GetText(), "400");
    EXPECT_EQ(current->GetText(), "450");
    EXPECT_EQ(end->GetText(), "700");
    EXPECT_EQ(levelText->GetText(), "Lv 4");
    EXPECT_EQ(link.OnGainedXP.ListenerCount(), 1u);
    root->GetGameObject()->SetActive(false);
    EXPECT_EQ(link.OnGainedXP.ListenerCount(), 0u);
    link.OnDisable();
}

// The name field shows the stored name, stores what the player typed when editing ends, and
// follows a name changed elsewhere.
TEST_F(ValueDisplaysTest, ANameFieldShowsStoresAndFollowsItsText) {
    engine::Settings::SetString("FIELD_NAME", "Mira");
    ScriptableString name;
    name.id = "FIELD_NAME";
    name.defaultValue = "Ant";
    name.OnEnable();
    engine::GameObject* object = Rect("Name", nullptr, {0, 0}, {400, 80})->GetGameObject();
    object->SetActive(false);
    auto* field = object->AddComponent<engine::InputField>();
    auto* display = object->AddComponent<ScriptableStringUIInputField>();
    display->scriptableString = &name;
    display->valueIF = field;
    object->SetActive(true);
    runtime->Step();
    EXPECT_EQ(field->GetText(), "Mira");
    field->ActivateInputField();
    // Typing adds to the text already in the field, so "Mira" and "bel" make "Mirabel".
    field->Type("bel");
    field->Submit();
    EXPECT_EQ(name.GetValue(), "Mirabel");
    EXPECT_EQ(engine::Settings::GetString("FIELD_NAME", ""), "Mirabel");
    // The other direction: a change made on the string itself must show in the field without a
    // step.
    name.SetValue("Queen");
    EXPECT_EQ(field->GetText(), "Queen");
}

// A hidden level-up from 3 to 4: the bar first fills to the level just left (4/4), then, after a
// short wait, starts empty again and counts the rest towards level 5's requirement.
TEST_F(ValueDisplaysTest, ALevelUpFillsTheOldBarThenCountsTheRestFromEmpty) {
    ScriptableFloat level, xp;
    Configure(level, "LVB_LEVEL", 3);
    Configure(xp, "LVB_XP", 2);
    LevelToExpLink link;
    link.level = &level;
    link.experience = &xp;
    link.OnEnable();
    engine::RectTransform* root = Rect("Bar", nullptr, {0, 0}, {400, 40});
    auto* slider = root->GetGameObject()->AddComponent<engine::Slider>();
    slider->fillRect = Rect("Fill", root->GetTransform(), {0, 0});
    auto* label = Rect("Label", root->GetTransform(), {0, 60})->GetGameObject()->AddComponent<engine::Text>();
    root->GetGameObject()->SetActive(false);
    auto* display = root->GetGameObject()->AddComponent<LevelExpUISlider>();
    display->xpLink = &link;
    display->amountSlider = slider;
    display->amountTXT = label;
    root->GetGameObject()->SetActive(true);
    runtime->Step();
    EXPECT_EQ(label->GetText(), "2/4");

    // 2 + 4 = 6 reaches the 4 that level 3 asks for, so the level rises to 4 and 6 - 4 = 2 is
    // left. Both values change at once, and only the bar lags behind.
    xp.Add(4, true);
    ASSERT_FLOAT_EQ(level.GetValue(), 4);
    ASSERT_FLOAT_EQ(xp.GetValue(), 2);
    EXPECT_EQ(label->GetText(), "2/4") << "hidden: the bar waits for its count";
    display->AnimateToCurrentValue(1.0f);
    EXPECT_EQ(label->GetText(), "4/4") << "the level just left, as a full bar";
    // Just past the first count of one second, so the bar is full but still in its short wait.
    runtime->StepSeconds(1.1);
    EXPECT_NEAR(slider->NormalizedValue(), 1.0f, 1e-5f);
    // 1.4 seconds in, the second count has begun from empty and is less than halfway to its goal
    // of 2 / 5 = 0.4.
    runtime->StepSeconds(0.3);
    EXPECT_LT(slider->NormalizedValue(), 0.2f) << "empty again after the wait";
    // Long enough for the second count to finish, after which the label shows the rest of 2
    // against the requirement of 5.
    runtime->StepSeconds(1.2);
    EXPECT_EQ(label->GetText(), "2/5");
    EXPECT_NEAR(slider->NormalizedValue(), 0.4f, 1e-5f);
    link.OnDisable();
}

}  // namespace
