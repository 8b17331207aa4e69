#pragma once

namespace engine {

// What a routine can wait for. Waits are plain values: `co_await NextFrame{}`,
// `co_await WaitForSeconds{0.5f}`. One wait object can serve any number of routines at once.

// Resumes in the next frame's routine pass.
struct NextFrame {};

// Resumes in the first frame whose game time is at or after the deadline (never the same frame).
struct WaitForSeconds {
    float seconds = 0.0f;
};

// Resumes after the frame has been drawn, before objects marked for destruction go.
struct WaitForEndOfFrame {};

// Resumes right after the next physics step.
struct WaitForFixedUpdate {};

}  // namespace engine
