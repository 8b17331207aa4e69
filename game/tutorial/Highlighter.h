#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"

#include <vector>

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class UiRaycaster;
}  // namespace engine
class UIElement;

// Tutorial guidance on screen: dims the whole screen with a background and lifts chosen UI
// objects above it, so that only they stand out and still take touches, and shows a pointing
// hand over a target. One global instance, used by the tutorial steps.
class Highlighter : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The first one created; a later one is not used.
    static inline engine::Ref<Highlighter> Instance;

    // --- settings ---

    // Drawing order of the dimming background; lifted objects draw at +1, the hand at +2.
    int highlightLayerOrder = 0;
    engine::Ref<UIElement> bgUIE;
    engine::Ref<engine::Canvas> bgCanvas;
    engine::Ref<UIElement> pointingHandUIE;
    engine::Ref<engine::Canvas> pointingCanvas;

    // --- state ---

    // Objects currently lifted.
    std::vector<engine::Ref<engine::GameObject>> highlightedUIObjects;
    // Seconds the background takes to hide, read when it first runs.
    float bgHidingDuration = 0.0f;

    // Lifts the objects at the end of this frame and shows the background.
    void HighlightUIObjects(const std::vector<engine::Ref<engine::GameObject>>& objects);
    // Hides the background and lowers every lifted object at once.
    void Dehighlight();
    // Shows the hand over `targetObject`; it stays over it while the target moves on screen.
    void ShowHand(engine::RectTransform* targetObject);
    // Shows the hand at a world position (screen pixels for the UI).
    void ShowHand(const engine::Vector3& pos);
    void HideHand();

    // The canvas and ray-cast receiver that lift `object`, or none when it is not lifted.
    engine::Canvas* LiftCanvasOf(const engine::GameObject& object) const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Lift {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<engine::UiRaycaster> raycaster;
    };

    void LiftNow(const std::vector<engine::Ref<engine::GameObject>>& objects);
    void PlaceHand(const engine::Vector3& pos);

    std::vector<Lift> lifts;
    engine::Ref<engine::RectTransform> handTarget;
    engine::RoutineHandle liftingEnum;
};
