#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// Sits next to an animator: clip events call Event1 … Event10 by name, and each raises the hook of
// the same number, so a moment inside an animation can reach game logic wired in the scene.
class AnimationClipEventRedirector : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Event<> OnEvent1;
    engine::Event<> OnEvent2;
    engine::Event<> OnEvent3;
    engine::Event<> OnEvent4;
    engine::Event<> OnEvent5;
    engine::Event<> OnEvent6;
    engine::Event<> OnEvent7;
    engine::Event<> OnEvent8;
    engine::Event<> OnEvent9;
    engine::Event<> OnEvent10;

    void Event1() { OnEvent1.Invoke(); }
    void Event2() { OnEvent2.Invoke(); }
    void Event3() { OnEvent3.Invoke(); }
    void Event4() { OnEvent4.Invoke(); }
    void Event5() { OnEvent5.Invoke(); }
    void Event6() { OnEvent6.Invoke(); }
    void Event7() { OnEvent7.Invoke(); }
    void Event8() { OnEvent8.Invoke(); }
    void Event9() { OnEvent9.Invoke(); }
    void Event10() { OnEvent10.Invoke(); }
};

}  // namespace ZUtilities
