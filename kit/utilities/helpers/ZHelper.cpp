/*
 * Formats numbers for display, converts integer lists to and from text, draws distinct random
 * integers and asks the platform about pointer, clipboard and screen. Rounding is done on decimal
 * digits as text: SignificantDigits writes out seven digits, FormatUpToTwoDecimals cuts and rounds
 * them, and IncrementDigits carries. CompactNumberString builds on that after scaling the number.
 * ParseInt is the strict reader behind ConverStringToIntList.
 */
#include "kit/utilities/helpers/ZHelper.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/PointerOverUiQuery.h"
#include "engine/platform/Screen.h"

namespace ZUtilities {

namespace {

constexpr float kTabletDiagonalInches = 6.5f;

// A float shown with a custom pattern carries seven significant digits, so 999.999 shows as
// 1000 and 999.99 stays 999.99 even though neither is exact in binary. Returns the digits of
// |value| split at the decimal point.
void SignificantDigits(float value, std::string& integerDigits, std::string& fractionDigits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(std::fabs(value)));
    // buffer is "d.dddddde+XX"
    std::string digits;
    digits += buffer[0];
    // Index 1 holds the decimal point, skipped whatever character the C locale uses. The
    // exponent's sign stands at index 9: 1234.5 prints as 1.234500e+03, so the point falls after 3
    // + 1 = 4 digits and the parts are "1234" and "500".
    digits.append(buffer + 2, 6);
    const int pointPosition = std::atoi(buffer + 9) + 1;  // digits before the decimal point

    integerDigits.clear();
    fractionDigits.clear();
    const int digitCount = static_cast<int>(digits.size());
    if (pointPosition <= 0) {
        // Below 0.1, zeros lead the fraction: 0.05 has exponent -2, so the point position is -1
        // and the fraction is "0" and then "5000000". The integer part stays empty.
        fractionDigits.assign(static_cast<std::size_t>(-pointPosition), '0');
        fractionDigits += digits;
    } else if (pointPosition >= digitCount) {
        integerDigits = digits;
        integerDigits.append(static_cast<std::size_t>(pointPosition - digitCount), '0');
    } else {
        integerDigits = digits.substr(0, static_cast<std::size_t>(pointPosition));
        fractionDigits = digits.substr(static_cast<std::size_t>(pointPosition));
    }
}

// Adds one unit in the last place of a string of decimal digits, growing it on overflow.
void IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The pattern "0.##": at most two decimals, halves away from zero, trailing zeros dropped, "."
// as the decimal point.
std::string FormatUpToTwoDecimals(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0.0f ? "-Infinity" : "Infinity";

    std::string integerDigits;
    std::string fractionDigits;
    SignificantDigits(value, integerDigits, fractionDigits);

    constexpr std::size_t kDecimals = 2;
    // Looks only at the third decimal. 0.005 is stored as slightly less, but its seven digits read
    // 5000000, so it still rounds up to 0.01.
    const bool roundUp = fractionDigits.size() > kDecimals && fractionDigits[kDecimals] >= '5';
    fractionDigits.resize(kDecimals, '0');
    // Both parts are joined before the carry so that it can run across the point: 999.999 gives
    // 99999, then 100000, which splits again into 1000 and 00.
    std::string all = integerDigits + fractionDigits;
    if (roundUp) IncrementDigits(all);

    std::string integerPart = all.substr(0, all.size() - kDecimals);
    std::string fractionPart = all.substr(all.size() - kDecimals);
    const auto firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);
    while (!fractionPart.empty() && fractionPart.back() == '0') fractionPart.pop_back();

    // A negative number that rounds to zero shows as plain 0.
    const bool isZero = integerPart == "0" && fractionPart.empty();
    std::string text = value < 0.0f && !isZero ? "-" : "";
    text += integerPart;
    if (!fractionPart.empty()) text += "." + fractionPart;
    return text;
}

// Whole text as an int: optional blanks around it and a leading sign, like the kit's data.
bool ParseInt(std::string_view text, int& result) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    const auto last = text.find_last_not_of(" \t\r\n");
    text = text.substr(first, last - first + 1);
    // std::from_chars takes a minus sign but no plus, so the plus is removed here; "+-5" is
    // refused, since -5 would otherwise be read.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return false;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects numbers outside the int range and text with anything left over, such as "12a" or
    // "1.5"; result is then left untouched.
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    result = value;
    return true;
}

}  // namespace

std::string ZHelper::CompactNumberString(float number) {
    // NaN, infinities and all numbers below 1000, negative ones included, skip the suffix.
    if (!std::isfinite(number) || number < 1000.0f) return FormatUpToTwoDecimals(number);

    float divisor = 1000000000.0f;
    char suffix = 'B';
    if (number < 1000000.0f) {
        divisor = 1000.0f;
        suffix = 'K';
    } else if (number < 1000000000.0f) {
        divisor = 1000000.0f;
        suffix = 'M';
    }
    // Cut, not rounded: 1999.99 is 1.99K, because 2K would claim more than there is.
    const float a = number / divisor * 100.0f;
    const float v = std::floor(a) / 100.0f;
    return FormatUpToTwoDecimals(v) + suffix;
}

std::string ZHelper::NumberToPosition(int number) {
    std::string text = std::to_string(number);
    // Negative numbers are below 9, so digit keeps their sign and the next line returns them
    // without a suffix; 0 becomes "0th".
    const int digit = number <= 9 ? number : number % 10;
    if (digit < 0) return text;
    if (digit == 1 && number != 11) return text + "st";
    if (digit == 2 && number != 12) return text + "nd";
    if (digit == 3 && number != 13) return text + "rd";
    return text + "th";
}

bool ZHelper::IsPointerOverUI() { return engine::PointerOverUiQuery::IsPointerOverUi(); }

std::vector<int> ZHelper::RandomizeWithoutRepeat(int minNumber, int maxNumber, int outputCount) {
    std::vector<int> candidates;
    // The range excludes maxNumber; an empty or reversed one leaves no candidates.
    if (maxNumber > minNumber) {
        // 64-bit arithmetic, because the difference of two ints can exceed int.
        candidates.reserve(static_cast<std::size_t>(static_cast<std::int64_t>(maxNumber) - minNumber));
        for (std::int64_t n = minNumber; n < maxNumber; ++n) candidates.push_back(static_cast<int>(n));
    }

    const int available = static_cast<int>(candidates.size());
    // 0 asks for the whole range in random order.
    int count = outputCount == 0 ? available : outputCount;
    if (count < 0) {
        engine::Log::Error("ZHelper.RandomizeWithoutRepeat: the output count cannot be negative (" +
                           std::to_string(outputCount) + ").");
        return {};
    }
    if (count > available) {
        engine::Log::Error("ZHelper.RandomizeWithoutRepeat: asked for " + std::to_string(count) +
                           " distinct numbers, but [" + std::to_string(minNumber) + ", " +
                           std::to_string(maxNumber) + ") has only " + std::to_string(available) + ".");
        count = available;
    }

    std::vector<int> result;
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
        result.push_back(candidates[static_cast<std::size_t>(index)]);
        // Erasing the drawn number is what prevents repeats, and the next draw uses the shorter
        // list's size. The cap on count keeps the list from running empty before a draw.
        candidates.erase(candidates.begin() + index);
    }
    return result;
}

// For "1,2,3" with a comma the loop reads 1 and 2, cutting each off the front of s, and the code
// after it reads 3.
std::vector<int> ZHelper::ConverStringToIntList(std::string s, std::string separator) {
    std::vector<int> result;
    // An empty separator would match at position 0 without consuming anything, so the whole text
    // is read as one number instead.
    if (!separator.empty()) {
        for (auto at = s.find(separator); at != std::string::npos; at = s.find(separator)) {
            const std::string piece = s.substr(0, at);
            int value = 0;
            if (!ParseInt(piece, value)) {
                engine::Log::Error("ZHelper.ConverStringToIntList: \"" + piece +
                                   "\" is not an integer; keeping the " + std::to_string(result.size()) +
                                   " read before it.");
                return result;
            }
            result.push_back(value);
            s.erase(0, at + separator.size());
        }
    }
    int last = 0;
    // A trailing separator leaves an empty rest, which adds nothing; a rest that is no integer is
    // left out without a log.
    if (ParseInt(s, last)) result.push_back(last);
    return result;
}

// The separator goes between numbers only, so 1, 2 and 3 with a comma give "1,2,3", which
// ConverStringToIntList reads back.
std::string ZHelper::ConvertIntListToString(std::span<const int> intList, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < intList.size(); ++i) {
        if (i > 0) text += separator;
        text += std::to_string(intList[i]);
    }
    return text;
}

void ZHelper::CopyToClipboard(std::string s) { engine::Clipboard::SetText(std::move(s)); }

bool ZHelper::IsTablet() {
    const float dpi = engine::Screen::Dpi();
    const float width = static_cast<float>(engine::Screen::Width()) / dpi;
    const float height = static_cast<float>(engine::Screen::Height()) / dpi;
    // Diagonal in inches by Pythagoras: 1200 by 1600 pixels at 200 dpi is 6 by 8 inches, so 10, a
    // tablet; 900 by 1200 at 300 dpi gives 5, which is not.
    return std::sqrt(width * width + height * height) > kTabletDiagonalInches;
}

}  // namespace ZUtilities
