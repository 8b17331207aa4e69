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

    bool HasRoutines() const { return firstRoutine_ != 0; }

protected:
    // Not virtual, and not for deleting through: a host is always a part of what derives from it,
    // which then stays as small as its own fields.
    ~RoutineHost();

private:
    friend class RoutineScheduler;
    std::uint32_t firstRoutine_ = 0;  // slot of the first live routine, 0 for none
};

}  // namespace engine
