/*
 * Keeps a schedule of due times one period apart, with the clock and the sleep passed in as
 * functions.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(int rate)
    : FramePacer(
          rate, [] { return Clock::now(); },
          [](Clock::time_point when) { std::this_thread::sleep_until(when); }) {}

FramePacer::FramePacer(int rate, std::function<Clock::time_point()> now,
                       std::function<void(Clock::time_point)> sleepUntil)
    : rate_(rate > 0 ? rate : kDefaultRate),
      period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_))),
      now_(std::move(now)),
      sleepUntil_(std::move(sleepUntil)) {}

void FramePacer::Wait() {
    const Clock::time_point now = now_();
    if (!started_ || now >= due_ + period_) {
        // The first frame, or one more than a frame late: no burst to catch up.
        started_ = true;
        due_ = now + period_;
        return;
    }
    // A frame late by less than a period skips the sleep but keeps its place.
    if (now < due_) sleepUntil_(due_);
    // Counted from the due time, not from now, so small delays do not add up.
    due_ += period_;
}

}  // namespace engine
