#include "engine/core/FloatChars.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <version>

// libc++ 13 declares the floating-point overloads deleted; the feature macro tells which have them.
#if defined(__cpp_lib_to_chars)
#define ANTSWARM_FLOAT_CHARCONV 1
#else
#define ANTSWARM_FLOAT_CHARCONV 0
#endif

namespace engine::FloatChars {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [at, last) starts with `word`, in any case.
bool StartsWithWord(const char* at, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - at) < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(at[i]) != word[i]) return false;
    }
    return true;
}

// The end of "inf", "infinity" or "nan" at `at`, or null if none is there.
const char* WordEnd(const char* at, const char* last) {
    if (StartsWithWord(at, last, "infinity")) return at + 8;
    if (StartsWithWord(at, last, "inf")) return at + 3;
    if (!StartsWithWord(at, last, "nan")) return nullptr;
    const char* p = at + 3;
    // "nan(chars)" takes its parenthesis only when it closes.
    if (p != last && *p == '(') {
        const char* q = p + 1;
        while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
        if (q != last && *q == ')') return q + 1;
    }
    return p;
}

// The end of the longest decimal number from_chars would read at `at`, or `at` if none is there.
const char* DecimalEnd(const char* at, const char* last) {
    const char* p = at;
    bool digits = false;
    while (p != last && IsDigit(*p)) {
        ++p;
        digits = true;
    }
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) {
            ++p;
            digits = true;
        }
    }
    if (!digits) return at;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

// Whether the text holds a digit other than zero before its exponent: a number that reads as zero
// without being written as zero has underflowed.
bool WritesNonZero(std::string_view text) {
    for (char c : text) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

template <class Number>
Number ReadC(const char* text, char** end) {
    if constexpr (sizeof(Number) == sizeof(float)) {
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

template <class Number>
std::from_chars_result ReadPortable(const char* first, const char* last, Number& value) {
    const char* start = first != last && *first == '-' ? first + 1 : first;
    const char* word = WordEnd(start, last);
    const char* end = word != nullptr ? word : DecimalEnd(start, last);
    if (end == start) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    const Number read = ReadC<Number>(text.c_str(), nullptr);
    if (word == nullptr && (std::isinf(read) || (read == 0 && WritesNonZero(text)))) {
        return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc()};
}

bool ReadsBackAs(const char* text, float value) { return std::strtof(text, nullptr) == value; }

// The decimal digits (no trailing zeros) and exponent of the shortest text reading back as `value`,
// which is finite and not zero, positive. Of the texts with that many digits, the nearest to the
// value, as the standard's to_chars gives.
void ShortestDigits(float value, std::string& digits, int& exponent) {
    char text[48];
    for (int count = 1; count <= 9; ++count) {
        // The value rounded to `count` digits is the nearest candidate; where the float's neighbours
        // are not evenly spaced (at a power of two) the next one up or down may read back instead.
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
        char* mark = std::strchr(text, 'e');
        const int e = std::atoi(mark + 1);
        std::string mantissa;
        for (const char* p = text; p != mark; ++p) {
            if (IsDigit(*p)) mantissa += *p;
        }
        const std::uint64_t nearest = std::strtoull(mantissa.c_str(), nullptr, 10);
        for (std::int64_t step : {0, 1, -1}) {
            const std::uint64_t candidate = nearest + step;
            std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(candidate),
                          e - (count - 1));
            if (candidate == 0 || !ReadsBackAs(text, value)) continue;
            digits = std::to_string(candidate);
            exponent = e - (count - 1) + static_cast<int>(digits.size()) - 1;
            while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
            return;
        }
    }
}

std::string Fixed(const std::string& digits, int exponent) {
    const int length = static_cast<int>(digits.size());
    if (exponent < 0) return "0." + std::string(-exponent - 1, '0') + digits;
    if (length <= exponent + 1) return digits + std::string(exponent + 1 - length, '0');
    return digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return text + power;
}

}  // namespace

namespace Portable {

std::string Shortest(float value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    std::string fixed = Fixed(digits, exponent);
    const std::string scientific = Scientific(digits, exponent);
    if (fixed.size() > scientific.size()) return sign + scientific;
    // A whole number past the shortest digits is as long written exactly, and nearer.
    if (static_cast<int>(digits.size()) < exponent + 1) {
        char exact[64];
        std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(std::fabs(value)));
        fixed = exact;
    }
    return sign + fixed;
}

std::string General(float value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    return text;
}

std::from_chars_result Read(const char* first, const char* last, float& value) {
    return ReadPortable(first, last, value);
}

std::from_chars_result Read(const char* first, const char* last, double& value) {
    return ReadPortable(first, last, value);
}

}  // namespace Portable

#if ANTSWARM_FLOAT_CHARCONV

std::string Shortest(float value) {
    char text[64];
    const std::to_chars_result done = std::to_chars(text, text + sizeof text, value);
    return std::string(text, done.ptr);
}

std::string General(float value, int digits) {
    char text[64];
    const std::to_chars_result done =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    return std::string(text, done.ptr);
}

std::from_chars_result Read(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result Read(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

#else

std::string Shortest(float value) { return Portable::Shortest(value); }
std::string General(float value, int digits) { return Portable::General(value, digits); }
std::from_chars_result Read(const char* first, const char* last, float& value) {
    return Portable::Read(first, last, value);
}
std::from_chars_result Read(const char* first, const char* last, double& value) {
    return Portable::Read(first, last, value);
}

#endif

}  // namespace engine::FloatChars
