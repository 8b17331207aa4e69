#pragma once

#include "engine/routines/Coroutine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Waits.h"

#include <cstddef>
#include <exception>
#include <utility>

namespace engine {

// The return type of a routine function:
//
//     Routine Fade(float seconds) {
//         co_await WaitForSeconds{seconds};
//         ...
//     }
//
// Calling the function only makes the routine; a host starts it (Component::StartRoutine), which
// runs it at once up to its first wait. A Routine that is never started is freed with it.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Gives the frame up to whoever runs it (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // Bytes of coroutine frames alive right now; lets benchmarks report what an idle routine costs.
    static std::size_t LiveFrameBytes();

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
// Awaiters hand the waiting routine to the current scheduler.
struct NextFrameAwaiter {
    std::uint32_t slot;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};
struct SecondsAwaiter {
    std::uint32_t slot;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};
struct EndOfFrameAwaiter {
    std::uint32_t slot;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};
struct FixedUpdateAwaiter {
    std::uint32_t slot;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};
struct RoutineAwaiter {
    std::uint32_t slot;
    RoutineHandle other;
    bool await_ready() const noexcept { return !other.IsRunning(); }
    // Returns false (go on at once) when the other routine has already ended.
    bool await_suspend(coro::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};
// Starts a nested routine on the same host and waits for it.
RoutineHandle StartNested(std::uint32_t parentSlot, Routine nested);
}  // namespace detail

struct Routine::promise_type {
    std::uint32_t slot = 0;  // set by the scheduler when the routine starts
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    detail::FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    detail::NextFrameAwaiter await_transform(NextFrame) const noexcept { return {slot}; }
    detail::SecondsAwaiter await_transform(const WaitForSeconds& w) const noexcept {
        return {slot, w.seconds};
    }
    detail::EndOfFrameAwaiter await_transform(WaitForEndOfFrame) const noexcept { return {slot}; }
    detail::FixedUpdateAwaiter await_transform(WaitForFixedUpdate) const noexcept { return {slot}; }
    detail::RoutineAwaiter await_transform(const RoutineHandle& other) const noexcept {
        return {slot, other};
    }
    detail::RoutineAwaiter await_transform(Routine nested) const {
        return {slot, detail::StartNested(slot, std::move(nested))};
    }

    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
