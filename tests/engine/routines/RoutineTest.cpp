/*
 * Pins down when a routine runs, waits, resumes and ends. Host writes down its own Update and
 * LateUpdate and whatever the routines note, with the frame number in front, so comparing the
 * journal with a list checks order and frame together. The coroutines between the tests are small
 * scripts that a test starts on a host and drives with Step or StepFrames. Tests that care about
 * routine lines alone disable the host, which silences its updates but leaves its routines
 * running.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/Time.h"
#include "engine/routines/Routine.h"

#include <stdexcept>

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using engine::WaitForEndOfFrame;
using engine::WaitForFixedUpdate;
using engine::WaitForSeconds;

namespace {

// Hosts routines and notes per-frame moments, so tests can see where in the frame a routine ran.
class Host : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    // The journal pointer must be set before the first step, since Update and LateUpdate write
    // through it unchecked. The frame number is 0 until a step has been taken.
    void Note(const std::string& what) {
        journal->push_back(std::to_string(Time::FrameCount()) + ":" + what);
    }
};

using Journal = std::vector<std::string>;

class RoutineTest : public testsupport::RuntimeTest {
protected:
    Journal journal;
    Host* host = nullptr;

    void SetUp() override { MakeRuntime(1.0 / 60.0); }
    void MakeRuntime(double frameSeconds) {
        // The old runtime goes before the new one is made; assigning over it would have both alive
        // for a moment. The old host goes with it, so callers must use the new host and disable it
        // again if they need that.
        runtime = nullptr;
        engine::RuntimeSettings settings;
        settings.frameSeconds = frameSeconds;
        runtime = std::make_unique<engine::Runtime>(settings);
        host = Make("host")->AddComponent<Host>();
        host->journal = &journal;
    }
    // Journal lines of routines only.
    Journal Marks() const {
        Journal out;
        // The colon is part of the match, so a routine's own mark that merely ends in "late" would
        // be kept.
        for (const auto& j : journal)
            if (!j.ends_with(":update") && !j.ends_with(":late")) out.push_back(j);
        return out;
    }
};

// Runs up to its first wait when started, then one step a frame, and notes "end" as many frames
// after the start as count says. The host must outlive the routine, which keeps a bare pointer to
// it.
Routine Steps(Host* h, int count) {
    for (int i = 0; i < count; ++i) {
        h->Note("step" + std::to_string(i));
        co_await NextFrame{};
    }
    h->Note("end");
}

TEST_F(RoutineTest, StartRunsAtOnceAndEachFrameWaitResumesBetweenUpdateAndLateUpdate) {
    RoutineHandle handle = host->StartRoutine(Steps(host, 2));
    EXPECT_EQ(journal, (Journal{"0:step0"}));
    EXPECT_TRUE(handle.IsRunning());
    runtime->StepFrames(2);
    EXPECT_EQ(journal, (Journal{"0:step0", "1:update", "1:step1", "1:late", "2:update", "2:end", "2:late"}));
    EXPECT_FALSE(handle.IsRunning());
}

class StartsInUpdate : public Host {
public:
    bool started = false;
    // The base Update comes first, so "update" stands before "step0" in the journal. The flag
    // keeps later frames from starting more routines.
    void Update() override {
        Host::Update();
        if (started) return;
        started = true;
        StartRoutine(Steps(this, 1));
    }
};

TEST_F(RoutineTest, AFrameWaitBegunInUpdateResumesNextFrame) {
    auto* s = Make("s")->AddComponent<StartsInUpdate>();
    s->journal = &journal;
    // The fixture's own host shares the journal and would add its update lines to those of s.
    host->SetEnabled(false);
    runtime->StepFrames(2);
    EXPECT_EQ(journal, (Journal{"1:update", "1:step0", "1:late", "2:update", "2:end", "2:late"}));
}

Routine WaitThenNote(Host* h, float seconds) {
    co_await WaitForSeconds{seconds};
    h->Note("waited");
}

TEST_F(RoutineTest, TimedWaitsResumeInTheFirstFrameAtOrAfterTheDeadline) {
    struct Case {
        double frame;
        float seconds;
        const char* expectedFrame;
    };
    const Case cases[] = {
        {0.25, 0.5f, "2:waited"},  // lands exactly on the deadline
        {0.25, 0.6f, "3:waited"},  // first frame after it
        {0.25, 0.0f, "1:waited"},  // no wait still yields to the next frame
        {1.0 / 60.0, 1.0f, "60:waited"},
    };
    // With frames of 0.25 the clock reads 0.5 in frame 2 and 0.75 in frame 3, the first at or
    // after 0.6. A sixtieth has no exact binary value, yet frame 60 must still count as reaching
    // 1.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        journal.clear();
        MakeRuntime(c.frame);
        host->SetEnabled(false);
        host->StartRoutine(WaitThenNote(host, c.seconds));
        // Ten frames more than the longest wait, so a second resume would show up as an extra
        // line.
        runtime->StepFrames(70);
        EXPECT_EQ(journal, (Journal{c.expectedFrame}));
    }
}

TEST_F(RoutineTest, TimedWaitsFollowScaledTime) {
    MakeRuntime(0.25);
    host->SetEnabled(false);
    // A frame now adds 0.125 to scaled time: 0.375 after three frames, and 0.5, the deadline,
    // after the fourth.
    Time::SetTimeScale(0.5f);
    host->StartRoutine(WaitThenNote(host, 0.5f));
    runtime->StepFrames(3);
    EXPECT_TRUE(journal.empty());
    runtime->Step();
    EXPECT_EQ(journal, (Journal{"4:waited"}));
}

Routine EndOfFrameAndPhysics(Host* h) {
    co_await WaitForEndOfFrame{};
    h->Note("end of frame");
    co_await WaitForFixedUpdate{};
    h->Note("after physics");
}

TEST_F(RoutineTest, EndOfFrameAndPhysicsStepWaits) {
    MakeRuntime(0.02);  // one physics step per frame
    // Frame 1 is run and its lines dropped, so the routine starts between frames and its first
    // wait ends in frame 2.
    runtime->Step();
    journal.clear();
    host->StartRoutine(EndOfFrameAndPhysics(host));
    runtime->StepFrames(2);
    // End of frame comes after LateUpdate; the physics wait resumes in the next frame's step,
    // which runs before Update.
    EXPECT_EQ(journal,
              (Journal{"2:update", "2:late", "2:end of frame", "3:after physics", "3:update", "3:late"}));
}

// Waits through a handle for a routine that was started separately, unlike Outer, which awaits the
// routine itself and so starts it as a part of its own run.
Routine Waiter(Host* h, RoutineHandle other) {
    co_await other;
    h->Note("other done");
}

Routine Outer(Host* h) {
    h->Note("outer");
    co_await Steps(h, 1);
    h->Note("outer again");
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
    host->SetEnabled(false);
    RoutineHandle first = host->StartRoutine(Steps(host, 1));
    host->StartRoutine(Waiter(host, first));
    runtime->Step();
    EXPECT_EQ(journal, (Journal{"0:step0", "1:end", "1:other done"})) << "resumes as soon as the other ends";

    journal.clear();
    host->StartRoutine(Waiter(host, first));
    // No step was taken: the wait falls straight through and the note is written inside
    // StartRoutine.
    EXPECT_EQ(journal, (Journal{"1:other done"})) << "an ended routine is not waited for";

    journal.clear();
    RoutineHandle stopped = host->StartRoutine(Steps(host, 5));
    host->StartRoutine(Waiter(host, stopped));
    host->StopRoutine(stopped);
    // The waiter is resumed within StopRoutine, which is why its note still carries frame 1.
    EXPECT_EQ(journal, (Journal{"1:step0", "1:other done"})) << "a stopped routine counts as ended";

    journal.clear();
    host->StartRoutine(Outer(host));
    runtime->Step();
    EXPECT_EQ(journal, (Journal{"1:outer", "1:step0", "2:end", "2:outer again"}));
}

// Takes a pointer to the handle because the handle does not exist until StartRoutine has returned.
// It is read after the first wait, by which time the caller has filled it in.
Routine StopsItself(Host* h, RoutineHandle* self) {
    h->Note("before");
    co_await NextFrame{};
    // Stopping a routine from within must not free its frame while its code is still running, so
    // the stop takes effect at the next wait.
    h->StopRoutine(*self);
    h->Note("still finishes this step");
    co_await NextFrame{};
    h->Note("never");
}

TEST_F(RoutineTest, StoppedRoutinesNeverRunAgain) {
    host->SetEnabled(false);
    RoutineHandle a = host->StartRoutine(Steps(host, 3));
    runtime->Step();
    host->StopRoutine(a);
    host->StopRoutine(a);  // twice is harmless
    EXPECT_FALSE(a.IsRunning());
    runtime->StepFrames(3);
    EXPECT_EQ(Marks(), (Journal{"0:step0", "1:step1"}));

    journal.clear();
    RoutineHandle self;
    self = host->StartRoutine(StopsItself(host, &self));
    runtime->StepFrames(3);
    EXPECT_EQ(journal, (Journal{"4:before", "5:still finishes this step"}));
    EXPECT_EQ(runtime->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AnotherComponentCannotStopMyRoutine) {
    host->SetEnabled(false);
    RoutineHandle a = host->StartRoutine(Steps(host, 3));
    auto* other = Make("other")->AddComponent<Host>();
    // Holding the handle is not enough: a routine is stopped through the component that started
    // it.
    other->StopRoutine(a);
    EXPECT_TRUE(a.IsRunning());
}

TEST_F(RoutineTest, DeactivatingOrDestroyingStopsRoutinesButDisablingDoesNot) {
    struct Case {
        const char* name;
        void (*act)(engine::Runtime&, Host*);
        bool keepsRunning;
    };
    const Case cases[] = {
        {"disable", [](engine::Runtime&, Host* h) { h->SetEnabled(false); }, true},
        {"deactivate", [](engine::Runtime&, Host* h) { h->GetGameObject()->SetActive(false); }, false},
        {"deactivate parent",
         [](engine::Runtime& r, Host* h) {
             // The host's own object is not switched off here; it becomes inactive through its
             // parent, and that must stop the routine too.
             engine::GameObject* parent = r.CreateGameObject("parent");
             h->GetTransform()->SetParent(parent->GetTransform());
             parent->SetActive(false);
         },
         false},
        {"destroy object", [](engine::Runtime& r, Host* h) { r.Destroy(h->GetGameObject()); }, false},
        {"destroy component", [](engine::Runtime& r, Host* h) { r.Destroy(h); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        MakeRuntime(1.0 / 60.0);
        // A hundred steps cannot run out in the one frame below, so a routine found ended was
        // ended by the act.
        RoutineHandle handle = host->StartRoutine(Steps(host, 100));
        c.act(*runtime, host);
        // Looking after a whole frame covers acts that take effect at once as well as those that
        // wait until later in the frame. Host may be gone by then, so the handle alone is asked.
        runtime->Step();
        EXPECT_EQ(handle.IsRunning(), c.keepsRunning);
    }
}

TEST_F(RoutineTest, ADisabledComponentMayStartRoutinesButAnInactiveObjectMayNot) {
    host->SetEnabled(false);
    EXPECT_TRUE(host->StartRoutine(Steps(host, 1)).IsRunning());
    host->GetGameObject()->SetActive(false);
    // The refusal is no exception: the caller gets a handle that is not running, and the reason
    // goes to the log.
    RoutineHandle refused = host->StartRoutine(Steps(host, 1));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_TRUE(log.Contains("its object is inactive"));
}

TEST_F(RoutineTest, DelayedAndRepeatingCalls) {
    MakeRuntime(0.25);
    host->SetEnabled(false);
    // The calls below hold references to these locals, so the repeating one must not fire once the
    // test has returned.
    int once = 0, repeated = 0, now = 0;
    host->Invoke([&] { ++once; }, 0.5f);
    host->Invoke([&] { ++now; }, 0.0f);
    EXPECT_EQ(now, 1) << "no delay calls at once";
    RoutineHandle timer = host->InvokeRepeating([&] { ++repeated; }, 0.0f, 0.5f);
    EXPECT_EQ(repeated, 1);
    runtime->StepFrames(4);  // t = 1.0
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);  // at 0, 0.5 and 1.0
    host->CancelInvoke(timer);
    // Runs on to t = 2.0, where a timer still alive would have counted to 5.
    runtime->StepFrames(4);
    EXPECT_EQ(repeated, 3);
}

Routine Throws(Host* h) {
    h->Note("about to throw");
    co_await NextFrame{};
    // Thrown after the wait, so it comes up inside Step and not in StartRoutine. Step must return
    // as usual.
    throw std::runtime_error("broken wing");
}

TEST_F(RoutineTest, AnErrorInARoutineIsLoggedAndEndsIt) {
    host->SetEnabled(false);
    RoutineHandle handle = host->StartRoutine(Throws(host));
    runtime->Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("broken wing"));
}

Routine Forever(Host* h) {
    while (true) {
        h->Note("tick");
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, ShutdownFreesEveryRoutineFrame) {
    // Taken as a starting value and compared later, so frames alive elsewhere would not upset the
    // test.
    const std::size_t before = Routine::LiveFrameBytes();
    for (int i = 0; i < 10; ++i) host->StartRoutine(Forever(host));
    EXPECT_GT(Routine::LiveFrameBytes(), before);
    // These routines have no end of their own, so their frames can be freed only by the runtime's
    // destruction. The host pointer is dead from here on.
    runtime = nullptr;
    EXPECT_EQ(Routine::LiveFrameBytes(), before);
}

}  // namespace
