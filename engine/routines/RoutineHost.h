#pragma once

#include <cstdint>

namespace engine {

class RoutineScheduler;

// Something that runs routines (a component). It keeps the list of its live routines so that all
// of them can be stopped at once when it is deactivated or destroyed.
class RoutineHost {
public:
    RoutineHost() = default;
    // A copy hosts nothing yet: routines belong to the object that started them.
    RoutineHost(const RoutineHost&) {}
    RoutineHost& operator=(const RoutineHost&) { return *this; }
    virtual ~RoutineHost();

    bool HasRoutines() const { return firstRoutine_ != 0; }

private:
    friend class RoutineScheduler;
    std::uint32_t firstRoutine_ = 0;  // slot of the first live routine, 0 for none
};

}  // namespace engine
