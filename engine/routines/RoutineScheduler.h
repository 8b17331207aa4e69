#pragma once

#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineHost.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

// Runs routines for one runtime: starts them, keeps what each one waits for, and resumes them at
// their moment of the frame. The runtime tells it the frame number and the game time, and calls
// the Resume* passes in frame order. Waiting allocates nothing once the queues have grown to the
// number of routines in play.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The scheduler of the running runtime (the one made last and not yet destroyed).
    static RoutineScheduler* Current() { return current_; }

    // Runs `routine` at once up to its first wait, hosted by `host`. Returns a handle that
    // reports not running if the routine already ended.
    RoutineHandle Start(RoutineHost& host, Routine routine);
    void Stop(RoutineHandle handle);
    // Stops `handle` only if `host` runs it (a component cannot stop another's routines).
    void StopOn(RoutineHost& host, RoutineHandle handle);
    void StopAll(RoutineHost& host);
    // Stops everything `host` runs and forgets the host; for hosts that are being freed.
    void Abandon(RoutineHost& host);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const { return running_; }

    // The clock that waits are measured against; set by the runtime at the start of each frame.
    void SetClock(std::uint64_t frame, double time) {
        frame_ = frame;
        time_ = time;
    }

    // Frame passes, in the runtime's frame order.
    void ResumeFrameWaits();  // one-frame waits and elapsed timed waits
    void ResumeFixedWaits();  // after each physics step
    void ResumeEndOfFrame();  // after drawing

    // Where errors thrown out of a routine are reported (the routine then ends).
    void SetErrorReporter(std::function<void(std::string_view)> report) { report_ = std::move(report); }

    // Queueing, called by the awaiters of the running routine.
    void QueueNextFrame(std::uint32_t slot);
    void QueueSeconds(std::uint32_t slot, float seconds);
    void QueueEndOfFrame(std::uint32_t slot);
    void QueueFixed(std::uint32_t slot);
    bool QueueAfter(std::uint32_t slot, RoutineHandle other);
    RoutineHost* HostOf(std::uint32_t slot) const { return slots_[slot].host; }

private:
    struct Slot {
        coro::coroutine_handle<Routine::promise_type> frame;
        RoutineHost* host = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t hostPrev = 0, hostNext = 0;       // the host's list of routines
        std::uint32_t firstWaiter = 0, nextWaiter = 0;  // routines waiting for this one to end
        std::uint32_t waitingOn = 0;                    // the routine this one waits for
        bool running = false;                           // inside resume() right now
        bool stopRequested = false;
    };
    struct Waiting {
        std::uint32_t slot;
        std::uint32_t generation;
        std::uint64_t frame;  // frame in which the wait began
    };
    struct Timed {
        double deadline;
        std::uint64_t order;  // keeps routines with equal deadlines in the order they waited
        Waiting who;
    };

    std::uint32_t AllocateSlot();
    void LinkToHost(std::uint32_t slot, RoutineHost& host);
    void UnlinkFromHost(std::uint32_t slot);
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void DetachFromWaited(std::uint32_t slot);
    void ResumeWaiters(std::uint32_t firstWaiter);
    void ResumeQueue(std::vector<Waiting>& queue, bool keepThisFrame);
    bool IsLive(const Waiting& w) const {
        return slots_[w.slot].generation == w.generation && slots_[w.slot].frame;
    }
    Waiting Here(std::uint32_t slot) const { return {slot, slots_[slot].generation, frame_}; }
    static bool Later(const Timed& a, const Timed& b);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Waiting> nextFrame_, endOfFrame_, fixed_, scratch_;
    std::vector<Timed> timed_;   // a min-heap on (deadline, order)
    std::vector<Timed> notYet_;  // timed waits begun this frame, put back after the pass
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
    std::uint64_t order_ = 0;
    std::size_t running_ = 0;
    std::function<void(std::string_view)> report_;
    RoutineScheduler* previous_ = nullptr;
    static inline RoutineScheduler* current_ = nullptr;
};

}  // namespace engine
