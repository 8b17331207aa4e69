#include "game/characters/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/utilities/helpers/ZHelper.h"

#include <glm/geometric.hpp>

namespace ZUtilities {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

const engine::TypeInfo& Joystick::typeInfo =
    engine::Reflect<Joystick>("Joystick")
        .Base<engine::Component>()
        .Field("ignoreClicksOverObjects", &Joystick::ignoreClicksOverObjects)
        .Field("activateOnStart", &Joystick::activateOnStart)
        .Field("joystickSizeToScreenWidth", &Joystick::joystickSizeToScreenWidth)
        .Field("stickSizeToJoystick", &Joystick::stickSizeToJoystick)
        .Field("stickOutDistance", &Joystick::stickOutDistance)
        .Field("myCanvas", &Joystick::myCanvas)
        .Field("joystickRT", &Joystick::joystickRT)
        .Field("stickRT", &Joystick::stickRT)
        .Operation("Activate", &Joystick::Activate)
        .Operation("Deactivate", &Joystick::Deactivate);

void Joystick::Activate() {
    if (!IsActive) IsActive = true;
}

void Joystick::Deactivate() {
    if (!IsActive) return;
    if (beingController) {
        HideJoystick();
        Report(Vector3(0.0f));
    }
    IsActive = false;
}

void Joystick::ShowJoystick(Vector3 pos) {
    beingController = true;
    joystickStartPos = pos;
    if (!joystickRT || !stickRT) return;
    PlaceAt(*joystickRT, pos);
    PlaceAt(*stickRT, pos);
    joystickRT->GetGameObject()->SetActive(true);
}

void Joystick::HideJoystick() {
    beingController = false;
    if (joystickRT) joystickRT->GetGameObject()->SetActive(false);
}

void Joystick::Start() {
    if (activateOnStart) IsActive = true;
    if (joystickRT) joystickRT->GetGameObject()->SetActive(false);
    if (!HasParts()) {
        engine::Log::Error(
            "Joystick: myCanvas, joystickRT and stickRT must all be set; the joystick stays off.");
        return;
    }

    joystickRT->SetAnchors(Vector2(0.5f), Vector2(0.5f));
    stickRT->SetAnchors(Vector2(0.5f), Vector2(0.5f));

    scaleFactor = myCanvas->ScaleFactor();
    const float baseDiameter = joystickSizeToScreenWidth * static_cast<float>(engine::Screen::Width());
    joystickSize = baseDiameter / scaleFactor;
    joystickRT->SetSizeDelta(Vector2(joystickSize));
    const float stickDiameter = stickSizeToJoystick * baseDiameter;
    stickSize = stickDiameter / scaleFactor;
    stickRT->SetSizeDelta(Vector2(stickSize));

    stickMaxDistance = stickDiameter * stickOutDistance + (baseDiameter - stickDiameter) * 0.5f;
    if (!(stickMaxDistance > 0.0f)) {
        // A stick that cannot move would divide the report by zero; it reports no direction.
        engine::Log::Error(
            "Joystick: the stick has no room to move (stickMaxDistance is not positive); "
            "it reports no direction.");
    }
    ready = true;
}

void Joystick::Update() {
    if (!ready || !IsActive) return;
    if (beingController) {
        UpdatePress();
        // A release and a new press within one frame (a quick re-tap) end the old press here and
        // start the next one below, so the drag that follows is not lost.
        if (beingController) return;
    }
    if (!Input::GetMouseButtonDown(0)) return;
    if (ignoreClicksOverObjects && ZHelper::IsPointerOverUI()) return;
    ShowJoystick(Vector3(Input::MousePosition(), 0.0f));
}

void Joystick::UpdatePress() {
    // A release missed while inactive (or a tap within one frame) ends the press too, so the
    // joystick never keeps steering with no finger down.
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
        HideJoystick();
        Report(Vector3(0.0f));
        return;
    }

    if (!(stickMaxDistance > 0.0f)) {
        Report(Vector3(0.0f));
        return;
    }
    Vector2 offset = Input::MousePosition() - Vector2(joystickStartPos);
    const float length = glm::length(offset);
    if (length > stickMaxDistance) offset *= stickMaxDistance / length;
    if (stickRT) PlaceAt(*stickRT, joystickStartPos + Vector3(offset, 0.0f));
    Report(Vector3(offset / stickMaxDistance, 0.0f));
}

void Joystick::OnDisable() {
    // A listener must not keep the last direction once the joystick stops running.
    if (!beingController) return;
    HideJoystick();
    Report(Vector3(0.0f));
}

bool Joystick::HasParts() const { return myCanvas && joystickRT && stickRT; }

void Joystick::Report(const Vector3& value) { OnValueChange.Invoke(value); }

void Joystick::PlaceAt(engine::RectTransform& rect, const Vector3& screenPos) {
    rect.SetPosition(Vector3(screenPos.x, screenPos.y, rect.Position().z));
}

}  // namespace ZUtilities
