/*
 * Checks that a FloatChange is affordable when its ScriptableFloat holds at least the size of the
 * amount, sign ignored, so 5 covers both 5 and -5 while 4.5 covers neither. The second test takes
 * one change from having no value, to a value that loads on demand, to a value that is destroyed.
 */
#include "engine/storage/Settings.h"
#include "tests/support/RuntimeTest.h"
#include "tests/values/ValueTestSupport.h"
#include "values/FloatChange.h"

#include <memory>

namespace {

class FloatChangeTest : public testsupport::RuntimeTest {};

TEST_F(FloatChangeTest, AffordableWhenTheValueHoldsTheAmountWhateverItsSign) {
    struct Case {
        float value;
        float amount;
        bool affordable;
    };
    const Case cases[] = {
        {5, -5, true}, {5, 5, true}, {4.5f, 5, false}, {4.5f, -5, false}, {0, 0, true}, {-1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << ", amount " << c.amount);
        ScriptableFloat value;
        valuetests::Configure(value, "Gold", c.value);
        value.OnEnable();
        const FloatChange change(&value, c.amount);
        EXPECT_EQ(change.IsAffordable(), c.affordable);
    }
}

TEST_F(FloatChangeTest, ReadsTheValueLoadingItIfNeededAndRefusesWithoutOne) {
    // Stored before any read, because nectar is never enabled here: the first IsAffordable has to
    // fetch the 8 itself, and 8 covers 7.
    engine::Settings::SetFloat("Nectar_AMOUNT", 8);
    ScriptableFloat nectar;
    valuetests::Configure(nectar, "Nectar", 0);
    FloatChange change;
    change.SetAmount(7);
    EXPECT_FALSE(change.IsAffordable()) << "no value set";

    change.SetScriptableFloat(&nectar);
    EXPECT_EQ(change.GetFloat().Get(), &nectar);
    EXPECT_TRUE(change.IsAffordable()) << "the stored 8 is read";
    EXPECT_TRUE(nectar.InitialLoadDone());

    {
        auto gone = std::make_unique<ScriptableFloat>();
        // The change does not keep its value alive; once the block ends, its reference reads as
        // empty while the amount of 7 stays.
        change.SetFloat(gone.get());
    }
    EXPECT_FALSE(change.GetFloat());
    EXPECT_FALSE(change.IsAffordable()) << "a destroyed value counts as none";
    EXPECT_EQ(change.GetChangeAmount(), 7.0f);
}

}  // namespace
