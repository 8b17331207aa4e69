#pragma once

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

#include <functional>

namespace ZUtilities {

// One reusable routine for progress-driven effects: wait `startAfter` seconds, then call
// `execute` every frame with linear progress t from 0 to 1 over `duration` seconds of game time,
// then `onEnd`. The first call carries t = 0 in the frame it begins; the last always carries
// exactly 1, followed by onEnd in the same frame. Callers ease t themselves.
class CompactCouroutines : public engine::Component {
public:
    using Execution = std::function<void(float t)>;
    using Callback = std::function<void()>;

    // Makes the routine without starting it; start it on a component of your choice and keep the
    // handle to stop it later.
    static engine::Routine CompactCoroutine(float startAfter, float duration, Execution execute,
                                            Callback onStart, Callback onEnd);
    // Makes the routine and starts it on `player` at once. Stopping or destroying `player` ends
    // it without onEnd.
    static engine::RoutineHandle StartCompactCoroutine(engine::Component& player, float startAfter,
                                                       float duration, Execution execute, Callback onStart,
                                                       Callback onEnd);
};

}  // namespace ZUtilities
