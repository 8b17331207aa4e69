#pragma once

#include <cstddef>
#include <string_view>

namespace ZUtilities {

// Steps through UTF-8 text one letter (code point) at a time, so effects that type text never
// show half of a multi-byte letter.
class TextLetters {
public:
    TextLetters() = delete;

    // Bytes of the letter starting at `at` (1 for a byte that does not begin a well-formed
    // sequence, so broken text still advances); 0 at or past the end.
    static std::size_t LetterLength(std::string_view text, std::size_t at);
    // Bytes of the markup tag starting at `at` ("<b>", "</color>", "<color=#FFE082>": a '<', an
    // optional '/', lower-case letters, an optional '=' and a value without spaces, then '>'),
    // or 0 when no tag starts there. A '<' in running text ("a < b") is no tag.
    static std::size_t TagLength(std::string_view text, std::size_t at);
};

}  // namespace ZUtilities
