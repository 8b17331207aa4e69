/*
 * Tests a weighted pick from an inclusive integer range in two ways. PickForRoll gets the roll as
 * an argument, so its boundaries are checked exactly, while PickRandom draws from the seeded
 * global generator and is judged by the share of each number over many draws. Numbers missing from
 * the weight table split the weight that is left. An inverted range or a table adding up to more
 * than 1 is refused with -1 and one logged error.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "kit/utilities/helpers/RandomWeighted.h"

namespace {

using ZUtilities::RandomWeighted;
using ZUtilities::WeightedNumber;

class RandomWeightedTest : public ::testing::Test {
protected:
    // The generator is global, so a fixed seed before each test makes the measured shares
    // repeatable.
    void SetUp() override { engine::Random::Seed(99173); }
    void TearDown() override { engine::StaticState::ResetAll(); }

    // Share of each result over many seeded draws.
    static std::map<int, double> Shares(int min, int max, const std::vector<WeightedNumber>& table) {
        // With 40000 draws the standard deviation of a share is at most 0.0025, so the tolerance
        // of 0.02 used below leaves ample room.
        constexpr int kDraws = 40000;
        std::map<int, double> shares;
        // Only numbers that were drawn get a key, so the size of the map also shows which numbers
        // did not come up.
        for (int i = 0; i < kDraws; ++i) shares[RandomWeighted::PickRandom(min, max, table)] += 1.0;
        for (auto& [number, share] : shares) share /= kDraws;
        return shares;
    }
};

TEST_F(RandomWeightedTest, EmptyTableSharesEquallyOverTheInclusiveRange) {
    const std::map<int, double> shares = Shares(1, 3, {});
    ASSERT_EQ(shares.size(), 3u);
    for (int number = 1; number <= 3; ++number) EXPECT_NEAR(shares.at(number), 1.0 / 3.0, 0.02);
}

TEST_F(RandomWeightedTest, ListedNumbersKeepTheirWeightAndTheRestShare) {
    // The table uses 0.6, and the remaining 0.4 is split between 2 and 3, giving 0.2 each.
    const std::map<int, double> shares = Shares(1, 4, {{1, 0.5f}, {4, 0.1f}});
    ASSERT_EQ(shares.size(), 4u);
    EXPECT_NEAR(shares.at(1), 0.5, 0.02);
    EXPECT_NEAR(shares.at(2), 0.2, 0.02);
    EXPECT_NEAR(shares.at(3), 0.2, 0.02);
    EXPECT_NEAR(shares.at(4), 0.1, 0.02);
}

TEST_F(RandomWeightedTest, CertainNumberIsAlwaysPicked) {
    const std::vector<WeightedNumber> table{{2, 1.0f}};
    const std::map<int, double> shares = Shares(1, 3, table);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares.begin()->first, 2);

    // Even the extreme rolls: a number without weight is never the answer.
    EXPECT_EQ(RandomWeighted::PickForRoll(1, 3, table, 0.0f), 2);
    EXPECT_EQ(RandomWeighted::PickForRoll(1, 3, table, 1.0f), 2);
}

TEST_F(RandomWeightedTest, WalksUpwardsWithARunningTotal) {
    struct Case {
        float roll;
        int number;
    };
    // An entry outside the range still counts: 3 numbers, 1 entry, so 1 and 2 get 0.3 each.
    const std::vector<WeightedNumber> table{{10, 0.4f}};
    // The running total ends at 0.3, 0.6 and 0.9. A roll of 1.0 lies beyond the last total and
    // must still give the last number.
    const Case cases[] = {{0.0f, 1}, {0.29f, 1}, {0.31f, 2}, {0.59f, 2}, {0.61f, 3}, {1.0f, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(RandomWeighted::PickForRoll(1, 3, table, c.roll), c.number) << "roll " << c.roll;
    }
    // A range of one number leaves no choice, whatever the roll.
    EXPECT_EQ(RandomWeighted::PickForRoll(5, 5, {}, 0.7f), 5);
}

TEST_F(RandomWeightedTest, NothingLeftToShareWhenTheTableIsAsLongAsTheRange) {
    // Three entries for three numbers, two of them outside the range: 2 and 3 get no share.
    const std::vector<WeightedNumber> table{{1, 0.2f}, {8, 0.2f}, {9, 0.2f}};
    EXPECT_EQ(RandomWeighted::PickForRoll(1, 3, table, 0.1f), 1);
    // The roll passes 0.2 for number 1, and number 2 adds nothing to the total.
    EXPECT_EQ(RandomWeighted::PickForRoll(1, 3, table, 0.5f), 3);  // the last takes what is left

    const std::map<int, double> shares = Shares(1, 3, table);
    EXPECT_EQ(shares.count(2), 0u);
    EXPECT_NEAR(shares.at(1), 0.2, 0.02);
    EXPECT_NEAR(shares.at(3), 0.8, 0.02);

    // Here the table covers the range completely, so there are no unlisted numbers to divide a
    // remainder among.
    const std::vector<WeightedNumber> full{{1, 0.5f}, {2, 0.5f}};
    const std::map<int, double> halves = Shares(1, 2, full);
    EXPECT_NEAR(halves.at(1), 0.5, 0.02);
    EXPECT_NEAR(halves.at(2), 0.5, 0.02);
}

TEST_F(RandomWeightedTest, RefusesAnInvertedRange) {
    engine::LogCapture log;
    // A range may itself contain -1, so the logged error is what marks this result as a refusal.
    EXPECT_EQ(RandomWeighted::PickRandom(5, 4, {}), -1);
    EXPECT_TRUE(log.Contains("Minimum value is greater than maximum value!"));
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
}

TEST_F(RandomWeightedTest, RefusesATableAboveOneButToleratesRounding) {
    {
        engine::LogCapture log;
        // The weights add up to 1.1.
        EXPECT_EQ(RandomWeighted::PickRandom(1, 3, std::vector<WeightedNumber>{{1, 0.6f}, {2, 0.5f}}), -1);
        EXPECT_TRUE(log.Contains("The used weight table is greater than 1!"));
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
    }
    {
        engine::LogCapture log;
        // This sum is 1.0005, which must pass as rounding and still give a number from the range.
        const int number =
            RandomWeighted::PickRandom(1, 3, std::vector<WeightedNumber>{{1, 0.5f}, {2, 0.5005f}});
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 3);
        EXPECT_FALSE(log.Contains("greater than 1"));
    }
}

TEST_F(RandomWeightedTest, RefusedPickDoesNotMoveTheRandomSequence) {
    engine::Random::Seed(5);
    // The first draw after seeding is the reference. If either refused call below consumed a
    // random value, the last pick would come from a later place in the sequence.
    const int expected = RandomWeighted::PickRandom(1, 1000, {});
    engine::Random::Seed(5);
    engine::LogCapture log;
    RandomWeighted::PickRandom(9, 1, {});
    RandomWeighted::PickRandom(1, 3, std::vector<WeightedNumber>{{1, 2.0f}});
    EXPECT_EQ(RandomWeighted::PickRandom(1, 1000, {}), expected);
}

TEST_F(RandomWeightedTest, ContainsNumberAndGetWeightUseTheFirstEntry) {
    // The number 3 is listed twice; its weight is the first 0.25, neither the later 0.5 nor the
    // sum. An unlisted number weighs 0.
    const std::vector<WeightedNumber> table{{3, 0.25f}, {7, 0.1f}, {3, 0.5f}};
    EXPECT_TRUE(RandomWeighted::ContainsNumber(table, 7));
    EXPECT_FALSE(RandomWeighted::ContainsNumber(table, 4));
    EXPECT_FLOAT_EQ(RandomWeighted::GetWeight(table, 3), 0.25f);
    EXPECT_FLOAT_EQ(RandomWeighted::GetWeight(table, 4), 0.0f);
}

}  // namespace
