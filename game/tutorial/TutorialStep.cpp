/*
 * Carries one step from activation to completion and shows or hides its guidance on the way.
 * Activate, or Resume after a restart, either executes at once or waits for the matching event;
 * Execute shows the guidance and waits for CompletionEvent, which leads to Complete. The owning
 * cycle follows along through OnExecuted and OnCompleted. The callbacks capture this, so a step
 * must stay at its address while it listens.
 */
#include "game/tutorial/TutorialStep.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/GuideBox.h"
#include "game/tutorial/Highlighter.h"

const engine::TypeInfo& TutorialStep::typeInfo =
    engine::Reflect<TutorialStep>("TutorialStep")
        .Field("guide", &TutorialStep::guide)
        .Field("saveAtExecution", &TutorialStep::saveAtExecution)
        .Field("AutomaticallyExecute", &TutorialStep::AutomaticallyExecute)
        .Field("ExecutionEvent", &TutorialStep::ExecutionEvent)
        .Field("autmaticallyExecuteOnResuming", &TutorialStep::autmaticallyExecuteOnResuming)
        .Field("ExecutionOnResumingEvent", &TutorialStep::ExecutionOnResumingEvent)
        .Field("useHighlighter", &TutorialStep::useHighlighter)
        .Field("gosToHighlight", &TutorialStep::gosToHighlight)
        .Field("pointAt", &TutorialStep::pointAt)
        .Field("guidePositionIndex", &TutorialStep::guidePositionIndex)
        .Field("dehighlight", &TutorialStep::dehighlight)
        .Field("hidePointer", &TutorialStep::hidePointer)
        .Field("hideGuideBox", &TutorialStep::hideGuideBox)
        .Field("CompletionEvent", &TutorialStep::CompletionEvent)
        .Hook("OnActivate", &TutorialStep::OnActivate)
        .Hook("OnExecuted", &TutorialStep::OnExecuted)
        .Hook("OnCompleted", &TutorialStep::OnCompleted)
        .Hook("OnResumed", &TutorialStep::OnResumed);

void TutorialStep::Activate() {
    if (AutomaticallyExecute) {
        Execute();
        return;
    }
    ExecutionEvent.Initialize([this] { Execute(); });
    ExecutionEvent.StartListening();
    OnActivate.Invoke();
}

void TutorialStep::Execute() {
    // Listening starts before any guidance is shown, so a completion event set off by the guidance
    // or by OnExecuted is not missed.
    CompletionEvent.Initialize([this] { Complete(); });
    CompletionEvent.StartListening();
    if (useHighlighter) Highlight();
    if (pointAt) Point();
    if (!guide.empty()) ShowGuide();
    // Just one of these two was started, depending on whether the step was activated or resumed;
    // stopping the other has no effect.
    ExecutionEvent.StopListening();
    ExecutionOnResumingEvent.StopListening();
    OnExecuted.Invoke();
}

void TutorialStep::Complete() {
    // The guidance is removed before OnCompleted is raised, because listeners such as the cycle go
    // on to the next step, whose own guidance must not be cleared. A scene without a highlighter
    // or guide box skips its part.
    if (dehighlight && Highlighter::Instance) Highlighter::Instance->Dehighlight();
    if (hidePointer && Highlighter::Instance) Highlighter::Instance->HideHand();
    if (hideGuideBox && GuideBox::Instance) GuideBox::Instance->HideGuide();
    // Stopped before the hook is raised, so that another firing can't complete the step twice.
    CompletionEvent.StopListening();
    OnCompleted.Invoke();
}

void TutorialStep::Resume() {
    // Raised on both paths, before the step can execute.
    OnResumed.Invoke();
    if (autmaticallyExecuteOnResuming) {
        Execute();
        return;
    }
    ExecutionOnResumingEvent.Initialize([this] { Execute(); });
    ExecutionOnResumingEvent.StartListening();
}

// The cycle also calls this and Point() on earlier steps when it resumes, so both must work from
// the settings alone, without the step being active.
void TutorialStep::Highlight() {
    if (Highlighter::Instance) Highlighter::Instance->HighlightUIObjects(gosToHighlight);
}

void TutorialStep::Point() {
    if (Highlighter::Instance && pointAt) Highlighter::Instance->ShowHand(pointAt.Get());
}

void TutorialStep::ShowGuide() {
    if (GuideBox::Instance) GuideBox::Instance->ShowGuide(guide, guidePositionIndex);
}

// Covers all three events, as the cycle may be destroyed at whatever stage the step has reached.
void TutorialStep::StopListening() {
    ExecutionEvent.StopListening();
    ExecutionOnResumingEvent.StopListening();
    CompletionEvent.StopListening();
}
