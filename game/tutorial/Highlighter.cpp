/*
 * Manages a dimmed background, UI objects raised above it and a pointing hand, which works
 * independently of the other two. HighlightUIObjects defers its work to a routine; LiftNow then
 * adds a canvas and a raycaster to each object and records them in lifts. Dehighlight uses those
 * records to undo the lifting. The hand either follows handTarget, refreshed in LateUpdate, or
 * stays at a fixed position.
 */
#include "game/tutorial/Highlighter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "kit/utilities/routines/Yielders.h"
#include "ui/visibility/UIElement.h"

const engine::TypeInfo& Highlighter::typeInfo =
    engine::Reflect<Highlighter>("Highlighter")
        .Base<engine::Component>()
        .Field("highlightLayerOrder", &Highlighter::highlightLayerOrder)
        .Field("bgUIE", &Highlighter::bgUIE)
        .Field("bgCanvas", &Highlighter::bgCanvas)
        .Field("pointingHandUIE", &Highlighter::pointingHandUIE)
        .Field("pointingCanvas", &Highlighter::pointingCanvas)
        .Operation("Dehighlight", &Highlighter::Dehighlight)
        .Operation("HideHand", &Highlighter::HideHand);

namespace {

// Takes the function by value, so the routine owns it across the wait after the caller has
// returned.
engine::Routine LiftAtEndOfFrame(std::function<void()> lift) {
    co_await ZUtilities::Yielders::EndOfFrame();
    lift();
}

}  // namespace

namespace {
const engine::StaticReset highlighterReset{[] { Highlighter::Instance = nullptr; }};
}  // namespace

void Highlighter::Awake() {
    if (!Instance) Instance = this;
}

void Highlighter::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void Highlighter::Start() {
    if (bgCanvas) bgCanvas->sortingOrder = highlightLayerOrder;
    // With highlightLayerOrder at 10, the background draws at 10, lifted objects at 11 and the
    // hand at 12.
    if (pointingCanvas) pointingCanvas->sortingOrder = highlightLayerOrder + 2;
    bgHidingDuration = bgUIE ? bgUIE->GetAllHidingTime() : 0.0f;
}

void Highlighter::HighlightUIObjects(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    // The objects are lifted once the frame that asked has been laid out and drawn.
    liftingEnum = StartRoutine(LiftAtEndOfFrame([this, objects] { LiftNow(objects); }));
}

void Highlighter::LiftNow(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const engine::Ref<engine::GameObject>& object : objects) {
        if (!object) continue;
        auto* canvas = object->AddComponent<engine::Canvas>();
        // Lets the added canvas sort by its own order instead of its parent's, which is what
        // raises the object above the background.
        canvas->overrideSorting = true;
        canvas->sortingOrder = highlightLayerOrder + 1;
        auto* raycaster = object->AddComponent<engine::UiRaycaster>();
        lifts.push_back(Lift{object, canvas, raycaster});
        highlightedUIObjects.push_back(object);
    }
    // Runs even when the list is empty or holds only empty references, so the screen is dimmed
    // with nothing lifted.
    if (bgUIE) bgUIE->ChangeVisibility(true);
}

void Highlighter::Dehighlight() {
    // A lift still waiting for the end of the frame is cancelled first; otherwise it would raise
    // its objects and bring the background back after this call.
    StopRoutine(liftingEnum);
    liftingEnum.Reset();
    if (bgUIE) bgUIE->ChangeVisibility(false);
    engine::Runtime* runtime = GetGameObject()->GetRuntime();
    for (Lift& lift : lifts) {
        // Switched off now, gone at the frame's end.
        if (lift.raycaster) {
            // The references are tested because a lifted object, and its added components with it,
            // may have been destroyed meanwhile.
            lift.raycaster->SetEnabled(false);
            runtime->Destroy(lift.raycaster.Get());
        }
        if (lift.canvas) {
            lift.canvas->SetEnabled(false);
            runtime->Destroy(lift.canvas.Get());
        }
    }
    lifts.clear();
    highlightedUIObjects.clear();
}

engine::Canvas* Highlighter::LiftCanvasOf(const engine::GameObject& object) const {
    for (const Lift& lift : lifts) {
        if (lift.object.Get() == &object && lift.canvas && lift.canvas->Enabled()) return lift.canvas.Get();
    }
    return nullptr;
}

void Highlighter::ShowHand(engine::RectTransform* targetObject) {
    // Remembered so that LateUpdate can keep the hand on it. A null target ends the following but
    // leaves the hand's visibility as it was.
    handTarget = targetObject;
    if (targetObject == nullptr) return;
    PlaceHand(targetObject->Position());
    if (pointingHandUIE) pointingHandUIE->ChangeVisibility(true);
}

void Highlighter::ShowHand(const engine::Vector3& pos) {
    // Drops any earlier target, or LateUpdate would pull the hand back to it from the fixed
    // position.
    handTarget.Reset();
    PlaceHand(pos);
    if (pointingHandUIE) pointingHandUIE->ChangeVisibility(true);
}

void Highlighter::HideHand() {
    handTarget.Reset();
    if (pointingHandUIE) pointingHandUIE->ChangeVisibility(false);
}

void Highlighter::LateUpdate() {
    // Done in LateUpdate so that the hand picks up movement the target made during this frame's
    // Update.
    if (handTarget && pointingHandUIE && pointingHandUIE->Visible) PlaceHand(handTarget->Position());
}

void Highlighter::PlaceHand(const engine::Vector3& pos) {
    if (!pointingHandUIE) return;
    if (auto* rect = pointingHandUIE->GetGameObject()->GetComponent<engine::RectTransform>()) {
        rect->SetPosition(pos);
    } else {
        pointingHandUIE->GetTransform()->SetPosition(pos);
    }
}
