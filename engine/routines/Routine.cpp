/*
 * Connects routines to the current scheduler: each awaiter queues its routine by slot number, and
 * the scheduler later resumes the frame. A frame belongs to its Routine until Release, then to the
 * scheduler.
 */
#include "engine/routines/Routine.h"

#include "engine/routines/RoutineScheduler.h"

#include <new>

namespace engine {

namespace {
std::size_t liveFrameBytes = 0;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far was never handed over, so it is freed here or not at all.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::size_t Routine::LiveFrameBytes() { return liveFrameBytes; }

void* Routine::promise_type::operator new(std::size_t size) {
    liveFrameBytes += size;
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    // Takes off the same size that operator new added, so the total returns to zero once all
    // frames are gone.
    liveFrameBytes -= size;
    ::operator delete(frame, size);
}

namespace detail {

void NextFrameAwaiter::await_suspend(coro::coroutine_handle<>) const noexcept {
    RoutineScheduler::Current()->QueueNextFrame(slot);
}

void SecondsAwaiter::await_suspend(coro::coroutine_handle<>) const noexcept {
    RoutineScheduler::Current()->QueueSeconds(slot, seconds);
}

void EndOfFrameAwaiter::await_suspend(coro::coroutine_handle<>) const noexcept {
    RoutineScheduler::Current()->QueueEndOfFrame(slot);
}

void FixedUpdateAwaiter::await_suspend(coro::coroutine_handle<>) const noexcept {
    RoutineScheduler::Current()->QueueFixed(slot);
}

bool RoutineAwaiter::await_suspend(coro::coroutine_handle<>) const noexcept {
    // False resumes the caller at once; suspending on an ended routine would leave nobody to wake
    // it.
    return RoutineScheduler::Current()->QueueAfter(slot, other);
}

RoutineHandle StartNested(std::uint32_t parentSlot, Routine nested) {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    RoutineHost* host = scheduler->HostOf(parentSlot);
    // A host that went away leaves its running routine without one. The nested routine is then
    // freed unstarted, and the empty handle reads as not running, so the parent does not wait.
    if (host == nullptr) return {};
    return scheduler->Start(*host, std::move(nested));
}

}  // namespace detail

bool RoutineHandle::IsRunning() const {
    // Handles are plain values and may be asked when no scheduler exists.
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    return scheduler != nullptr && scheduler->IsRunning(*this);
}

RoutineHost::~RoutineHost() {
    // Abandon also detaches a routine that is running right now, which would otherwise unlink
    // itself from a destroyed host when it ends.
    if (firstRoutine_ != 0 && RoutineScheduler::Current() != nullptr)
        RoutineScheduler::Current()->Abandon(*this);
}

}  // namespace engine
