#pragma once

#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: OnClick fires when the pointer is pressed and released over it, while it is
// interactable both at the press and at the release. A press that slides off and is released
// elsewhere, or that turns into a scroll view's drag, clicks nothing.
class Button : public Selectable {
public:
    static const TypeInfo& typeInfo;

    // --- hooks ---
    Event<> OnClick;

    // Clicks from code (or content): fires OnClick if the button is interactable.
    void Press();

    void PointerDown(const PointerEvent& event) override;
    void PointerClick(const PointerEvent& event) override;

private:
    bool armed_ = false;  // the current press began while interactable
};

}  // namespace engine
