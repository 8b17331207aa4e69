#pragma once

#include <functional>
#include <utility>

namespace engine {

// Asks for slow, whole-folder saves (the browser's file system written back to IndexedDB) without
// piling them up: at most one runs at a time, and requests made while it runs are folded into a
// single save that starts as soon as it ends. Every write made before a request is in a save that
// starts after it, so nothing is left out; twenty commits during one save cost two saves, not
// twenty. A failed save is tried again at once, up to twice, so a passing fault does not leave the
// last change unsaved until the player happens to change something else.
class CoalescedSync {
public:
    // Begins one save; the owner calls Finished when it ends, at once or later.
    using Start = std::function<void()>;

    explicit CoalescedSync(Start start) : start_(std::move(start)) {}

    // Starts a save now, or once the one running ends.
    void Request();
    // The running save ended (`ok` false when it failed); starts the one asked for meanwhile.
    void Finished(bool ok);

    bool Running() const { return running_; }
    bool Queued() const { return queued_; }
    // Saves started and saves that failed, since the start.
    int Started() const { return started_; }
    int Failed() const { return failed_; }

private:
    void Begin();

    static constexpr int kRetriesAfterFailure = 2;

    Start start_;
    bool running_ = false;
    bool queued_ = false;
    int started_ = 0;
    int failed_ = 0;
    // Failed saves since the last request or the last save that worked.
    int failuresInARow_ = 0;
};

}  // namespace engine
