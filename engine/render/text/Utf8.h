#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Reads UTF-8 text one code point at a time. Labels come from content and from players (input
// fields), so malformed bytes must show as a replacement mark, never stop or derail the text.
class Utf8 {
public:
    // U+FFFD, shown for bytes that are not UTF-8 and for characters the font lacks.
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point starting at `at`, moving `at` past it. A malformed sequence (a stray
    // continuation byte, a sequence cut short, an overlong form, a surrogate, a value past
    // U+10FFFF) gives kReplacement and moves past its first byte only, so the text resynchronises
    // at the next lead byte. At the end it gives 0 and leaves `at` alone.
    static char32_t Next(std::string_view text, std::size_t& at);
};

}  // namespace engine
