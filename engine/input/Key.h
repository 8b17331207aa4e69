#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// The keys the game can ask about: letters, digits, arrows and the usual editing and modifier keys.
// Desktop steering uses W, A, S, D and the arrows; Escape and Enter drive menus.
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Up, Down, Left, Right,
    Space, Escape, Enter, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count  // not a key: the number of entries above
};
// clang-format on

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// Whether `key` is a real key (not None, not Count, not out of range).
bool IsKey(Key key);

// The key's name as scripts write it: "W", "7", "Up", "Space", "LeftShift". None and non-keys: "".
std::string_view KeyName(Key key);

// The key of a name, ignoring case ("w" and "W" are both W); none for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
