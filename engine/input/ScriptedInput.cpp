/*
 * Plays queued pointer and key actions back as input events. The scheduling methods check their
 * arguments, wrap them in a Step and queue it by frame or by time, with both queues drawing order
 * numbers from one counter. Poll advances running drags first, then collects the due steps of both
 * queues, sorts them by that number and delivers them. A drag step gives its press and leaves a
 * Drag behind for later polls to advance. Pointer events built here go through Emit, which
 * remembers their position; raw and key events do not.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Game time adds up one frame delta at a time, so a frame meant to land on 0.5 s may be a hair
// short of it.
constexpr double kTimeSlack = 1e-6;

}  // namespace

ScriptedInput& ScriptedInput::Install(Runtime& runtime, Pointer pointer) {
    auto script = std::make_unique<ScriptedInput>(pointer);
    // Taken before the move: ownership is handed over, but the object stays where it is. The
    // reference is valid only while the input system keeps this source.
    ScriptedInput& result = *script;
    InputSystem::Install(runtime, std::move(script));
    return result;
}

// ---------------------------------------------------------------- at frames

void ScriptedInput::PressAt(int frame, ScriptedPoint at) {
    if (CheckFrame(frame, "PressAt")) AddAtFrame(frame, Step(Action::Press, at));
}

void ScriptedInput::MoveAt(int frame, ScriptedPoint at) {
    if (CheckFrame(frame, "MoveAt")) AddAtFrame(frame, Step(Action::Move, at));
}

void ScriptedInput::ReleaseAt(int frame) {
    if (CheckFrame(frame, "ReleaseAt")) AddAtFrame(frame, Step(Action::Release));
}

void ScriptedInput::ReleaseAt(int frame, ScriptedPoint at) {
    if (CheckFrame(frame, "ReleaseAt")) AddAtFrame(frame, Step(Action::Release, at));
}

void ScriptedInput::DragAt(int startFrame, ScriptedPoint from, ScriptedPoint to, int frames) {
    if (!CheckFrame(startFrame, "DragAt")) return;
    if (frames < 1) {
        Log::Error("ScriptedInput::DragAt: a drag lasts at least 1 frame, got " + std::to_string(frames) +
                   "; the drag is dropped.");
        return;
    }
    // A frame count of 1 or more makes AdvanceDrags measure this drag in frames; the duration goes
    // unused.
    AddAtFrame(startFrame, DragStep(from, to, frames, 0.0));
}

void ScriptedInput::KeyDownAt(int frame, Key key) {
    if (CheckFrame(frame, "KeyDownAt") && CheckKey(key, "KeyDownAt")) {
        AddAtFrame(frame, KeyStep(Action::KeyDown, key));
    }
}

void ScriptedInput::KeyUpAt(int frame, Key key) {
    if (CheckFrame(frame, "KeyUpAt") && CheckKey(key, "KeyUpAt")) {
        AddAtFrame(frame, KeyStep(Action::KeyUp, key));
    }
}

void ScriptedInput::EventAt(int frame, const InputEvent& event) {
    if (CheckFrame(frame, "EventAt")) AddAtFrame(frame, RawStep(event));
}

// ---------------------------------------------------------------- at times

void ScriptedInput::PressAtTime(double seconds, ScriptedPoint at) {
    if (CheckTime(seconds, "PressAtTime")) AddAtTime(seconds, Step(Action::Press, at));
}

void ScriptedInput::MoveAtTime(double seconds, ScriptedPoint at) {
    if (CheckTime(seconds, "MoveAtTime")) AddAtTime(seconds, Step(Action::Move, at));
}

void ScriptedInput::ReleaseAtTime(double seconds) {
    if (CheckTime(seconds, "ReleaseAtTime")) AddAtTime(seconds, Step(Action::Release));
}

void ScriptedInput::ReleaseAtTime(double seconds, ScriptedPoint at) {
    if (CheckTime(seconds, "ReleaseAtTime")) AddAtTime(seconds, Step(Action::Release, at));
}

void ScriptedInput::DragAtTime(double seconds, ScriptedPoint from, ScriptedPoint to, double duration) {
    if (!CheckTime(seconds, "DragAtTime")) return;
    // Written as a negation so that NaN, which compares false with everything, is rejected too.
    if (!(duration > 0.0) || !std::isfinite(duration)) {
        Log::Error("ScriptedInput::DragAtTime: a drag lasts more than 0 seconds, got " +
                   std::to_string(duration) + "; the drag is dropped.");
        return;
    }
    // Zero frames marks the drag as timed.
    AddAtTime(seconds, DragStep(from, to, 0, duration));
}

void ScriptedInput::KeyDownAtTime(double seconds, Key key) {
    if (CheckTime(seconds, "KeyDownAtTime") && CheckKey(key, "KeyDownAtTime")) {
        AddAtTime(seconds, KeyStep(Action::KeyDown, key));
    }
}

void ScriptedInput::KeyUpAtTime(double seconds, Key key) {
    if (CheckTime(seconds, "KeyUpAtTime") && CheckKey(key, "KeyUpAtTime")) {
        AddAtTime(seconds, KeyStep(Action::KeyUp, key));
    }
}

void ScriptedInput::EventAtTime(double seconds, const InputEvent& event) {
    if (CheckTime(seconds, "EventAtTime")) AddAtTime(seconds, RawStep(event));
}

// ---------------------------------------------------------------- checks and queues

ScriptedInput::Step ScriptedInput::KeyStep(Action action, Key key) {
    Step step(action);
    step.key = key;
    return step;
}

ScriptedInput::Step ScriptedInput::RawStep(const InputEvent& event) {
    Step step(Action::Raw);
    step.raw = event;
    return step;
}

ScriptedInput::Step ScriptedInput::DragStep(ScriptedPoint from, ScriptedPoint to, int frames,
                                            double duration) {
    Step step(Action::Drag, from);
    step.to = to;
    step.frames = frames;
    step.duration = duration;
    return step;
}

bool ScriptedInput::CheckFrame(int frame, const char* what) const {
    if (frame >= 1) return true;
    Log::Error(std::string("ScriptedInput::") + what + ": frames count from 1 (the first frame), got " +
               std::to_string(frame) + "; the event is dropped.");
    return false;
}

bool ScriptedInput::CheckTime(double seconds, const char* what) const {
    // NaN fails the first test. Infinity is rejected because such a step would never come due, and
    // Done() would never turn true.
    if (seconds >= 0.0 && std::isfinite(seconds)) return true;
    Log::Error(std::string("ScriptedInput::") + what +
               ": a time is seconds since the start, 0 or more, got " + std::to_string(seconds) +
               "; the event is dropped.");
    return false;
}

bool ScriptedInput::CheckKey(Key key, const char* what) const {
    if (IsKey(key)) return true;
    Log::Error(std::string("ScriptedInput::") + what + ": that is not a key; the event is dropped.");
    return false;
}

void ScriptedInput::AddAtFrame(int frame, Step step) {
    // Numbers are unique across both queues, which lets Poll restore the order of the calls.
    step.order = nextOrder_++;
    byFrame_.emplace(frame, std::move(step));
}

void ScriptedInput::AddAtTime(double seconds, Step step) {
    step.order = nextOrder_++;
    byTime_.emplace(seconds, std::move(step));
}

// ---------------------------------------------------------------- playing

void ScriptedInput::Poll(std::vector<InputEvent>& events) {
    const std::uint64_t frame = Time::FrameCount();
    const double now = Time::GameTimeExact();

    // Drags under way were started in earlier frames, so they go before this frame's new events.
    AdvanceDrags(frame, now, events);

    std::vector<Step> due;
    // Compares with <= so that steps for frames already passed go out now. The map is sorted, so
    // the first step not yet due ends the loop.
    while (!byFrame_.empty() && byFrame_.begin()->first <= static_cast<std::int64_t>(frame)) {
        due.push_back(std::move(byFrame_.begin()->second));
        byFrame_.erase(byFrame_.begin());
    }
    // With the slack, a step set for 0.5 is already due at 0.4999995.
    while (!byTime_.empty() && byTime_.begin()->first <= now + kTimeSlack) {
        due.push_back(std::move(byTime_.begin()->second));
        byTime_.erase(byTime_.begin());
    }
    // The frame queue was drained first, whatever the order of the calls. If PressAtTime was
    // called before MoveAt and both are due, the press has the lower number and moves back in
    // front.
    std::sort(due.begin(), due.end(), [](const Step& a, const Step& b) { return a.order < b.order; });
    for (const Step& step : due) Deliver(step, frame, now, events);
}

// Gives each drag one event per poll: a move while it is under way, then a release in the poll
// after it arrived. Drags not copied to underWay are finished.
void ScriptedInput::AdvanceDrags(std::uint64_t frame, double now, std::vector<InputEvent>& events) {
    std::vector<Drag> underWay;
    for (Drag& drag : drags_) {
        if (drag.arrived) {
            Emit(InputEvent::Type::PointerUp, drag.to.ToPixels(), events);
            continue;
        }
        // A 4-frame drag started at frame 10 gives 0.25 at frame 11 and 1 at frame 14, with its
        // release at frame 15. A 0.5 s drag started at 2.0 is halfway at 2.25. The checks in
        // DragAt and DragAtTime keep the divisor above zero.
        double progress = drag.frames > 0 ? static_cast<double>(frame - drag.startFrame) / drag.frames
                                          : (now - drag.startTime) / drag.duration;
        // Clamping ends the last move at the target even when a long frame overshoots it.
        if (progress + kTimeSlack >= 1.0) {
            progress = 1.0;
            drag.arrived = true;
        }
        const Vector2 from = drag.from.ToPixels();
        const Vector2 to = drag.to.ToPixels();
        Emit(InputEvent::Type::PointerMove, from + (to - from) * static_cast<float>(progress), events);
        underWay.push_back(drag);
    }
    drags_ = std::move(underWay);
}

void ScriptedInput::Deliver(const Step& step, std::uint64_t frame, double now,
                            std::vector<InputEvent>& events) {
    switch (step.action) {
        case Action::Press:
            Emit(InputEvent::Type::PointerDown, step.at->ToPixels(), events);
            return;
        case Action::Move:
            Emit(InputEvent::Type::PointerMove, step.at->ToPixels(), events);
            return;
        case Action::Release:
            // Without a point, the release happens where Emit last put the pointer, or at (0, 0)
            // if it has emitted nothing yet. Raw pointer events don't count.
            Emit(InputEvent::Type::PointerUp, step.at ? step.at->ToPixels() : position_, events);
            return;
        case Action::Drag:
            Emit(InputEvent::Type::PointerDown, step.at->ToPixels(), events);
            // The start frame and time are those of delivery, not those asked for, so a drag added
            // late still runs its full length. AdvanceDrags has already run in this poll, so the
            // first move comes in the next one.
            drags_.push_back({*step.at, step.to, frame, now, step.frames, step.duration, false});
            return;
        case Action::KeyDown:
            events.push_back(InputEvent::KeyDown(step.key));
            return;
        case Action::KeyUp:
            events.push_back(InputEvent::KeyUp(step.key));
            return;
        case Action::Raw:
            events.push_back(step.raw);
            return;
    }
}

void ScriptedInput::Emit(InputEvent::Type type, Vector2 at, std::vector<InputEvent>& events) {
    position_ = at;
    InputEvent event;
    event.type = type;
    event.device = pointer_ == Pointer::Touch ? InputEvent::Device::Touch : InputEvent::Device::Mouse;
    // Id 0 suits both devices: the primary button of a mouse, or the single scripted finger.
    event.id = 0;
    event.position = at;
    events.push_back(event);
}

}  // namespace engine
