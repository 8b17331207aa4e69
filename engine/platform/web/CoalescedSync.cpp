#include "engine/platform/web/CoalescedSync.h"

namespace engine {

void CoalescedSync::Request() {
    if (running_) {
        queued_ = true;
        return;
    }
    Begin();
}

void CoalescedSync::Finished(bool ok) {
    if (!running_) return;
    running_ = false;
    if (!ok) ++failed_;
    if (!queued_) return;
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
