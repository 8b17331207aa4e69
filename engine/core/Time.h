#pragma once

#include <cstdint>

namespace engine {

class Runtime;

// The clock of the running runtime. Game time is scaled and constant within a frame; inside a
// physics step DeltaTime() is the step length. Headless runs advance by a fixed frame delta, so a
// run is repeatable.
class Time {
public:
    // Seconds of scaled game time since the runtime started.
    static float GameTime() { return static_cast<float>(time_); }
    static double GameTimeExact() { return time_; }
    // Seconds this frame advanced game time by (the step length inside a physics step).
    static float DeltaTime() { return delta_; }
    static float UnscaledDeltaTime() { return unscaledDelta_; }
    static float UnscaledTime() { return static_cast<float>(unscaledTime_); }
    // Seconds of one physics step.
    static float FixedDeltaTime() { return fixedStep_; }
    static float TimeScale() { return timeScale_; }
    // 0 pauses game time (and everything that follows it); 1 is normal speed.
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Frames begun since start; the first frame is 1.
    static std::uint64_t FrameCount() { return frame_; }
    static bool InFixedStep() { return inFixedStep_; }

private:
    friend class Runtime;
    static void Reset();

    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float delta_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline float fixedStep_ = 0.02f;
    static inline float timeScale_ = 1.0f;
    static inline std::uint64_t frame_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
