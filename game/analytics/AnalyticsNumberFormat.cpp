/*
 * Writes numbers as text for event names, either zero-padded or in shortest form.
 */
#include "game/analytics/AnalyticsNumberFormat.h"

#include "engine/core/FloatChars.h"

#include <cmath>
#include <cstdio>

std::string AnalyticsNumberFormat::ThreeDigits(int number) {
    // Room for the longest 32-bit value: "-2147483648" takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

std::string AnalyticsNumberFormat::ThreeDigitCount(float count) {
    // lround takes halves away from zero: 2.5 gives "003".
    return ThreeDigits(static_cast<int>(std::lround(count)));
}

std::string AnalyticsNumberFormat::PlainCount(float count) {
    // The shortest text that reads back as the same float: 12 → "12", 2.5 → "2.5".
    return engine::FloatChars::Shortest(count);
}
