/*
 * Plays scripted presses, drags, keys and raw touch events into the runtime and checks what game
 * code would read from the static Input state after each frame. A test queues its events first,
 * since frames count from 1 and an event goes out during the step of its frame, then steps and
 * compares. Besides plain timing, the tests cover several events within one frame, touch phases,
 * pointer kinds, bad arguments, a source being replaced and the runtime shutting down.
 */
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::InputEvent;
using engine::Key;
using engine::ScriptedInput;
using engine::ScriptedPoint;
using engine::TouchPhase;
using engine::Vector2;

// The primary pointer as seen after one frame.
struct PointerFrame {
    // held is the state at the end of the frame, while down and up tell what happened during it.
    // All combinations of the two edges can occur: a tap within one frame is down and up but not
    // held, a quick re-tap is down and up and held.
    bool held, down, up;
    Vector2 position;
};

// Adds a row-by-row pointer check to the runtime fixture. The check steps the runtime itself, so
// the rows match the frame numbers of a script only when nothing has been stepped before it.
class ScriptedInputTest : public testsupport::RuntimeTest {
protected:
    // Steps one frame per row and checks the pointer against it; row i is frame i + 1.
    void ExpectPointer(const std::vector<PointerFrame>& frames) {
        for (const PointerFrame& expected : frames) {
            runtime->Step();
            // Made after the step, so the trace names the frame whose state is being compared.
            SCOPED_TRACE("frame " + std::to_string(engine::Time::FrameCount()));
            EXPECT_EQ(Input::GetMouseButton(0), expected.held);
            EXPECT_EQ(Input::GetMouseButtonDown(0), expected.down);
            EXPECT_EQ(Input::GetMouseButtonUp(0), expected.up);
            EXPECT_FLOAT_EQ(Input::MousePosition().x, expected.position.x);
            EXPECT_FLOAT_EQ(Input::MousePosition().y, expected.position.y);
        }
    }
};

// The pointer keeps its last position after a release. In frame 7 the press and the release both
// go out, and the position is that of the release, (30, 40). The release in frame 8 finds nothing
// held, so it neither reports an up nor moves the pointer to (50, 60).
TEST_F(ScriptedInputTest, DownAndUpLastOneFrameAndAPressReleasedInItsFrameIsBoth) {
    ScriptedInput& script = ScriptedInput::Install(*runtime);
    script.PressAt(2, {100, 200});
    script.MoveAt(4, {150, 250});
    script.ReleaseAt(5);  // where the pointer is
    script.PressAt(7, {10, 20});
    script.ReleaseAt(7, {30, 40});
    script.ReleaseAt(8, {50, 60});  // nothing held: changes nothing
    ExpectPointer({
        {false, false, false, {0, 0}},
        {true, true, false, {100, 200}},
        {true, false, false, {100, 200}},
        {true, false, false, {150, 250}},
        {false, false, true, {150, 250}},
        {false, false, false, {150, 250}},
        {false, true, true, {30, 40}},
        {false, false, false, {30, 40}},
    });
    EXPECT_TRUE(script.Done());
}

TEST_F(ScriptedInputTest, TimedEventsGoOutInTheFirstFrameThatReachesTheirTime) {
    // Frames of 1/60 s: 0.1 s is frame 6, 0.25 s is frame 15.
    ScriptedInput& script = ScriptedInput::Install(*runtime);
    script.PressAtTime(0.1, {5, 5});
    script.ReleaseAtTime(0.25);
    // Collecting the frames, instead of checking just the two expected ones, also catches an event
    // that goes out early, late or twice.
    std::vector<std::uint64_t> downs, ups;
    for (int i = 0; i < 20; ++i) {
        runtime->Step();
        if (Input::GetMouseButtonDown(0)) downs.push_back(engine::Time::FrameCount());
        if (Input::GetMouseButtonUp(0)) ups.push_back(engine::Time::FrameCount());
    }
    EXPECT_EQ(downs, std::vector<std::uint64_t>{6});
    EXPECT_EQ(ups, std::vector<std::uint64_t>{15});
}

// The drag presses at its start in frame 2 and then covers a quarter of the way in each of 4
// frames: (100, 200) in all, so 25 and 50 a frame. It arrives in frame 6, still held, and releases
// in frame 7, which is start + frames + 1.
TEST_F(ScriptedInputTest, DragsMoveAlongTheLineAndReleaseAFrameAfterArriving) {
    ScriptedInput& script = ScriptedInput::Install(*runtime);
    script.DragAt(2, {100, 100}, {200, 300}, 4);
    ExpectPointer({
        {false, false, false, {0, 0}},
        {true, true, false, {100, 100}},
        {true, false, false, {125, 150}},
        {true, false, false, {150, 200}},
        {true, false, false, {175, 250}},
        {true, false, false, {200, 300}},
        {false, false, true, {200, 300}},
    });
    EXPECT_TRUE(script.Done());
}

TEST_F(ScriptedInputTest, TimedDragFollowsGameTime) {
    // Pressed at frame 6 (0.1 s); halfway at frame 9 (0.15 s); there at frame 12; released at 13.
    ScriptedInput& script = ScriptedInput::Install(*runtime);
    script.DragAtTime(0.1, {0, 0}, {600, 0}, 0.1);
    runtime->StepFrames(9);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Half of the 0.1 s has passed, so x is half of 600. The tolerance allows for rounding in the
    // elapsed time.
    EXPECT_NEAR(Input::MousePosition().x, 300.0f, 1e-3f);
    runtime->StepFrames(3);
    // At 0.2 s the pointer has arrived but is still held; the release takes one more frame, as in
    // a drag counted in frames.
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 600.0f);
    EXPECT_TRUE(Input::GetMouseButton(0));
    runtime->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// Both events are queued before any size is set, and the size changes between them. Each point
// must use the size at its own delivery: (0.25, 0.5) of 800 x 600 is (200, 300), and (1, 1) of
// 1000 x 2000 is the far corner.
TEST_F(ScriptedInputTest, NormalisedPointsUseTheScreenSizeWhenDelivered) {
    ScriptedInput& script = ScriptedInput::Install(*runtime);
    script.PressAt(1, ScriptedPoint::Normalized(0.25f, 0.5f));
    script.MoveAt(2, ScriptedPoint::Normalized(1.0f, 1.0f));
    engine::Screen::SetSize(800, 600);
    runtime->Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(200, 300));
    engine::Screen::SetSize(1000, 2000);
    runtime->Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(1000, 2000));
}

// What one frame must show: the touches in the order of Input::GetTouch, and the pointer that the
// mouse calls report alongside them.
struct TouchFrame {
    std::vector<engine::Touch> touches;  // fingerId, position, deltaPosition, phase
    bool pointerHeld;
    Vector2 pointer;
};

// The script's own pointer is finger 0, and finger 7 comes in as raw events. A finger without
// movement reads as stationary with a zero delta; moving from (10, 10) to (20, 15) gives a delta
// of (10, 5). An ended or cancelled touch stays listed for that one frame and is gone in the next.
TEST_F(ScriptedInputTest, TouchesGoThroughTheirPhasesAndTheFirstFingerIsThePointer) {
    ScriptedInput& script = ScriptedInput::Install(*runtime);
    script.PressAt(1, {10, 10});
    script.EventAt(2, InputEvent::TouchBegan(7, {50, 50}));
    script.MoveAt(3, {20, 15});
    script.EventAt(3, InputEvent::TouchMoved(7, {50, 50}));  // not moved: stationary
    script.ReleaseAt(4);
    script.EventAt(5, InputEvent::TouchMoved(7, {60, 50}));
    script.EventAt(6, InputEvent::TouchCanceled(7));
    // Finger 7 was down before finger 0 lifted, so it never becomes the pointer.
    const TouchFrame frames[] = {
        {{{0, {10, 10}, {0, 0}, TouchPhase::Began}}, true, {10, 10}},
        {{{0, {10, 10}, {0, 0}, TouchPhase::Stationary}, {7, {50, 50}, {0, 0}, TouchPhase::Began}},
         true,
         {10, 10}},
        {{{0, {20, 15}, {10, 5}, TouchPhase::Moved}, {7, {50, 50}, {0, 0}, TouchPhase::Stationary}},
         true,
         {20, 15}},
        {{{0, {20, 15}, {0, 0}, TouchPhase::Ended}, {7, {50, 50}, {0, 0}, TouchPhase::Stationary}},
         false,
         {20, 15}},
        {{{7, {60, 50}, {10, 0}, TouchPhase::Moved}}, false, {20, 15}},
        {{{7, {60, 50}, {0, 0}, TouchPhase::Canceled}}, false, {20, 15}},
        {{}, false, {20, 15}},
    };
    for (const TouchFrame& expected : frames) {
        runtime->Step();
        SCOPED_TRACE("frame " + std::to_string(engine::Time::FrameCount()));
        // An assertion, because the loop indexes the expected touches by the actual count.
        ASSERT_EQ(Input::TouchCount(), static_cast<int>(expected.touches.size()));
        for (int i = 0; i < Input::TouchCount(); ++i) {
            const engine::Touch touch = Input::GetTouch(i);
            const engine::Touch& want = expected.touches[static_cast<std::size_t>(i)];
            EXPECT_EQ(touch.fingerId, want.fingerId);
            EXPECT_EQ(touch.position, want.position);
            EXPECT_EQ(touch.deltaPosition, want.deltaPosition);
            EXPECT_EQ(touch.phase, want.phase);
        }
        EXPECT_EQ(Input::GetMouseButton(0), expected.pointerHeld);
        EXPECT_EQ(Input::MousePosition(), expected.pointer);
    }
    // Raw events that follow a sensible began, moved, canceled order must not be reported as
    // errors.
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

// The move in frame 1 comes with no button held and still shifts the pointer, as a hovering mouse
// does. The press then gives a button down without any touch.
TEST_F(ScriptedInputTest, AMouseMakesNoTouchesAndHovers) {
    ScriptedInput& script = ScriptedInput::Install(*runtime, ScriptedInput::Pointer::Mouse);
    script.MoveAt(1, {5, 6});
    script.PressAt(2, {7, 8});
    runtime->Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(5, 6));
    runtime->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

// W is held over two frames, while Space goes down and up within frame 1 through one timed and one
// frame event. Time 0.0 is already reached in the first frame, so both of them go out there.
TEST_F(ScriptedInputTest, KeysGoDownAndUpForOneFrame) {
    ScriptedInput& script = ScriptedInput::Install(*runtime);
    script.KeyDownAt(1, Key::W);
    script.KeyDownAt(2, Key::W);  // a repeat: not a second press
    script.KeyUpAt(3, Key::W);
    script.KeyDownAtTime(0.0, Key::Space);
    script.KeyUpAt(1, Key::Space);
    struct Row {
        bool held, down, up, any;
    };
    // In frame 3 W has just gone up, and AnyKey is already false: it looks at held keys, not at
    // releases.
    const Row w[] = {{true, true, false, true}, {true, false, false, true}, {false, false, true, false}};
    for (const Row& row : w) {
        runtime->Step();
        SCOPED_TRACE("frame " + std::to_string(engine::Time::FrameCount()));
        EXPECT_EQ(Input::GetKey(Key::W), row.held);
        EXPECT_EQ(Input::GetKeyDown(Key::W), row.down);
        EXPECT_EQ(Input::GetKeyUp(Key::W), row.up);
        EXPECT_EQ(Input::AnyKey(), row.any);
        if (engine::Time::FrameCount() == 1) {
            EXPECT_TRUE(Input::GetKeyDown(Key::Space) && Input::GetKeyUp(Key::Space));
            EXPECT_FALSE(Input::GetKey(Key::Space));
        }
        EXPECT_FALSE(Input::GetKey(Key::A));
    }
}

// The script is built by hand and passed to InputSystem::Install, because the test needs the
// system itself to swap the source. It holds both a pointer and a key, and never releases them.
TEST_F(ScriptedInputTest, ReplacingTheSourceLetsGoOfWhatItHeld) {
    auto owned = std::make_unique<ScriptedInput>();
    owned->PressAt(1, {1, 1});
    owned->KeyDownAt(1, Key::Up);
    engine::InputSystem& system = engine::InputSystem::Install(*runtime, std::move(owned));
    runtime->Step();
    ASSERT_TRUE(Input::GetMouseButton(0));
    // The release shows in the next step. The button and the key report a normal up, but the touch
    // ends as Canceled, since no finger was really lifted; it stays listed for that frame and
    // disappears in the one after.
    system.SetSource(nullptr);
    runtime->Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(Key::Up));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    runtime->Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::AnyKey());
}

// Five calls, each with one bad argument: frame 0, a negative time, a drag of no frames, a drag of
// no seconds and no key. Each logs one error and queues nothing, so the script counts as done
// before any step.
TEST_F(ScriptedInputTest, BadArgumentsAreLoggedAndDropped) {
    ScriptedInput& script = ScriptedInput::Install(*runtime);
    script.PressAt(0, {1, 1});
    script.PressAtTime(-1.0, {1, 1});
    script.DragAt(1, {0, 0}, {1, 1}, 0);
    script.DragAtTime(0.0, {0, 0}, {1, 1}, 0.0);
    script.KeyDownAt(1, Key::None);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 5u);
    EXPECT_TRUE(log.Contains("frames count from 1"));
    EXPECT_TRUE(script.Done());
    runtime->StepFrames(2);
    EXPECT_FALSE(Input::AnyKey());
}

// Input is static and can still be asked after the runtime is gone. The shutdown has to clear it,
// or a held button would leak into the next runtime.
TEST_F(ScriptedInputTest, StateClearsWhenTheRuntimeShutsDown) {
    ScriptedInput& script = ScriptedInput::Install(*runtime);
    script.PressAt(1, {3, 4});
    runtime->Step();
    ASSERT_TRUE(Input::GetMouseButton(0));
    runtime = nullptr;
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));
}

}  // namespace

namespace {

// A quick re-tap: the finger lifts and lands again within one frame. The button ends held, and
// the frame tells both the release and the press, whichever pointer plays.
TEST_F(ScriptedInputTest, AReleaseAndAPressInOneFrameEndHeld) {
    for (ScriptedInput::Pointer pointer : {ScriptedInput::Pointer::Touch, ScriptedInput::Pointer::Mouse}) {
        SCOPED_TRACE(pointer == ScriptedInput::Pointer::Touch ? "touch" : "mouse");
        // The old runtime is destroyed before the new one is made; a plain assignment would
        // construct the new one first and let the old one's shutdown clear shared state
        // afterwards. The new runtime counts frames from 1 again, which the rows below rely on.
        runtime = nullptr;
        runtime = std::make_unique<engine::Runtime>();
        ScriptedInput& script = ScriptedInput::Install(*runtime, pointer);
        script.PressAt(1, {10, 10});
        script.ReleaseAt(3, {10, 10});
        script.PressAt(3, {40, 40});
        // The pointer is already held from frame 3, so the drag's own press in frame 4 gives no
        // second down. It passes (60, 60) in frame 5 and reaches (80, 80) in frame 6.
        script.DragAt(4, {40, 40}, {80, 80}, 2);  // lifts at frame 7, when the next press lands
        script.PressAt(7, {5, 5});
        ExpectPointer({
            {true, true, false, {10, 10}},
            {true, false, false, {10, 10}},
            {true, true, true, {40, 40}},
            {true, false, false, {40, 40}},
            {true, false, false, {60, 60}},
            {true, false, false, {80, 80}},
            {true, true, true, {5, 5}},
        });
    }
}

}  // namespace
