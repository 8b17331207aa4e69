#pragma once

#include "engine/core/Ref.h"
#include "engine/events/ListenerToken.h"
#include "values/ScriptableFloat.h"

#include <functional>
#include <vector>

namespace engine {
class Object;
}

// Watches some values for a component and tells it, on every change of one of them, which of
// them moved and by how much since it last looked. The values' OnChange carries no amount: each
// change looks at every watched value, and only those that moved are reported.
class FloatChangeWatch {
public:
    // One watched value that moved: by `change` (never 0); `hidden` as OnChange told it.
    using Handler = std::function<void(ScriptableFloat& value, float change, bool hidden)>;

    // The watch belongs to the live component, not to its data: a copy (a template's instance)
    // starts watching nothing, and assigning leaves what this one watches as it was.
    FloatChangeWatch() = default;
    FloatChangeWatch(const FloatChangeWatch&) {}
    FloatChangeWatch& operator=(const FloatChangeWatch&) { return *this; }
    ~FloatChangeWatch() { Stop(); }

    // Watches `values` (the unset ones skipped) from where they stand now, for as long as `owner`
    // lives or until Stop.
    void Start(const std::vector<engine::Ref<ScriptableFloat>>& values, const engine::Object* owner,
               Handler handler);
    void Stop();

private:
    struct Watched {
        engine::Ref<ScriptableFloat> value;
        float known = 0.0f;
        engine::ListenerToken token;
    };
    void OnValueChanged(bool hidden);

    std::vector<Watched> watched_;
    Handler handler_;
};
