/*
 * Runs a list of tutorial steps in order and stores how far the player got. Start picks one of
 * three paths: already completed, resume at a stored step, or a fresh activation. Activate waits
 * for the execution event, Execute selects step 0, and from then on each step's OnCompleted leads
 * through StepCompleted to the next one. One step at a time is listened to, through a pointer into
 * the steps vector, so the vector must not be resized while the cycle runs.
 */
#include "game/tutorial/TutorialCycle.h"

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/storage/Settings.h"

#include <functional>

const engine::TypeInfo& TutorialCycle::typeInfo =
    engine::Reflect<TutorialCycle>("TutorialCycle")
        .Base<engine::Component>()
        .Field("cycleID", &TutorialCycle::cycleID)
        .Field("tiedCycleID", &TutorialCycle::tiedCycleID)
        .Field("canRestartAfterCompletion", &TutorialCycle::canRestartAfterCompletion)
        .Field("activateByDefault", &TutorialCycle::activateByDefault)
        .Field("executionEvent", &TutorialCycle::executionEvent)
        .Field("steps", &TutorialCycle::steps)
        .Hook("OnActivated", &TutorialCycle::OnActivated)
        .Hook("OnExecuted", &TutorialCycle::OnExecuted)
        .Hook("OnCompleted", &TutorialCycle::OnCompleted)
        .Hook("OnNoNeedToActivate", &TutorialCycle::OnNoNeedToActivate)
        .Hook("OnStepActivated", &TutorialCycle::OnStepActivated)
        .Hook("OnStepExecuted", &TutorialCycle::OnStepExecuted)
        .Hook("OnStepCompleted", &TutorialCycle::OnStepCompleted)
        .Operation("Activate", &TutorialCycle::Activate)
        .Operation("Execute", &TutorialCycle::Execute)
        .Operation("CompleteCycle", &TutorialCycle::CompleteCycle);

namespace {

// The function is taken by value because a coroutine keeps its parameters in its own frame; a
// reference to the caller's temporary lambda would dangle after the wait.
engine::Routine AfterOneFrame(std::function<void()> then) {
    co_await engine::NextFrame{};
    then();
}

}  // namespace

bool TutorialCycle::IsStoredAsCompleted() const {
    // Only the presence of the key counts, not its value, so completion is undone by deleting the
    // key.
    if (!engine::Settings::HasKey(CompletedKey())) return false;
    return tiedCycleID.empty() || engine::Settings::HasKey(tiedCycleID + "_completed");
}

void TutorialCycle::Start() {
    if (IsStoredAsCompleted()) {
        if (activateByDefault) OnNoNeedToActivate.Invoke();
        return;
    }
    // A stored step resumes the cycle even when activateByDefault is off, and without waiting for
    // the execution event again.
    if (engine::Settings::HasKey(StepKey())) {
        curStepIndex = engine::Settings::GetInt(StepKey(), 0);
        StartResume();
        OnExecuted.Invoke();
        return;
    }
    if (activateByDefault) Activate();
}

void TutorialCycle::OnDestroy() {
    // The callbacks capture this cycle or its steps, while the events they hang on may belong to
    // objects that live longer.
    StopListeningToCurrentStep();
    executionEvent.StopListening();
    for (TutorialStep& step : steps) step.StopListening();
}

void TutorialCycle::Activate() {
    if (curStepIndex >= 0) return;
    // The result is kept so that OnActivated is raised first on both paths, before the cycle can
    // execute.
    const bool resolved = executionEvent.Initialize([this] { Execute(); });
    OnActivated.Invoke();
    if (resolved) {
        executionEvent.StartListening();
    } else {
        Execute();
    }
}

void TutorialCycle::Execute() {
    if (steps.empty()) {
        CompleteCycle();
    } else {
        curStepIndex = 0;
        // The first step is activated a frame later, so the execution event is off and OnExecuted
        // has been raised before any step begins.
        StartStepActivation();
    }
    executionEvent.StopListening();
    OnExecuted.Invoke();
}

TutorialStep* TutorialCycle::CurrentStep() {
    // The index can come from storage and may not fit the list: a stored 7 with 5 steps gives
    // null, and the callers then do nothing.
    if (curStepIndex < 0 || curStepIndex >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<std::size_t>(curStepIndex)];
}

void TutorialCycle::StartStepActivation() {
    // Drops an activation still waiting for its frame, so that at most one is pending.
    StopRoutine(stepEnum);
    stepEnum = StartRoutine(AfterOneFrame([this] {
        TutorialStep* step = CurrentStep();
        if (step == nullptr) return;
        // Listening must begin before Activate(), since an automatic step executes inside that
        // call and its OnExecuted would otherwise be missed.
        ListenToCurrentStep(false);
        step->Activate();
        OnStepActivated.Invoke(curStepIndex);
    }));
}

void TutorialCycle::StartResume() {
    StopRoutine(stepEnum);
    stepEnum = StartRoutine(AfterOneFrame([this] {
        TutorialStep* step = CurrentStep();
        if (step == nullptr) return;
        // Step 0 has no earlier steps whose guidance could be restored.
        ListenToCurrentStep(curStepIndex > 0);
        step->Resume();
    }));
}

void TutorialCycle::ListenToCurrentStep(bool restoreGuidance) {
    StopListeningToCurrentStep();
    // Remembered apart from curStepIndex, which moves on, so that the listeners are taken off the
    // same step they were added to.
    listenedStep = CurrentStep();
    if (listenedStep == nullptr) return;
    executedToken = listenedStep->OnExecuted.AddListener(this, [this] { StepExecuted(); });
    completedToken = listenedStep->OnCompleted.AddListener(this, [this] { StepCompleted(); });
    if (restoreGuidance)
        restorerToken = listenedStep->OnExecuted.AddListener(this, [this] { RestoreGuidance(); });
}

void TutorialCycle::StopListeningToCurrentStep() {
    if (listenedStep == nullptr) return;
    listenedStep->OnExecuted.RemoveListener(executedToken);
    listenedStep->OnCompleted.RemoveListener(completedToken);
    // The restorer stays for the resumed step's execution only; it is taken off with the rest.
    listenedStep->OnExecuted.RemoveListener(restorerToken);
    listenedStep = nullptr;
}

void TutorialCycle::StepExecuted() {
    TutorialStep* step = CurrentStep();
    // Steps that don't save leave the stored index alone. If step 1 saves and steps 2 and 3 don't,
    // quitting during step 3 resumes at step 1.
    if (step != nullptr && step->ShouldSaveAtExecution()) engine::Settings::SetInt(StepKey(), curStepIndex);
    OnStepExecuted.Invoke(curStepIndex);
}

void TutorialCycle::StepCompleted() {
    StopListeningToCurrentStep();
    // With 3 steps, completing index 2 ends the cycle, while completing index 1 moves on to 2. The
    // last step is reported by OnCompleted and not by OnStepCompleted.
    if (curStepIndex >= static_cast<int>(steps.size()) - 1) {
        CompleteCycle();
        return;
    }
    OnStepCompleted.Invoke(curStepIndex);
    ++curStepIndex;
    StartStepActivation();
}

void TutorialCycle::CompleteCycle() {
    if (canRestartAfterCompletion) {
        engine::Settings::DeleteKey(CompletedKey());
        engine::Settings::DeleteKey(StepKey());
    } else {
        engine::Settings::SetInt(CompletedKey(), 1);
    }
    OnCompleted.Invoke();
}

void TutorialCycle::RestoreGuidance() {
    bool highlightSettled = false;
    bool pointerSettled = false;
    // Walks back from the step before the resumed one until both the highlight and the pointer are
    // settled, each by the nearest step that affects it. Resuming at step 4, where step 2 hides
    // the pointer and step 1 used both, settles the pointer as hidden at 2 and shows the highlight
    // of 1.
    for (int i = curStepIndex - 1; i >= 0 && !(highlightSettled && pointerSettled); --i) {
        TutorialStep& earlier = steps[static_cast<std::size_t>(i)];
        if (!highlightSettled) {
            // Hiding is tested before using, because a step hides on completion, after it has
            // shown its own guidance.
            if (earlier.HidesHighlighter()) {
                highlightSettled = true;
            } else if (earlier.UsesHighlighter()) {
                earlier.Highlight();
                highlightSettled = true;
            }
        }
        if (!pointerSettled) {
            if (earlier.HidesPointer()) {
                pointerSettled = true;
            } else if (earlier.UsesPointer()) {
                earlier.Point();
                pointerSettled = true;
            }
        }
    }
}
