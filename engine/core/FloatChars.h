#pragma once

#include <charconv>
#include <string>

namespace engine::FloatChars {

// Numbers as text and back, always in the "C" form (a point, never a comma), for every standard
// library we build with: where the library's floating-point <charconv> is missing (libc++ 13, the
// browser build's), the Portable versions below stand in, and give the same results.

// The shortest text that reads back as exactly the same float: 12 → "12", 0.1f → "0.1",
// 1e20f → "1e+20" (fixed or scientific, whichever is shorter; fixed on a tie).
std::string Shortest(float value);

// printf's "%.{digits}g": at most `digits` significant digits, trailing zeros dropped.
std::string General(float value, int digits);

// Reads a number at the start of [first, last) like std::from_chars: an optional '-', then decimal
// digits with an optional point and exponent, or "inf", "infinity", "nan" (any case). No leading
// blanks or '+'. `value` is only written on success; a number beyond the type's range (either way)
// is result_out_of_range, with ptr past it.
std::from_chars_result Read(const char* first, const char* last, float& value);
std::from_chars_result Read(const char* first, const char* last, double& value);

// The stand-ins, built everywhere so that they can be checked against the standard library.
namespace Portable {
std::string Shortest(float value);
std::string General(float value, int digits);
std::from_chars_result Read(const char* first, const char* last, float& value);
std::from_chars_result Read(const char* first, const char* last, double& value);
}  // namespace Portable

}  // namespace engine::FloatChars
