#pragma once

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <vector>

namespace engine {

// Base of the controls that take presses (buttons, sliders, input fields): an interactable flag
// and a colour tint of the target graphic for the normal, pressed and disabled states.
class Selectable : public Component, public PointerHandler {
public:
    static const TypeInfo& typeInfo;

    // --- settings ---

    // The graphic tinted by the state; none tints the first graphic on the control's own object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // The own flag (content field "interactable").
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on);
    // The own flag, enabled and active, and no CanvasGroup above locking it.
    bool IsInteractable() const;
    // A press that began on it while interactable is going on.
    bool IsPressed() const { return *pressed_; }

    // Sets the target graphic's tint from the state; the UI system calls it every frame so that
    // canvas groups locking and unlocking show.
    void RefreshTint();
    Graphic* TintedGraphic() const;

    bool TakesPress() const override { return true; }
    void PointerDown(const PointerEvent& event) override;
    void PointerUp(const PointerEvent& event) override;

    void OnEnable() override;
    void OnDisable() override;

    // Controls that are enabled and active, in the order they became so.
    static const std::vector<Selectable*>& LiveSelectables();

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

private:
    bool interactable = true;
    NotCopied<bool> pressed_;  // a press that began on it is going on
};

}  // namespace engine
