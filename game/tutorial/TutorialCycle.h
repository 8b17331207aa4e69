#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/events/ListenerToken.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"
#include "game/tutorial/ListenToEvent.h"
#include "game/tutorial/TutorialStep.h"

#include <string>
#include <vector>

// A tutorial: once activated and its execution event has fired, it runs its steps one after
// another, each activated a frame after the previous one completed. Progress is stored under
// cycleID + "_step" (the last step that saved when it executed) and cycleID + "_completed", so a
// tutorial left by quitting resumes at that step and a finished one does not run again.
class TutorialCycle : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    std::string cycleID = "tutorialCycle";
    // Another cycle that must be completed too for this one to count as completed.
    std::string tiedCycleID;
    // On completion, erase the stored progress instead of marking it completed.
    bool canRestartAfterCompletion = false;
    // Activate by itself when the level starts.
    bool activateByDefault = false;
    // Starts the cycle after activation; one that does not resolve starts it at once.
    ListenToEvent executionEvent;
    std::vector<TutorialStep> steps;

    // --- hooks ---
    engine::Event<> OnActivated;
    engine::Event<> OnExecuted;
    engine::Event<> OnCompleted;
    // Raised at start by a completed cycle that would have activated by itself.
    engine::Event<> OnNoNeedToActivate;
    // With the step index.
    engine::Event<int> OnStepActivated;
    engine::Event<int> OnStepExecuted;
    engine::Event<int> OnStepCompleted;

    // --- state ---
    // The running step; -1 while not running.
    int curStepIndex = -1;

    void Activate();
    void Execute();
    void CompleteCycle();
    const std::string& GetCycleID() const { return cycleID; }

    // The stored-settings keys of the progress.
    std::string StepKey() const { return cycleID + "_step"; }
    std::string CompletedKey() const { return cycleID + "_completed"; }
    // Both this cycle and its tied one (if any) are stored as completed.
    bool IsStoredAsCompleted() const;

    void Start() override;
    void OnDestroy() override;

private:
    TutorialStep* CurrentStep();
    void StartStepActivation();
    void StartResume();
    void ListenToCurrentStep(bool restoreGuidance);
    void StopListeningToCurrentStep();
    void StepExecuted();
    void StepCompleted();
    // Shows again the highlight and the hand of the earlier steps that later ones did not remove.
    void RestoreGuidance();

    engine::RoutineHandle stepEnum;
    // Listeners on the current step's hooks.
    TutorialStep* listenedStep = nullptr;
    engine::ListenerToken executedToken;
    engine::ListenerToken completedToken;
    engine::ListenerToken restorerToken;
};
