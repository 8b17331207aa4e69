#pragma once

#include <chrono>
#include <functional>

namespace engine {

// Holds frames to a steady rate when the display does not (vsync refused, as under the offscreen
// driver): each Wait sleeps until the next frame is due, so a casual game draws at the display's
// rate instead of keeping a core busy. A frame that ran late is not caught up with a burst: the
// schedule starts again from it.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Frames a second when the display does not say.
    static constexpr int kDefaultRate = 60;

    // `rate` frames a second; 0 or less (unknown) paces at kDefaultRate.
    explicit FramePacer(int rate);
    // For tests: the clock to read and how to sleep until a moment.
    FramePacer(int rate, std::function<Clock::time_point()> now,
               std::function<void(Clock::time_point)> sleepUntil);

    int Rate() const { return rate_; }
    // Returns once the next frame is due (at once for the first).
    void Wait();
    // Forgets the schedule, as after a pause: the next Wait returns at once.
    void Restart() { started_ = false; }

private:
    int rate_;
    Clock::duration period_;
    std::function<Clock::time_point()> now_;
    std::function<void(Clock::time_point)> sleepUntil_;
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace engine
