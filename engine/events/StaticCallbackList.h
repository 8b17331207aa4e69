#pragma once

#include "engine/core/StaticState.h"
#include "engine/events/CallbackList.h"

namespace engine {

// A class-wide callback list (`static inline StaticCallbackList<Ref<GameObject>> OnBossBeaten;`).
// It empties itself when the runtime shuts down, so listeners of one run never reach the next.
// Only for lists with static storage duration: the reset it registers lasts for the whole program.
template <class... Args>
class StaticCallbackList : public CallbackList<Args...> {
public:
    StaticCallbackList() {
        StaticState::OnReset([this] { this->RemoveAllListeners(); });
    }
    StaticCallbackList(const StaticCallbackList&) = delete;
    StaticCallbackList& operator=(const StaticCallbackList&) = delete;
};

}  // namespace engine
