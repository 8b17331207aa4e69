#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedPoint.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace engine {

class Runtime;

// An input source that plays a script, for tests and bots: the pointer is pressed, moved and
// released, and keys go down and up, at given frames or at given times.
//
// Frames count from 1 (Time::FrameCount() of the first frame). A time is seconds of game time since
// the start; an event at a time is delivered in the first frame whose game time has reached it
// (game time is scaled, so a paused game holds timed events back). Events due in the same frame
// go out in the order they were added. An event added for a frame or time already passed goes out
// in the next frame.
//
// The scripted pointer is one finger (finger id 0) by default, so it is both the primary pointer
// and touch 0, as on the phone; it can be the mouse (button 0) instead. A finger cannot hover, so
// in touch mode a move while the pointer is up changes nothing. Wrong arguments (frame below 1,
// negative time, a drag shorter than one frame or zero seconds, Key::None) are logged as errors and
// the event is dropped.
class ScriptedInput : public InputSource {
public:
    enum class Pointer { Touch, Mouse };

    explicit ScriptedInput(Pointer pointer = Pointer::Touch) : pointer_(pointer) {}

    // Adds an input system playing a new script to the runtime; returns the script to fill.
    static ScriptedInput& Install(Runtime& runtime, Pointer pointer = Pointer::Touch);

    Pointer PointerKind() const { return pointer_; }

    // --- at frames ---
    void PressAt(int frame, ScriptedPoint at);
    void MoveAt(int frame, ScriptedPoint at);
    // Releases where the pointer is.
    void ReleaseAt(int frame);
    void ReleaseAt(int frame, ScriptedPoint at);
    // A whole drag: press at `from` on startFrame, then one move per frame along the straight line,
    // reaching `to` on startFrame + frames, and the release at `to` on the frame after that (so the
    // last position is seen held for a frame, as a thumb that stops before it lifts).
    void DragAt(int startFrame, ScriptedPoint from, ScriptedPoint to, int frames);
    void KeyDownAt(int frame, Key key);
    void KeyUpAt(int frame, Key key);
    // Any raw event (other fingers, other mouse buttons) delivered as it is.
    void EventAt(int frame, const InputEvent& event);

    // --- at times (seconds of game time since start) ---
    void PressAtTime(double seconds, ScriptedPoint at);
    void MoveAtTime(double seconds, ScriptedPoint at);
    void ReleaseAtTime(double seconds);
    void ReleaseAtTime(double seconds, ScriptedPoint at);
    // As DragAt, over `duration` seconds of game time from the press: each frame moves to where the line is
    // at that frame's time; the frame that reaches the end is at `to`, and the release follows a frame later.
    void DragAtTime(double seconds, ScriptedPoint from, ScriptedPoint to, double duration);
    void KeyDownAtTime(double seconds, Key key);
    void KeyUpAtTime(double seconds, Key key);
    void EventAtTime(double seconds, const InputEvent& event);

    // Every event was delivered and no drag is under way.
    bool Done() const { return byFrame_.empty() && byTime_.empty() && drags_.empty(); }

    void Poll(std::vector<InputEvent>& events) override;

private:
    enum class Action { Press, Move, Release, Drag, KeyDown, KeyUp, Raw };
    struct Step {
        explicit Step(Action action, std::optional<ScriptedPoint> at = std::nullopt)
            : action(action), at(at) {}
        Action action;
        std::optional<ScriptedPoint> at;  // press, move, release (none: where the pointer is); drag: from
        ScriptedPoint to;                 // drag
        int frames = 0;                   // drag length in frames, or
        double duration = 0.0;            // in seconds
        Key key = Key::None;
        InputEvent raw;
        std::uint64_t order = 0;
    };
    struct Drag {
        ScriptedPoint from, to;
        std::uint64_t startFrame = 0;
        double startTime = 0.0;
        int frames = 0;
        double duration = 0.0;
        bool arrived = false;
    };

    static Step KeyStep(Action action, Key key);
    static Step RawStep(const InputEvent& event);
    static Step DragStep(ScriptedPoint from, ScriptedPoint to, int frames, double duration);
    bool CheckFrame(int frame, const char* what) const;
    bool CheckTime(double seconds, const char* what) const;
    bool CheckKey(Key key, const char* what) const;
    void AddAtFrame(int frame, Step step);
    void AddAtTime(double seconds, Step step);
    void AdvanceDrags(std::uint64_t frame, double now, std::vector<InputEvent>& events);
    void Deliver(const Step& step, std::uint64_t frame, double now, std::vector<InputEvent>& events);
    void Emit(InputEvent::Type type, Vector2 at, std::vector<InputEvent>& events);

    Pointer pointer_;
    std::multimap<std::int64_t, Step> byFrame_;
    std::multimap<double, Step> byTime_;
    std::vector<Drag> drags_;
    Vector2 position_{0.0f};  // where the scripted pointer is, in pixels
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
