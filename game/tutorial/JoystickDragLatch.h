#pragma once

#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerToken.h"
#include "engine/reflect/TypeInfo.h"
#include "game/tutorial/Latch.h"

namespace ZUtilities {
class Joystick;
}

// A latch set the first time the player steers with the scene's joystick.
class JoystickDragLatch : public Latch {
public:
    static const engine::TypeInfo& typeInfo;

    void OnDestroy() override;

protected:
    void Armed() override;

private:
    struct Watch {
        engine::Ref<ZUtilities::Joystick> joystick;
        engine::ListenerToken token;
    };
    engine::NotCopied<Watch> watch_;
};
