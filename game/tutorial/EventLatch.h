#pragma once

#include "engine/core/NotCopied.h"
#include "engine/reflect/TypeInfo.h"
#include "game/tutorial/Latch.h"
#include "game/tutorial/ListenToEvent.h"

#include <vector>

// A latch set by game events chosen in the level: when any of them fires (or, with requireAll,
// once each of them has fired at least once).
class EventLatch : public Latch {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    std::vector<ListenToEvent> events;
    bool requireAll = false;

    void OnDestroy() override;

protected:
    void Armed() override;

private:
    void Fired(std::size_t index);

    engine::NotCopied<std::vector<bool>> fired;  // which events fired since it was armed
};
