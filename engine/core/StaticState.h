#pragma once

#include <functional>
#include <vector>

namespace engine {

// Class-wide state (singletons, class-wide callback lists, caches) registers how to clear itself
// here; the runtime calls ResetAll when it shuts down, so every test starts from a clean slate.
class StaticState {
public:
    // Registers a reset function once; call it from a static initialiser or on first use.
    static void OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

    static void ResetAll() {
        for (auto& reset : Resets()) reset();
    }

private:
    static std::vector<std::function<void()>>& Resets() {
        static std::vector<std::function<void()>> resets;
        return resets;
    }
};

// Registers a reset at static-initialisation time, named after what it clears (the browser build
// compiles a library's files in batches, as one): `const StaticReset highlighterReset{[] { ... }};`
struct StaticReset {
    explicit StaticReset(std::function<void()> reset) { StaticState::OnReset(std::move(reset)); }
};

}  // namespace engine
