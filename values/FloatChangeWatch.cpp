/*
 * Turns plain change notifications from several values into signed differences, by remembering the
 * last known amount of each.
 */
#include "values/FloatChangeWatch.h"

#include <utility>

void FloatChangeWatch::Start(const std::vector<engine::Ref<ScriptableFloat>>& values,
                             const engine::Object* owner, Handler handler) {
    // Drops earlier listeners first, so a restart does not report twice.
    Stop();
    handler_ = std::move(handler);
    for (const engine::Ref<ScriptableFloat>& value : values) {
        if (!value) continue;
        const engine::ListenerToken token =
            value->OnChange.AddListener(owner, [this](const bool& hidden) { OnValueChanged(hidden); });
        watched_.push_back(Watched{value, value->GetValue(), token});
    }
}

void FloatChangeWatch::Stop() {
    for (const Watched& entry : watched_) {
        if (entry.value) entry.value->OnChange.RemoveListener(entry.token);
    }
    watched_.clear();
}

void FloatChangeWatch::OnValueChanged(bool hidden) {
    // The notification does not say which value changed, so each one is compared with its known
    // amount.
    for (Watched& entry : watched_) {
        ScriptableFloat* value = entry.value.Get();
        if (value == nullptr) continue;
        const float now = value->GetValue();
        const float change = now - entry.known;
        // Stored before the handler runs, so a change made inside it is measured from here: 10 to
        // 7 reports -3.
        entry.known = now;
        if (change != 0.0f && handler_) handler_(*value, change, hidden);
    }
}
