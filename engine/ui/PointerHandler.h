#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// What a UI control does with the pointer; the UI system calls it. A component that derives from
// it (beside Component) gets the pointer when the topmost graphic hit belongs to its object or to
// an object below it: presses go to the nearest control that takes presses, drags to the nearest
// one that takes drags (a button inside a scroll view: presses to the button, drags to the view).
//
// Order for one press: PointerDown; once the pointer has moved the drag threshold, PointerBeginDrag
// and PointerDrag on every move (a drag taken by another control cancels the press: PointerUp
// without a click); at release PointerUp, PointerClick when released over the same control, then
// PointerEndDrag. Every call defaults to doing nothing.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Whether it takes presses (down, up, click) and drags.
    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag() const { return false; }

    virtual void PointerDown(const PointerEvent& /*event*/) {}
    virtual void PointerUp(const PointerEvent& /*event*/) {}
    virtual void PointerClick(const PointerEvent& /*event*/) {}
    virtual void PointerBeginDrag(const PointerEvent& /*event*/) {}
    virtual void PointerDrag(const PointerEvent& /*event*/) {}
    virtual void PointerEndDrag(const PointerEvent& /*event*/) {}
    // The last pressed control hears that a press landed somewhere else.
    virtual void PointerDeselect() {}
};

}  // namespace engine
