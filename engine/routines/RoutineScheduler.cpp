#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
// Game time is a sum of frame deltas; a deadline this close counts as reached, so that sixty
// frames of 1/60 s end a one-second wait on the sixtieth frame rather than the sixty-first.
constexpr double kDeadlineSlack = 1e-5;
}  // namespace

RoutineScheduler::RoutineScheduler() : previous_(current_) {
    slots_.emplace_back();  // slot 0 is "none"
    current_ = this;
}

RoutineScheduler::~RoutineScheduler() {
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].frame) slots_[i].frame.destroy();
    }
    if (current_ == this) current_ = previous_;
}

std::uint32_t RoutineScheduler::AllocateSlot() {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    ++s.generation;
    s.host = nullptr;
    s.hostPrev = s.hostNext = s.firstWaiter = s.nextWaiter = s.waitingOn = 0;
    s.running = s.stopRequested = false;
    return slot;
}

void RoutineScheduler::LinkToHost(std::uint32_t slot, RoutineHost& host) {
    Slot& s = slots_[slot];
    s.host = &host;
    s.hostPrev = 0;
    s.hostNext = host.firstRoutine_;
    if (host.firstRoutine_ != 0) slots_[host.firstRoutine_].hostPrev = slot;
    host.firstRoutine_ = slot;
}

void RoutineScheduler::UnlinkFromHost(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.host == nullptr) return;
    if (s.hostPrev != 0)
        slots_[s.hostPrev].hostNext = s.hostNext;
    else
        s.host->firstRoutine_ = s.hostNext;
    if (s.hostNext != 0) slots_[s.hostNext].hostPrev = s.hostPrev;
    s.host = nullptr;
    s.hostPrev = s.hostNext = 0;
}

RoutineHandle RoutineScheduler::Start(RoutineHost& host, Routine routine) {
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    std::uint32_t slot = AllocateSlot();
    slots_[slot].frame = frame;
    frame.promise().slot = slot;
    LinkToHost(slot, host);
    ++running_;
    RoutineHandle handle(slot, slots_[slot].generation);
    Resume(slot);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.Slot() == 0 || handle.Slot() >= slots_.size()) return false;
    const Slot& s = slots_[handle.Slot()];
    return s.generation == handle.Generation() && s.frame && !s.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Slot& s = slots_[handle.Slot()];
    if (s.running) {
        // A routine stopping itself (or its host) mid-step: it ends when it next suspends.
        s.stopRequested = true;
        return;
    }
    Finish(handle.Slot());
}

void RoutineScheduler::StopOn(RoutineHost& host, RoutineHandle handle) {
    if (!IsRunning(handle) || slots_[handle.Slot()].host != &host) return;
    Stop(handle);
}

void RoutineScheduler::StopAll(RoutineHost& host) {
    // Finishing one routine resumes its waiters, which may end others of this host, so start
    // again from the head after each one. A routine that is running right now ends when it
    // suspends.
    std::uint32_t slot = host.firstRoutine_;
    while (slot != 0) {
        Slot& s = slots_[slot];
        if (s.running || s.stopRequested) {
            s.stopRequested = true;
            slot = s.hostNext;
            continue;
        }
        Finish(slot);
        slot = host.firstRoutine_;
    }
}

void RoutineScheduler::Abandon(RoutineHost& host) {
    StopAll(host);
    // What is left is running right now (the host goes away under its own routine): it ends when
    // it suspends, and must not touch the host after that.
    for (std::uint32_t slot = host.firstRoutine_; slot != 0;) {
        std::uint32_t next = slots_[slot].hostNext;
        slots_[slot].host = nullptr;
        slots_[slot].hostPrev = slots_[slot].hostNext = 0;
        slot = next;
    }
    host.firstRoutine_ = 0;
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    Routine::Handle frame = slots_[slot].frame;
    slots_[slot].running = true;
    frame.resume();
    slots_[slot].running = false;
    if (frame.done() || slots_[slot].stopRequested) Finish(slot);
}

void RoutineScheduler::DetachFromWaited(std::uint32_t slot) {
    std::uint32_t waited = slots_[slot].waitingOn;
    if (waited == 0) return;
    std::uint32_t* link = &slots_[waited].firstWaiter;
    while (*link != 0 && *link != slot) link = &slots_[*link].nextWaiter;
    if (*link == slot) *link = slots_[slot].nextWaiter;
    slots_[slot].waitingOn = 0;
    slots_[slot].nextWaiter = 0;
}

void RoutineScheduler::Finish(std::uint32_t slot) {
    Slot& s = slots_[slot];
    Routine::Handle frame = s.frame;
    if (frame.done() && frame.promise().error && report_) {
        try {
            std::rethrow_exception(frame.promise().error);
        } catch (const std::exception& e) {
            report_(std::string("A routine stopped on an error: ") + e.what());
        } catch (...) {
            report_("A routine stopped on an unknown error.");
        }
    }
    std::uint32_t waiters = s.firstWaiter;
    s.firstWaiter = 0;
    DetachFromWaited(slot);
    UnlinkFromHost(slot);
    slots_[slot].frame = {};
    ++slots_[slot].generation;  // queued waits of this routine are now stale
    slots_[slot].stopRequested = false;
    freeSlots_.push_back(slot);
    --running_;
    frame.destroy();
    ResumeWaiters(waiters);
}

void RoutineScheduler::ResumeWaiters(std::uint32_t first) {
    // Detach the whole chain first: a resumed waiter may stop the others.
    struct Pending {
        std::uint32_t slot, generation;
    };
    Pending inline_[4];
    std::vector<Pending> more;
    std::size_t count = 0;
    for (std::uint32_t w = first; w != 0;) {
        std::uint32_t next = slots_[w].nextWaiter;
        slots_[w].nextWaiter = 0;
        slots_[w].waitingOn = 0;
        Pending p{w, slots_[w].generation};
        if (count < 4)
            inline_[count] = p;
        else
            more.push_back(p);
        ++count;
        w = next;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Pending p = i < 4 ? inline_[i] : more[i - 4];
        if (slots_[p.slot].generation == p.generation && slots_[p.slot].frame) Resume(p.slot);
    }
}

void RoutineScheduler::QueueNextFrame(std::uint32_t slot) { nextFrame_.push_back(Here(slot)); }

void RoutineScheduler::QueueEndOfFrame(std::uint32_t slot) { endOfFrame_.push_back(Here(slot)); }

void RoutineScheduler::QueueFixed(std::uint32_t slot) { fixed_.push_back(Here(slot)); }

void RoutineScheduler::QueueSeconds(std::uint32_t slot, float seconds) {
    timed_.push_back(Timed{time_ + static_cast<double>(seconds), order_++, Here(slot)});
    std::push_heap(timed_.begin(), timed_.end(), Later);
}

bool RoutineScheduler::QueueAfter(std::uint32_t slot, RoutineHandle other) {
    if (!IsRunning(other) || other.Slot() == slot) return false;
    slots_[slot].waitingOn = other.Slot();
    slots_[slot].nextWaiter = 0;
    // Append, so that waiters resume in the order they began to wait.
    std::uint32_t* link = &slots_[other.Slot()].firstWaiter;
    while (*link != 0) link = &slots_[*link].nextWaiter;
    *link = slot;
    return true;
}

bool RoutineScheduler::Later(const Timed& a, const Timed& b) {
    if (a.deadline != b.deadline) return a.deadline > b.deadline;
    return a.order > b.order;
}

void RoutineScheduler::ResumeQueue(std::vector<Waiting>& queue, bool keepThisFrame) {
    scratch_.clear();
    std::swap(scratch_, queue);
    for (const Waiting& w : scratch_) {
        if (!IsLive(w)) continue;
        if (keepThisFrame && w.frame >= frame_) {
            queue.push_back(w);  // began waiting in this frame: its turn is the next one
            continue;
        }
        Resume(w.slot);
    }
    scratch_.clear();
}

void RoutineScheduler::ResumeFrameWaits() {
    ResumeQueue(nextFrame_, true);
    while (!timed_.empty() && timed_.front().deadline <= time_ + kDeadlineSlack) {
        std::pop_heap(timed_.begin(), timed_.end(), Later);
        Timed t = timed_.back();
        timed_.pop_back();
        if (!IsLive(t.who)) continue;
        if (t.who.frame >= frame_) {
            notYet_.push_back(t);
            continue;
        }
        Resume(t.who.slot);
    }
    for (const Timed& t : notYet_) {
        timed_.push_back(t);
        std::push_heap(timed_.begin(), timed_.end(), Later);
    }
    notYet_.clear();
}

void RoutineScheduler::ResumeFixedWaits() { ResumeQueue(fixed_, false); }

void RoutineScheduler::ResumeEndOfFrame() { ResumeQueue(endOfFrame_, false); }

}  // namespace engine
