#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// Reports how far the primary pointer moved each frame of a drag, as a fraction of the screen's
// width and height times `sensitivity`: (dx / width, dy / height, 0), y up. A drag starts with a
// press that is not over a UI element and includes the movement of its release frame.
class DragMove : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The movement report's listener shape.
    using ValueChange = engine::CallbackList<engine::Vector3>::Function;

    // --- settings ---

    // Multiplier of the reported movement.
    float sensitivity = 1.0f;
    // Reacts at all (usually switched on through ChangeControlableState).
    bool isControlable = false;

    // The movement report, every frame of a drag after the press.
    engine::CallbackList<engine::Vector3> OnValueChange;

    // On: reacts from now on, with the screen size read now. Off: stops reacting and drops a drag
    // in progress.
    void ChangeControlableState(bool on);

    // A drag is in progress.
    bool IsDragging() const { return active; }

    void Update() override;

private:
    void UpdateDrag();
    void ReadScreenSize();

    // --- state ---
    bool active = false;
    engine::Vector2 lastPointerPos{0.0f};
    engine::Vector2 screenSize{0.0f};  // pixels
};

}  // namespace ZUtilities
