/*
 * Keeps the press state of a control, shows it as a tint and maintains the list of live controls.
 * Pointer events and SetInteractable change the state and then call RefreshTint, which works the
 * colour out afresh from the flag, the canvas groups and the press. OnEnable and OnDisable add the
 * control to the shared list and take it out.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

const TypeInfo& Selectable::typeInfo = Reflect<Selectable>("Selectable")
                                           .Base<Component>()
                                           .Field("interactable", &Selectable::interactable)
                                           .Field("targetGraphic", &Selectable::targetGraphic)
                                           .Field("normalColor", &Selectable::normalColor)
                                           .Field("pressedColor", &Selectable::pressedColor)
                                           .Field("disabledColor", &Selectable::disabledColor)
                                           .Operation("SetInteractable", &Selectable::SetInteractable);

namespace {

// A local static is built on first use, so the list is ready whichever static initialiser asks for
// it first.
std::vector<Selectable*>& LiveSelectableList() {
    static std::vector<Selectable*> live;
    return live;
}

const StaticReset liveSelectablesReset{[] { LiveSelectableList().clear(); }};

}  // namespace

void Selectable::SetInteractable(bool on) {
    interactable = on;
    // Drops the press, so switching the control back on does not show it as pressed.
    if (!on) *pressed_ = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    return CanvasGroup::AllowsInteraction(*GetGameObject());
}

Graphic* Selectable::TintedGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetGameObject() ? GetGameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::RefreshTint() {
    Graphic* g = TintedGraphic();
    if (g == nullptr) return;
    if (!IsActiveAndEnabled()) {
        g->SetTint(Color::white);
        return;
    }
    // Disabled wins over pressed: a control locked by a canvas group during a press shows the
    // disabled colour.
    g->SetTint(!IsInteractable() ? disabledColor : *pressed_ ? pressedColor : normalColor);
}

void Selectable::PointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    *pressed_ = true;
    RefreshTint();
}

// Does not ask IsInteractable, so a press also ends on a control that was locked meanwhile.
void Selectable::PointerUp(const PointerEvent&) {
    *pressed_ = false;
    RefreshTint();
}

void Selectable::OnEnable() {
    LiveSelectableList().push_back(this);
    RefreshTint();
}

void Selectable::OnDisable() {
    std::erase(LiveSelectableList(), this);
    *pressed_ = false;
    RefreshTint();
}

// Hands out the list itself: enabling or disabling a control during a walk over it invalidates the
// iterators.
const std::vector<Selectable*>& Selectable::LiveSelectables() { return LiveSelectableList(); }

}  // namespace engine
