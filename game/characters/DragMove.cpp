/*
 * Turns a held press into per-frame movement reports. Update starts a drag and stores the pointer
 * position; from the next frame UpdateDrag reports the step since that position, scaled by
 * screenSize, until the button is up.
 */
#include "game/characters/DragMove.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/helpers/ZHelper.h"

namespace ZUtilities {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

const engine::TypeInfo& DragMove::typeInfo =
    engine::Reflect<DragMove>("DragMove")
        .Base<engine::Component>()
        .Field("sensitivity", &DragMove::sensitivity)
        .Field("isControlable", &DragMove::isControlable)
        .Operation("ChangeControlableState", &DragMove::ChangeControlableState);

void DragMove::ChangeControlableState(bool on) {
    isControlable = on;
    if (on) {
        ReadScreenSize();
        return;
    }
    // Otherwise switching back on with the button held would resume from an old position and
    // report a jump.
    active = false;
}

void DragMove::Update() {
    if (!isControlable) return;
    if (active) {
        UpdateDrag();
        return;
    }
    if (!Input::GetMouseButtonDown(0) || ZHelper::IsPointerOverUI()) return;
    // Switched on through the setting rather than ChangeControlableState: no size read yet.
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) ReadScreenSize();
    active = true;
    lastPointerPos = Input::MousePosition();
}

void DragMove::UpdateDrag() {
    const Vector2 p = Input::MousePosition();
    if (OnValueChange.ListenerCount() > 0) {
        // On a 1920-pixel-wide screen, 192 pixels right at sensitivity 2 give x = 192 / 1920 * 2 =
        // 0.2.
        const Vector2 moved = (p - lastPointerPos) / screenSize * sensitivity;
        OnValueChange.Invoke(Vector3(moved, 0.0f));
    }
    // Updated even without listeners, so one added mid-drag gets a single frame's movement.
    lastPointerPos = p;
    // A release missed while switched off ends the drag as well.
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) active = false;
}

void DragMove::ReadScreenSize() {
    screenSize =
        Vector2(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
}

}  // namespace ZUtilities
