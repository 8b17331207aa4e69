/*
 * Turns pointer events into OnClick: PointerDown arms the button if it is interactable, and
 * PointerClick uses that up and calls Press, which checks again before firing.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& Button::typeInfo = Reflect<Button>("Button")
                                       .Base<Selectable>()
                                       .Hook("OnClick", &Button::OnClick)
                                       .Operation("Press", &Button::Press);

void Button::Press() {
    if (!IsInteractable()) return;
    OnClick.Invoke();
}

void Button::PointerDown(const PointerEvent& event) {
    Selectable::PointerDown(event);
    armed_ = IsInteractable();
}

void Button::PointerClick(const PointerEvent&) {
    const bool armed = armed_;
    // Disarmed before Press runs the listeners, so one press gives at most one click.
    armed_ = false;
    if (armed) Press();
}

}  // namespace engine
