#pragma once

#include <cstdint>

namespace engine {

// Names one started routine. It stays valid as a value after the routine ends; it then simply
// reports not running. `co_await handle` waits until that routine ends or is stopped. Stopping
// goes through the host (Component::StopRoutine), which ignores routines it does not run, so a
// handle copied along with a cloned component cannot stop the original's routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    bool IsRunning() const;
    bool IsNone() const { return slot_ == 0; }
    void Reset() {
        slot_ = 0;
        generation_ = 0;
    }

    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
