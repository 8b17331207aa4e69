/*
 * Runs a delayed, timed effect as a coroutine, driven by callbacks that may each be empty.
 */
#include "kit/utilities/routines/CompactCouroutines.h"

#include "engine/core/Time.h"
#include "kit/utilities/routines/Yielders.h"

namespace ZUtilities {

namespace {
// Below this a delay or a duration counts as none.
constexpr float kNoTime = 0.001f;
}  // namespace

engine::Routine CompactCouroutines::CompactCoroutine(float startAfter, float duration, Execution execute,
                                                     Callback onStart, Callback onEnd) {
    if (startAfter > kNoTime) co_await Yielders::GetWaitForSeconds(startAfter);
    if (onStart) onStart();
    // Also catches zero and negative durations, so the division below is never by zero.
    if (duration <= kNoTime) {
        if (execute) execute(1.0f);
        if (onEnd) onEnd();
        co_return;
    }
    // With no progress to report, one timed wait replaces the frame loop.
    if (!execute) {
        co_await Yielders::GetWaitForSeconds(duration);
        if (onEnd) onEnd();
        co_return;
    }
    // Taken after the delay, so startAfter doesn't count towards progress.
    const float start = engine::Time::GameTime();
    while (true) {
        const float now = engine::Time::GameTime();
        // With a duration of 0.5, frames at 0, 0.2, 0.4 and 0.6 give 0, 0.4 and 0.8, then the
        // closing 1.
        if (!(now < start + duration)) break;
        execute((now - start) / duration);
        co_await engine::NextFrame{};
    }
    execute(1.0f);
    if (onEnd) onEnd();
}

engine::RoutineHandle CompactCouroutines::StartCompactCoroutine(engine::Component& player, float startAfter,
                                                                float duration, Execution execute,
                                                                Callback onStart, Callback onEnd) {
    return player.StartRoutine(
        CompactCoroutine(startAfter, duration, std::move(execute), std::move(onStart), std::move(onEnd)));
}

}  // namespace ZUtilities
