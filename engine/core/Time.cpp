/*
 * Puts the shared clock back to its starting values, with normal speed and 0.02 second physics
 * steps.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    time_ = unscaledTime_ = 0.0;
    delta_ = unscaledDelta_ = 0.0f;
    fixedStep_ = 0.02f;
    timeScale_ = 1.0f;
    frame_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
