/*
 * Checks the portable float reader and writer against std::to_chars and std::from_chars, which
 * serve as the reference answers. The writing tests share one list of difficult floats and compare
 * texts; the round-trip test feeds each text back through the portable reader. The reading test
 * instead runs hand-picked texts through both readers and compares error code, stopping point and
 * value. Numbers are compared by their bits, so that 0 and -0 count as different, while nan is
 * handled apart.
 */
#include "engine/core/BitCast.h"
#include "engine/core/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// The standard library's answers, which the stand-ins must give too (this test builds natively,
// where the library has them).
std::string StandardShortest(float value) {
    // to_chars writes no terminating zero, so the string's end comes from the returned pointer.
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// In the general format digits counts significant digits, not decimals.
std::string StandardGeneral(float value, int digits) {
    char text[64];
    return std::string(
        text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr);
}

// Floats from every part of the range: random bit patterns (nan and inf included), and the
// values next to powers of two and of ten, where rounding to fewer digits is hardest.
const std::vector<float>& AwkwardFloats() {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static std::vector<float> values;
    // The list is filled on the first call and shared by the later ones.
    if (!values.empty()) return values;
    values = {0.0f,
              -0.0f,
              0.1f,
              0.5f,
              1.0f,
              12.0f,
              100.0f,
              1e6f,
              1e20f,
              123456790.0f,
              3.0e-5f,
              1e-4f,
              std::numeric_limits<float>::min(),
              std::numeric_limits<float>::denorm_min(),
              std::numeric_limits<float>::max(),
              std::numeric_limits<float>::infinity(),
              std::numeric_limits<float>::quiet_NaN()};
    // 2^-149 is the smallest denormal and 2^127 the largest power of two a float holds, so two is
    // neither zero nor infinity here.
    for (int power = -149; power <= 127; ++power) {
        const float two = std::ldexp(1.0f, power);
        values.insert(values.end(), {two, std::nextafter(two, 0.0f), std::nextafter(two, kInfinity)});
    }
    for (int power = -45; power <= 38; ++power) {
        const float ten = std::pow(10.0f, static_cast<float>(power));
        values.insert(values.end(), {ten, std::nextafter(ten, 0.0f), std::nextafter(ten, kInfinity)});
    }
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(20);
    for (int i = 0; i < 30000; ++i) values.push_back(BitCast<float>(static_cast<std::uint32_t>(random())));
    return values;
}

TEST(FloatCharsTest, StandInsWriteWhatTheStandardLibraryWrites) {
    for (float value : AwkwardFloats()) {
        if (std::isnan(value)) continue;  // the sign and payload of a nan's text differ between libraries
        ASSERT_EQ(FloatChars::Portable::Shortest(value), StandardShortest(value))
            << BitCast<std::uint32_t>(value);
        // Seven digits can be fewer than a float needs, which forces rounding: 123456790 becomes
        // 1.234568e+08.
        ASSERT_EQ(FloatChars::Portable::General(value, 7), StandardGeneral(value, 7))
            << StandardShortest(value);
    }
    EXPECT_EQ(FloatChars::Portable::Shortest(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(FloatCharsTest, ShortestTextReadsBackAsTheSameFloat) {
    for (float value : AwkwardFloats()) {
        if (std::isnan(value)) continue;
        const std::string text = FloatChars::Portable::Shortest(value);
        float read = 0.0f;
        const std::from_chars_result result =
            FloatChars::Portable::Read(text.data(), text.data() + text.size(), read);
        ASSERT_EQ(result.ec, std::errc()) << text;
        // Comparing bits catches a lost sign on -0, which == would let pass.
        ASSERT_EQ(BitCast<std::uint32_t>(read), BitCast<std::uint32_t>(value)) << text;
    }
}

std::uint32_t Bits(float value) { return BitCast<std::uint32_t>(value); }
std::uint64_t Bits(double value) { return BitCast<std::uint64_t>(value); }

template <class Number>
void ExpectReadsLikeTheStandard(std::string_view text) {
    // from_chars leaves its output alone when nothing matches, so both start at 7: a portable
    // reader that stored 0 for an empty text would show up.
    Number standard = 7, portable = 7;
    const std::from_chars_result want = std::from_chars(text.data(), text.data() + text.size(), standard);
    const std::from_chars_result got =
        FloatChars::Portable::Read(text.data(), text.data() + text.size(), portable);
    EXPECT_EQ(got.ec, want.ec) << text;
    // The stopping point matters for partial matches: "1.5abc" ends at offset 3, and "1e+" at
    // offset 1 because the exponent has no digits.
    EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data()) << text;
    if (std::isnan(standard)) {
        EXPECT_TRUE(std::isnan(portable)) << text;
    } else {
        EXPECT_EQ(Bits(portable), Bits(standard)) << text;
    }
}

TEST(FloatCharsTest, StandInsReadWhatTheStandardLibraryReads) {
    // Several texts sit at the edges of float: 3.4028235e38 rounds to the largest float,
    // 3.4028236e38 is past halfway to 2^128 and overflows, and 7e-46 is just under half the
    // smallest denormal. 1e50 is too large for float but fits a double, while 1e400 fits neither.
    const char* texts[] = {"0",
                           "-0",
                           "1.5",
                           "-2.25e3",
                           ".5",
                           "5.",
                           "1e",
                           "1e+",
                           "1e-2x",
                           "1.5abc",
                           "",
                           "-",
                           ".",
                           "+1",
                           " 1",
                           "0x1p3",
                           "inf",
                           "-INF",
                           "Infinity",
                           "infinit",
                           "nan",
                           "-NaN",
                           "nan(123)",
                           "nan(",
                           "1e-50",
                           "1e50",
                           "1e-400",
                           "1e400",
                           "1.4e-45",
                           "3.4028235e38",
                           "3.4028236e38",
                           "3.5e38",
                           "0.0000e-999",
                           "00012.50",
                           "123456789012345678901234567890",
                           "1e-46",
                           "7e-46"};
    for (const char* text : texts) {
        ExpectReadsLikeTheStandard<float>(text);
        ExpectReadsLikeTheStandard<double>(text);
    }
}

}  // namespace
}  // namespace engine
