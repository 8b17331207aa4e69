#include "engine/platform/web/CoalescedSync.h"

namespace engine {

void CoalescedSync::Request() {
    failuresInARow_ = 0;
    if (running_) {
        queued_ = true;
        return;
    }
    Begin();
}

void CoalescedSync::Finished(bool ok) {
    if (!running_) return;
    running_ = false;
    if (ok) {
        failuresInARow_ = 0;
    } else {
        ++failed_;
        ++failuresInARow_;
    }
    const bool retry = !ok && failuresInARow_ <= kRetriesAfterFailure;
    if (!queued_ && !retry) return;
    queued_ = false;
    Begin();
}

void CoalescedSync::Begin() {
    running_ = true;
    ++started_;
    // The save may end inside the call (a file system that saves at once): Finished then runs
    // before start_ returns, and sees running_ already set.
    start_();
}

}  // namespace engine
