#pragma once

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "game/characters/CharacterMotor.h"

namespace ZUtilities {
class Joystick;
}

// The leader's motor: every report of the scene's joystick becomes its input unchanged.
class PlayerMotor : public CharacterMotor {
public:
    static const engine::TypeInfo& typeInfo;

    // The first joystick in the scene, found when the motor first runs; none leaves the leader
    // to input given in code.
    ZUtilities::Joystick* GetJoystick() const;

    void Start() override;

private:
    void OnJoystickMoved(const engine::Vector3& value);

    engine::Ref<ZUtilities::Joystick> joystick;
};
