#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/CallbackList.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace ZUtilities {

// A floating on-screen joystick on a screen-space canvas. Hidden until the player presses the
// screen, it then shows with its centre under the finger, follows the drag with its stick and
// reports every frame of the press a planar direction: (dx, dy, 0) / stickMaxDistance, where
// (dx, dy) is the finger's offset from the press in screen pixels (x right, y up), clamped to
// length 1. The release hides it and reports a zero direction.
class Joystick : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The direction report's listener shape.
    using ValueChange = engine::CallbackList<engine::Vector3>::Function;

    // --- settings ---

    // A press over a UI element does not start the joystick.
    bool ignoreClicksOverObjects = true;
    // Active from the first frame.
    bool activateOnStart = true;
    // Base diameter as a fraction of the screen width.
    float joystickSizeToScreenWidth = 0.25f;
    // Stick diameter as a fraction of the base diameter.
    float stickSizeToJoystick = 0.5f;
    // How far the stick's centre may go past the point where the rims touch, in stick diameters.
    float stickOutDistance = 0.0f;
    // The canvas holding the joystick.
    engine::Ref<engine::Canvas> myCanvas;
    // The base; its object is shown only during a press.
    engine::Ref<engine::RectTransform> joystickRT;
    // The stick, a child of the base drawn over it.
    engine::Ref<engine::RectTransform> stickRT;

    // Reacts to presses. Setting it false directly while pressed leaves the joystick shown and
    // silent; use Deactivate to take control away cleanly.
    bool IsActive = false;
    // A press is in progress and the joystick is shown.
    bool BeingController() const { return beingController; }

    // The direction report, every frame of a press and once (zero) at its end.
    engine::CallbackList<engine::Vector3> OnValueChange;

    void Activate();
    // Hides a shown joystick with a zero report, then stops reacting.
    void Deactivate();

    // Shows base and stick centred at `pos` (screen pixels) and starts a press there.
    void ShowJoystick(engine::Vector3 pos);
    // Ends the press and hides the base (no report).
    void HideJoystick();

    // Largest stick offset in screen pixels, as computed at start.
    float StickMaxDistance() const { return stickMaxDistance; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool HasParts() const;
    void UpdatePress();
    void Report(const engine::Vector3& value);
    // Moves a rectangle's centre to a screen point, keeping its depth.
    static void PlaceAt(engine::RectTransform& rect, const engine::Vector3& screenPos);

    // --- state ---
    bool ready = false;  // sized and placed at start; without its parts it stays inert
    bool beingController = false;
    float joystickSize = 0.0f;  // canvas units
    float stickSize = 0.0f;     // canvas units
    float scaleFactor = 1.0f;
    engine::Vector3 joystickStartPos{0.0f};  // screen pixels, z 0
    float stickMaxDistance = 0.0f;           // screen pixels
};

}  // namespace ZUtilities
