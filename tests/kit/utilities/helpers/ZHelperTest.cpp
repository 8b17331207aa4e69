/*
 * Checks a set of independent static helpers: number formatting, parsing and joining integer
 * lists, random selection and shuffling, and queries about the screen, clipboard and pointer. The
 * text helpers are driven by tables of input and exact output. The random ones rely on the seed
 * set before each test and are checked for distinctness, range and even distribution. The platform
 * helpers read global state, which each test sets first and the fixture resets afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/PointerOverUiQuery.h"
#include "engine/platform/Screen.h"
#include "kit/utilities/helpers/ZHelper.h"

namespace {

using ZUtilities::ZHelper;

class ZHelperTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::Seed(20240611); }
    void TearDown() override { engine::StaticState::ResetAll(); }
};

TEST_F(ZHelperTest, CompactNumberString) {
    struct Case {
        float number;
        const char* text;
    };
    // Below 1000, negatives included, the number is rounded to two decimals and trailing zeros are
    // dropped. From 1000 upwards it is divided by the unit and cut after two decimals:
    // 123456789012 becomes 123.456... and gives "123.45B". NaN and infinity have texts of their
    // own.
    const Case cases[] = {
        {0.0f, "0"},
        {150.0f, "150"},
        {999.0f, "999"},
        {999.5f, "999.5"},
        {12.3456f, "12.35"},
        {0.125f, "0.13"},  // an exact half goes away from zero
        {1.005f, "1.01"},  // seven significant digits first, so the half shows
        {999.994f, "999.99"},
        {999.999f, "1000"},     // rounds up while formatting, and stays below the K branch
        {-1234.5f, "-1234.5"},  // negatives never compact
        {-2.675f, "-2.68"},
        {-0.001f, "0"},
        {-5000000.0f, "-5000000"},
        {1000.0f, "1K"},
        {1234.0f, "1.23K"},
        {1500.0f, "1.5K"},
        {1999.99f, "1.99K"},  // cut, not rounded
        {999999.0f, "999.99K"},
        {1000000.0f, "1M"},
        {1234567.0f, "1.23M"},
        {4500000.0f, "4.5M"},
        {1000000000.0f, "1B"},
        {2500000000.0f, "2.5B"},
        {123456789012.0f, "123.45B"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZHelper::CompactNumberString(c.number), c.text) << "number " << c.number;
    }
}

TEST_F(ZHelperTest, NumberToPosition) {
    struct Case {
        int number;
        const char* text;
    };
    // Negative numbers come back as plain digits without a suffix.
    const Case cases[] = {
        {0, "0th"},     {1, "1st"},   {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {9, "9th"},
        {10, "10th"},   {11, "11th"}, {12, "12th"},   {13, "13th"},   {14, "14th"},   {21, "21st"},
        {22, "22nd"},   {23, "23rd"}, {100, "100th"}, {101, "101st"}, {111, "111st"}, {112, "112nd"},
        {113, "113rd"}, {-2, "-2"},   {-11, "-11"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZHelper::NumberToPosition(c.number), c.text) << "number " << c.number;
    }
}

TEST_F(ZHelperTest, ConverStringToIntListReadsWellFormedText) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<int> numbers;
    };
    // A trailing separator adds no entry, spaces around a number and a leading plus are accepted,
    // and both limits of int must parse. With an empty separator "1,2" is a single piece; it is
    // unreadable but also the last one, so the result is empty and no error is logged.
    const Case cases[] = {
        {"4,8,15", ",", {4, 8, 15}},
        {"4,8,", ",", {4, 8}},
        {"4,8,x", ",", {4, 8}},  // an unreadable last piece is dropped quietly
        {"", ",", {}},
        {"7", ",", {7}},
        {"-3,+5, 6 ", ",", {-3, 5, 6}},
        {"1, 2, 3", ", ", {1, 2, 3}},
        {"1ab2ab3", "ab", {1, 2, 3}},  // the whole separator is skipped
        {"12", "", {12}},              // an empty separator splits nothing
        {"1,2", "", {}},
        {"-2147483648;2147483647", ";", {-2147483648, 2147483647}},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(ZHelper::ConverStringToIntList(c.text, c.separator), c.numbers)
            << "text \"" << c.text << "\" separator \"" << c.separator << "\"";
        // An unreadable last piece must stay silent; only one followed by a separator is an error,
        // as the next test shows.
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u) << c.text;
    }
}

TEST_F(ZHelperTest, ConverStringToIntListStopsAtAMalformedPiece) {
    struct Case {
        const char* text;
        const char* piece;
        std::vector<int> numbers;
    };
    // Numbers before the bad piece are kept and those after it are not read, so "4,x,15" gives
    // only 4. A value too large for int counts as malformed, and since it comes first here nothing
    // is returned.
    const Case cases[] = {
        {"4,x,15", "\"x\"", {4}},    {"1,,2", "\"\"", {1}},
        {"1,2.5,3", "\"2.5\"", {1}}, {"99999999999,1", "\"99999999999\"", {}},
        {"3,4a,5", "\"4a\"", {3}},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(ZHelper::ConverStringToIntList(c.text, ","), c.numbers) << c.text;
        // The message quotes the piece, so an empty one between two separators appears as a pair
        // of quotes.
        EXPECT_TRUE(log.Contains(c.piece)) << c.text;
        EXPECT_TRUE(log.Contains("is not an integer")) << c.text;
        // A single error shows that reading ended at the first bad piece.
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u) << c.text;
    }
}

TEST_F(ZHelperTest, ConvertIntListToStringJoinsWithoutEnds) {
    EXPECT_EQ(ZHelper::ConvertIntListToString({}, ","), "");
    EXPECT_EQ(ZHelper::ConvertIntListToString(std::vector<int>{5}, ","), "5");
    EXPECT_EQ(ZHelper::ConvertIntListToString(std::vector<int>{1, -2, 30}, ", "), "1, -2, 30");

    const std::vector<int> numbers{4, 8, 15, 16, 23, 42};
    // Joining and parsing with the same separator must give back the same list.
    EXPECT_EQ(ZHelper::ConverStringToIntList(ZHelper::ConvertIntListToString(numbers, ";"), ";"), numbers);
}

TEST_F(ZHelperTest, RandomizeWithoutRepeatGivesDistinctNumbersFromTheRange) {
    // A count of 0 asks for the whole range, and the upper bound is exclusive: 0 to 5 gives five
    // numbers. Sorting removes the random order before comparing.
    std::vector<int> all = ZHelper::RandomizeWithoutRepeat(0, 5, 0);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4}));

    const std::vector<int> some = ZHelper::RandomizeWithoutRepeat(10, 20, 3);
    ASSERT_EQ(some.size(), 3u);
    // A set drops duplicates, so an unchanged size proves the three numbers distinct.
    EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 3u);
    for (int n : some) {
        EXPECT_GE(n, 10);
        EXPECT_LT(n, 20);
    }

    // An empty or inverted range gives an empty list.
    EXPECT_TRUE(ZHelper::RandomizeWithoutRepeat(5, 5, 0).empty());
    EXPECT_TRUE(ZHelper::RandomizeWithoutRepeat(7, 3, 0).empty());
}

TEST_F(ZHelperTest, RandomizeWithoutRepeatDrawsEveryOrderAndRepeatsForASeed) {
    std::set<std::vector<int>> orders;
    // Three numbers have 6 orders. With 300 fair draws the chance of missing one is negligible, so
    // a smaller count means an order cannot occur.
    for (int i = 0; i < 300; ++i) orders.insert(ZHelper::RandomizeWithoutRepeat(0, 3, 0));
    EXPECT_EQ(orders.size(), 6u);

    engine::Random::Seed(7);
    const std::vector<int> first = ZHelper::RandomizeWithoutRepeat(0, 50, 10);
    // Reseeding must reproduce both the chosen numbers and their order.
    engine::Random::Seed(7);
    EXPECT_EQ(ZHelper::RandomizeWithoutRepeat(0, 50, 10), first);
}

TEST_F(ZHelperTest, RandomizeWithoutRepeatRefusesImpossibleCounts) {
    {
        engine::LogCapture log;
        // Asking for too many logs a message and falls back to the whole range, still without
        // repeats.
        std::vector<int> numbers = ZHelper::RandomizeWithoutRepeat(0, 3, 5);
        EXPECT_TRUE(log.Contains("asked for 5 distinct numbers"));
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2}));
    }
    {
        engine::LogCapture log;
        // A negative count, unlike 0, gives nothing.
        EXPECT_TRUE(ZHelper::RandomizeWithoutRepeat(0, 3, -1).empty());
        EXPECT_TRUE(log.Contains("cannot be negative"));
    }
}

TEST_F(ZHelperTest, ShuffleListKeepsTheElements) {
    std::vector<int> numbers(20);
    std::iota(numbers.begin(), numbers.end(), 0);
    const std::vector<int> original = numbers;

    ZHelper::ShuffleList(numbers);
    // With 20 elements the unchanged order has a chance of 1 in 20!, so equality would mean that
    // nothing was shuffled.
    EXPECT_NE(numbers, original);
    std::sort(numbers.begin(), numbers.end());
    // Sorting must restore the original, which shows that no element was lost or duplicated.
    EXPECT_EQ(numbers, original);

    // Lists with one or no element have nothing to swap and must come through unchanged.
    std::vector<std::string> one{"only"};
    ZHelper::ShuffleList(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    std::vector<std::string> none;
    ZHelper::ShuffleList(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(ZHelperTest, ShuffleListMakesEveryOrderEquallyLikely) {
    // With 60000 trials the standard deviation of a share is about 0.0015. The tolerance of 0.01
    // is wide enough for chance, yet narrower than the gap of about 0.0185 between 1/6 and a
    // skewed share.
    constexpr int kTrials = 60000;
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < kTrials; ++i) {
        // Each trial starts from the same order; shuffling the previous result again would hide a
        // bias.
        std::vector<int> numbers{0, 1, 2};
        ZHelper::ShuffleList(numbers);
        ++counts[numbers];
    }
    ASSERT_EQ(counts.size(), 6u);
    // A swap with any index instead of a later one would skew these to 4/27 and 5/27.
    for (const auto& [order, count] : counts) {
        EXPECT_NEAR(static_cast<double>(count) / kTrials, 1.0 / 6.0, 0.01);
    }
}

TEST_F(ZHelperTest, IsTabletMeasuresTheDiagonal) {
    struct Case {
        int width;
        int height;
        float dpi;
        bool tablet;
    };
    // The size in inches is the pixel diagonal divided by the dpi: 384 by 512 has a diagonal of
    // 640 pixels, which is 6.4 inches at 100 dpi, and 396 by 528 has 660, which is 6.6. These two
    // rows enclose the limit between phone and tablet.
    const Case cases[] = {
        {1080, 1920, 420.0f, false},  // the default phone, about 5.2 inches
        {1536, 2048, 264.0f, true},   // a 9.7-inch tablet
        {2048, 1536, 264.0f, true},   // the same, lying down
        {384, 512, 100.0f, false},    // 6.4 inches
        {396, 528, 100.0f, true},     // 6.6 inches
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(ZHelper::IsTablet(), c.tablet) << c.width << " x " << c.height << " @ " << c.dpi;
    }
}

TEST_F(ZHelperTest, CopyToClipboardPutsTheTextOnTheClipboard) {
    ZHelper::CopyToClipboard("ANT-42");
    EXPECT_EQ(engine::Clipboard::GetText(), "ANT-42");
}

TEST_F(ZHelperTest, IsPointerOverUIAsksTheUiWhenThereIsOne) {
    // Without an installed query the answer is false.
    EXPECT_FALSE(ZHelper::IsPointerOverUI());
    bool over = true;
    // The variable is captured by reference, so changing it below alters what the installed query
    // reports. The second check therefore fails if the helper keeps an earlier answer.
    engine::PointerOverUiQuery::Install([&] { return over; });
    EXPECT_TRUE(ZHelper::IsPointerOverUI());
    over = false;
    EXPECT_FALSE(ZHelper::IsPointerOverUI());
}

}  // namespace
