#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// Raises OnStarted once, when its object first runs (before its first frame), so content can wire
// what an object does as it comes into play: a follower copied from its template mid-level pops in.
class StartRelay : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Event<> OnStarted;

    void Start() override { OnStarted.Invoke(); }
};

}  // namespace ZUtilities
