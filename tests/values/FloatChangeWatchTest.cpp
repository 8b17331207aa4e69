/*
 * Checks that a FloatChangeWatch listens to a list of ScriptableFloats and turns their changes
 * into calls that carry the value, the signed difference and the hidden flag. Start hooks the
 * watch up, and Stop or destruction takes its listeners off again. The tests change the values
 * directly and then look at what the callback collected or counted.
 */
#include "tests/support/RuntimeTest.h"
#include "tests/values/ValueTestSupport.h"
#include "values/FloatChangeWatch.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class FloatChangeWatchTest : public testsupport::RuntimeTest {};

struct Seen {
    std::string id;
    float change;
    bool hidden;
};

TEST_F(FloatChangeWatchTest, ReportsWhichValueMovedByHowMuchAndWhetherItWasHidden) {
    ScriptableFloat gold;
    ScriptableFloat crumbs;
    valuetests::Configure(gold, "Gold", 10);
    valuetests::Configure(crumbs, "Crumbs", 3);
    gold.OnEnable();
    crumbs.OnEnable();
    std::vector<Seen> seen;
    FloatChangeWatch watch;
    // The empty reference in the middle shows that a gap in the list is passed over and the
    // entries after it are still watched.
    watch.Start({engine::Ref<ScriptableFloat>(&gold), engine::Ref<ScriptableFloat>(),
                 engine::Ref<ScriptableFloat>(&crumbs)},
                nullptr, [&seen](ScriptableFloat& value, float change, bool hidden) {
                    seen.push_back(Seen{value.id, change, hidden});
                });

    gold.Add(5, false);
    crumbs.Deduct(2, true, true);
    // Gold went from 10 to 15 with the Add, so this Set makes a difference of 0 and must not be
    // reported.
    gold.Set(15, false);

    ASSERT_EQ(seen.size(), 2u) << "setting the value it already has moves nothing";
    EXPECT_EQ(seen[0].id, "Gold");
    EXPECT_EQ(seen[0].change, 5.0f);
    EXPECT_FALSE(seen[0].hidden);
    EXPECT_EQ(seen[1].id, "Crumbs");
    EXPECT_EQ(seen[1].change, -2.0f);
    EXPECT_TRUE(seen[1].hidden);
}

TEST_F(FloatChangeWatchTest, StoppingOrGoingAwayLeavesTheValuesUnwatched) {
    ScriptableFloat gold;
    valuetests::Configure(gold, "Gold", 0);
    gold.OnEnable();
    int calls = 0;
    const auto count = [&calls](ScriptableFloat&, float, bool) { ++calls; };
    {
        FloatChangeWatch watch;
        watch.Start({engine::Ref<ScriptableFloat>(&gold)}, nullptr, count);
        gold.Add(1, false);
        watch.Stop();
        // Raises gold from 1 to 2 while nobody listens; the restart below must neither report this
        // step late nor miss the next one.
        gold.Add(1, false);
        EXPECT_EQ(calls, 1);
        watch.Start({engine::Ref<ScriptableFloat>(&gold)}, nullptr, count);
        gold.Add(1, false);
        EXPECT_EQ(calls, 2) << "a new start counts from where the value stands";
    }
    // The watch was destroyed while running, so its destructor has to remove the listener; one
    // left behind would call into a dead object.
    gold.Add(1, false);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(gold.OnChange.ListenerCount(), 0u);
}

TEST_F(FloatChangeWatchTest, ACopyWatchesNothingUntilItIsStarted) {
    ScriptableFloat gold;
    valuetests::Configure(gold, "Gold", 0);
    gold.OnEnable();
    int calls = 0;
    FloatChangeWatch watch;
    watch.Start({engine::Ref<ScriptableFloat>(&gold)}, nullptr,
                [&calls](ScriptableFloat&, float, bool) { ++calls; });
    {
        // The copy takes over no listener. If it did, the Add would be counted twice, and its
        // destruction could cut off the original, which the second Add rules out.
        const FloatChangeWatch copy(watch);
        gold.Add(1, false);
    }
    EXPECT_EQ(calls, 1) << "the copy neither reports nor, going away, stops the original";
    gold.Add(1, false);
    EXPECT_EQ(calls, 2);
}

}  // namespace
