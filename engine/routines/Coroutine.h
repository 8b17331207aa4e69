#pragma once

// The coroutine library under the name `engine::coro`: <coroutine> where the standard library has
// it, else the <experimental/coroutine> of older libc++ (13, as in the browser build's toolchain),
// which Clang accepts for C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace engine {
namespace coro = std::experimental;
}
#endif
