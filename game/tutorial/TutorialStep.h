#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/ListenToEvent.h"

#include <string>
#include <vector>

// One step of a tutorial cycle: it waits for its execution event, shows its guidance (lifted UI
// objects, the pointing hand, the guide box) and completes on its completion event.
class TutorialStep {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // Text of the guide box; empty: no guide.
    std::string guide;
    // Store this step's index when it executes, so that a restart resumes here.
    bool saveAtExecution = false;
    // Execute as soon as it is activated.
    bool AutomaticallyExecute = true;
    // Executes the step when it is not automatic.
    ListenToEvent ExecutionEvent;
    // Execute at once when resumed after a restart.
    bool autmaticallyExecuteOnResuming = false;
    // Executes a resumed step otherwise.
    ListenToEvent ExecutionOnResumingEvent;
    // Lift gosToHighlight when it executes.
    bool useHighlighter = false;
    std::vector<engine::Ref<engine::GameObject>> gosToHighlight;
    // When set, the pointing hand points at it when it executes.
    engine::Ref<engine::RectTransform> pointAt;
    // Which of the guide box's positions to use.
    int guidePositionIndex = 0;
    // On completion: lower the lifted objects, hide the hand, hide the guide box.
    bool dehighlight = false;
    bool hidePointer = false;
    bool hideGuideBox = false;
    ListenToEvent CompletionEvent;

    // --- hooks ---
    engine::Event<> OnActivate;
    engine::Event<> OnExecuted;
    engine::Event<> OnCompleted;
    engine::Event<> OnResumed;

    void Activate();
    void Execute();
    void Complete();
    void Resume();
    void Highlight();
    void Point();
    void ShowGuide();
    // Stops listening to every event of the step (when its cycle goes).
    void StopListening();

    bool ShouldSaveAtExecution() const { return saveAtExecution; }
    bool UsesHighlighter() const { return useHighlighter; }
    bool UsesPointer() const { return static_cast<bool>(pointAt); }
    bool UsesGuide() const { return !guide.empty(); }
    bool HidesHighlighter() const { return dehighlight; }
    bool HidesPointer() const { return hidePointer; }
    bool HidesGuide() const { return hideGuideBox; }
    const std::string& GetGuide() const { return guide; }
};
