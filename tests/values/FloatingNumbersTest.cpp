/*
 * Checks that FloatingNumbers answers a rise of a watched value by taking a text from its pool,
 * writing the amount on it and letting it rise and fade. When the duration is over, the text
 * returns to the pool. A fall takes no text, hidden or not.
 */
#include "engine/render/TextMesh.h"
#include "tests/support/RuntimeTest.h"
#include "tests/values/ValueTestSupport.h"
#include "values/animations/FloatingNumbers.h"

#include <gtest/gtest.h>

namespace {

class FloatingNumbersTest : public testsupport::RuntimeTest {};

TEST_F(FloatingNumbersTest, ARiseFloatsItsAmountUpAndAFallShowsNothing) {
    ScriptableFloat followers;
    valuetests::Configure(followers, "Followers", 2);
    engine::GameObject* holder = Make("Numbers");
    // The holder stays inactive until the values, pool and duration are set, so the component
    // first becomes active with everything in place.
    holder->SetActive(false);
    engine::GameObject* sample = Make("Number", holder->GetTransform());
    auto* text = sample->AddComponent<engine::TextMesh>();
    auto* numbers = holder->AddComponent<FloatingNumbers>();
    numbers->values = {&followers};
    numbers->numbersPool.pool = {text};
    numbers->numbersPool.poolHolder = holder->GetTransform();
    numbers->duration = 0.5f;
    holder->SetActive(true);

    followers.Add(3, false);
    ASSERT_EQ(numbers->numbersPool.takenUnits.size(), 1u);
    engine::TextMesh* shown = numbers->numbersPool.takenUnits[0].Get();
    EXPECT_EQ(shown->GetText(), "<b>+3</b>");
    const float startY = shown->GetTransform()->Position().y;
    runtime->StepSeconds(0.25);
    EXPECT_GT(shown->GetTransform()->Position().y, startY) << "it rises";
    EXPECT_LT(shown->color.a, 1.0f) << "and fades";
    // 0.25 + 0.4 = 0.65 seconds have now passed, more than the duration of 0.5.
    runtime->StepSeconds(0.4);
    EXPECT_TRUE(numbers->numbersPool.takenUnits.empty()) << "back in the pool once faded";

    // Both changes are falls, from 5 to 3 and then to 0.5, so the pool stays untouched.
    followers.Add(-2, false);
    followers.Set(0.5f, true);
    EXPECT_TRUE(numbers->numbersPool.takenUnits.empty());
}

}  // namespace
