/*
 * Subscribes to the scene's joystick once Latch::Arm calls Armed, and sets the latch when the
 * stick's value is longer than 0.1.
 */
#include "game/tutorial/JoystickDragLatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "game/characters/Joystick.h"

#include <glm/geometric.hpp>

const engine::TypeInfo& JoystickDragLatch::typeInfo =
    engine::Reflect<JoystickDragLatch>("JoystickDragLatch").Base<Latch>();

void JoystickDragLatch::Armed() {
    watch_->joystick = GetGameObject()->GetRuntime()->FindFirst<ZUtilities::Joystick>();
    if (!watch_->joystick) {
        engine::Log::Error("JoystickDragLatch on '" + GetGameObject()->Name() +
                           "': the scene has no joystick.");
        return;
    }
    watch_->token = watch_->joystick->OnValueChange.AddListener([this](const engine::Vector3& value) {
        // A value of length 0.05 is ignored, while (0.3, 0.4, 0) has length 0.5 and sets the
        // latch. Later calls are harmless, as Set() ignores a latch already set.
        if (glm::length(value) > 0.1f) Set();
    });
}

void JoystickDragLatch::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (watch_->joystick) watch_->joystick->OnValueChange.RemoveListener(watch_->token);
}
