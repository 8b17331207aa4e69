/*
 * Measures the letter or markup tag at a byte offset, so a caller can step through UTF-8 text by
 * adding the result. LetterLength trusts the lead byte's claim only after checking the bytes
 * behind it. Neither method keeps any state.
 */
#include "kit/utilities/ui/TextLetters.h"

namespace ZUtilities {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// Bytes a sequence beginning with `lead` claims; 1 for anything that cannot begin one.
std::size_t ClaimedLength(unsigned char lead) {
    if (lead < 0x80u) return 1;
    if ((lead & 0xE0u) == 0xC0u) return 2;
    if ((lead & 0xF0u) == 0xE0u) return 3;
    if ((lead & 0xF8u) == 0xF0u) return 4;
    return 1;
}

}  // namespace

std::size_t TextLetters::LetterLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const std::size_t claimed = ClaimedLength(static_cast<unsigned char>(text[at]));
    // A sequence cut short by the end counts as one byte: a final 0xE2 claims 3 but yields 1.
    if (at + claimed > text.size()) return 1;
    for (std::size_t i = 1; i < claimed; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
    }
    return claimed;
}

std::size_t TextLetters::TagLength(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '<') return 0;
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '/') ++i;
    const std::size_t nameStart = i;
    while (i < text.size() && text[i] >= 'a' && text[i] <= 'z') ++i;
    if (i == nameStart) return 0;
    if (i < text.size() && text[i] == '=') {
        ++i;
        const std::size_t valueStart = i;
        while (i < text.size() && text[i] != '>' && text[i] != ' ' && text[i] != '<') ++i;
        if (i == valueStart) return 0;
    }
    // The tag must close right here: "<b>" gives 3, while "<b" and "<b >" give 0.
    if (i >= text.size() || text[i] != '>') return 0;
    return i + 1 - at;
}

}  // namespace ZUtilities
