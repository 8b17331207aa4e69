/*
 * Feeds the reports of the first Joystick found at start into ApplyInput; the inherited
 * FixedUpdate then moves the ant.
 */
#include "game/characters/PlayerMotor.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "game/characters/Joystick.h"

const engine::TypeInfo& PlayerMotor::typeInfo =
    engine::Reflect<PlayerMotor>("PlayerMotor").Base<CharacterMotor>();

void PlayerMotor::Start() {
    CharacterMotor::Start();
    engine::Runtime* runtime = engine::Runtime::Current();
    joystick = runtime ? runtime->FindFirst<ZUtilities::Joystick>() : nullptr;
    if (ZUtilities::Joystick* stick = joystick.Get())
        stick->OnValueChange.AddListener(this, &PlayerMotor::OnJoystickMoved);
}

ZUtilities::Joystick* PlayerMotor::GetJoystick() const { return joystick.Get(); }

// Input is kept until replaced, so the joystick's zero report at release is what stops the ant.
void PlayerMotor::OnJoystickMoved(const engine::Vector3& value) { ApplyInput(value); }
