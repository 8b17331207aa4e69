/*
 * Maps keys to names and back through one table indexed by the enum's value, so the table and Key
 * must change together.
 */
#include "engine/input/Key.h"

#include <cctype>
#include <iterator>

namespace engine {

namespace {

// In the order of Key.
constexpr std::string_view kNames[] = {
    "",          "A",         "B",          "C",           "D",
    "E",         "F",         "G",          "H",           "I",
    "J",         "K",         "L",          "M",           "N",
    "O",         "P",         "Q",          "R",           "S",
    "T",         "U",         "V",          "W",           "X",
    "Y",         "Z",         "0",          "1",           "2",
    "3",         "4",         "5",          "6",           "7",
    "8",         "9",         "Up",         "Down",        "Left",
    "Right",     "Space",     "Escape",     "Enter",       "Tab",
    "Backspace", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",
};
// Catches a missing or extra name, but not two swapped ones.
static_assert(std::size(kNames) == kKeyCount, "one name per key");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, and a plain char may be
        // negative; hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsKey(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // A negative value becomes a huge index, so one comparison rejects both ends of the range.
    return key != Key::None && index < kKeyCount;
}

std::string_view KeyName(Key key) { return IsKey(key) ? kNames[static_cast<std::size_t>(key)] : ""; }

std::optional<Key> KeyFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Starts past None, which has no name to match. For "w" the scan stops at index 23, Key::W.
    for (std::size_t i = 1; i < kKeyCount; ++i) {
        if (SameIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace engine
