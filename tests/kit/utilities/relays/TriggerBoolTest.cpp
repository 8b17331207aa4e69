/*
 * Checks a flag that is set through Trigger(bool) and read through Trigger(), where reading a true
 * value also clears it.
 */
#include "kit/utilities/relays/TriggerBool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ZUtilities::TriggerBool;

TEST(TriggerBoolTest, ATrueValueIsReadOnceThenCleared) {
    struct Case {
        const char* name;
        std::vector<bool> sets;
        std::vector<bool> reads;
    };
    // Each row lists the values set in order, then the results expected from successive reads. The
    // second read shows the clearing: {true, true} still gives true, then false, and a later false
    // cancels an unread true.
    const Case cases[] = {
        {"never set", {}, {false, false}},
        {"set once", {true}, {true, false}},
        {"set twice: a flag, not a counter", {true, true}, {true, false}},
        {"set false", {false}, {false, false}},
        {"set, then unset before reading", {true, false}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerBool flag;
        for (bool value : c.sets) flag.Trigger(value);
        std::vector<bool> reads;
        for (std::size_t i = 0; i < c.reads.size(); ++i) reads.push_back(flag.Trigger());
        EXPECT_EQ(reads, c.reads);
    }
}

TEST(TriggerBoolTest, CanBeSetAgainAfterBeingRead) {
    TriggerBool flag;
    flag.Trigger(true);
    EXPECT_TRUE(flag.Trigger());
    flag.Trigger(true);
    EXPECT_TRUE(flag.Trigger());
    EXPECT_FALSE(flag.Trigger());
}

}  // namespace
