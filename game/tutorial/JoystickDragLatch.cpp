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
    joystick = GetGameObject()->GetRuntime()->FindFirst<ZUtilities::Joystick>();
    if (!joystick) {
        engine::Log::Error("JoystickDragLatch on '" + GetGameObject()->Name() +
                           "': the scene has no joystick.");
        return;
    }
    token = joystick->OnValueChange.AddListener([this](const engine::Vector3& value) {
        if (glm::length(value) > 0.1f) Set();
    });
}

void JoystickDragLatch::OnDestroy() {
    if (joystick) joystick->OnValueChange.RemoveListener(token);
}
