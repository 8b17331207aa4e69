/*
 * Animates a cell between a normal and a highlight size by writing to its layout element.
 * Initialize has to come first, as it supplies the layout element and both sizes. Highlight and
 * Dim then go through ResizeTo, which replaces a running resize with a new one, and the Resize
 * routine moves the size frame by frame through the same accessors.
 */
#include "game/tutorial/ChainCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/ui/LayoutElement.h"
#include "game/tutorial/HighlighterCellChain.h"
#include "kit/utilities/easing/MotionEquations.h"

const engine::TypeInfo& ChainCell::typeInfo = engine::Reflect<ChainCell>("ChainCell")
                                                  .Base<engine::Component>()
                                                  .Hook("OnHighlight", &ChainCell::OnHighlight)
                                                  .Hook("OnDim", &ChainCell::OnDim)
                                                  .Operation("Highlight", &ChainCell::Highlight)
                                                  .Operation("Dim", &ChainCell::Dim);

namespace {

// Starts from the size the cell has now, not from its normal one, so a resize that interrupts
// another carries on without a jump. Unscaled time keeps it moving while the game's time is
// stopped.
engine::Routine Resize(ChainCell& cell, float targetWidth, float targetHeight) {
    const float start = engine::Time::UnscaledTime();
    const float fromWidth = cell.Width();
    const float fromHeight = cell.Height();
    while (engine::Time::UnscaledTime() < start + ChainCell::kResizeSeconds) {
        const float t = (engine::Time::UnscaledTime() - start) / ChainCell::kResizeSeconds;
        // An elastic ease overshoots before it settles: going from 100 to 160, a value of 1.1
        // gives 166 for that frame.
        const float e = ZUtilities::MotionEquations::EaseOutElastic(t, 0.5f);
        cell.SetWidth(fromWidth + (targetWidth - fromWidth) * e);
        cell.SetHeight(fromHeight + (targetHeight - fromHeight) * e);
        co_await engine::NextFrame{};
    }
    // The loop ends at whatever eased value its last frame had, so the exact target is written
    // here.
    cell.SetWidth(targetWidth);
    cell.SetHeight(targetHeight);
}

}  // namespace

void ChainCell::Initialize(HighlighterCellChain* owner, bool horizontal, int index, float width, float height,
                           float bigWidth, float bigHeight) {
    layoutElement = GetGameObject()->GetComponent<engine::LayoutElement>();
    if (!layoutElement) {
        engine::Log::Error("ChainCell on '" + GetGameObject()->Name() +
                           "' needs a LayoutElement; adding one.");
        layoutElement = GetGameObject()->AddComponent<engine::LayoutElement>();
    }
    chain = owner;
    isHorizontal = horizontal;
    myIndex = index;
    normalWidth = width;
    normalHeight = height;
    highlightWidth = bigWidth;
    highlightHeight = bigHeight;
    // The setters pick their layout field by isHorizontal and do nothing without a layout element,
    // so both are assigned above before these calls.
    SetWidth(normalWidth);
    SetHeight(normalHeight);
}

void ChainCell::Highlight() {
    ResizeTo(highlightWidth, highlightHeight);
    // Set before the hook runs, so a listener that asks IsHighlighted gets the new answer, though
    // the resize may still be under way.
    highlighted = true;
    OnHighlight.Invoke();
}

void ChainCell::Dim() {
    ResizeTo(normalWidth, normalHeight);
    highlighted = false;
    OnDim.Invoke();
}

void ChainCell::ResizeTo(float width, float height) {
    // Two routines writing the same sizes would fight each other, so the earlier one is stopped
    // first.
    StopRoutine(changingSizeEnum);
    changingSizeEnum.Reset();
    // An inactive cell takes its final size at once, with no routine started.
    if (!GetGameObject()->ActiveInHierarchy()) {
        SetWidth(width);
        SetHeight(height);
        return;
    }
    changingSizeEnum = StartRoutine(Resize(*this, width, height));
}

float ChainCell::Width() const {
    if (!layoutElement) return 0.0f;
    return isHorizontal ? layoutElement->preferredWidth : layoutElement->minWidth;
}

float ChainCell::Height() const {
    if (!layoutElement) return 0.0f;
    return isHorizontal ? layoutElement->minHeight : layoutElement->preferredHeight;
}

void ChainCell::SetWidth(float width) {
    if (!layoutElement) return;
    (isHorizontal ? layoutElement->preferredWidth : layoutElement->minWidth) = width;
}

void ChainCell::SetHeight(float height) {
    if (!layoutElement) return;
    (isHorizontal ? layoutElement->minHeight : layoutElement->preferredHeight) = height;
}
