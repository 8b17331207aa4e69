#pragma once

#include <string>

// How numbers are written in the names of analytics events.
class AnalyticsNumberFormat {
public:
    // Decimal, padded with leading zeros to at least three digits: 7 → "007", 1234 → "1234".
    static std::string ThreeDigits(int number);
    // A count rounded to a whole number and padded the same way: 12 → "012".
    static std::string ThreeDigitCount(float count);
    // A count in its shortest decimal form; a whole count has no decimal part: 12 → "12".
    static std::string PlainCount(float count);
};
