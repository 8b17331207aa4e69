#pragma once

#include <type_traits>

namespace engine {

// The bits of `from` read as a `To` (std::bit_cast, which not every standard library we build
// with has yet; the compiler's builtin behind it is there in both GCC and Clang).
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast needs trivially copyable types");
    return __builtin_bit_cast(To, from);
}

}  // namespace engine
