#pragma once

#include "engine/events/Event.h"
#include "values/FloatChange.h"

#include <optional>
#include <vector>

// What an area tells its requirement display: the values it needs and how much of each, the
// amounts received so far (one per requirement; absent for an area that only checks), and
// whether the rows must be built anew.
struct InteractableAreaInfo {
    std::vector<FloatChange> items;
    std::optional<std::vector<float>> amounts;
    bool reInit = false;
};

// The hook an area raises for its requirement display. Content bindings get no argument; code
// listeners take `const InteractableAreaInfo&`, good for the raise only.
using InteractableAreaInfoEvent = engine::Event<InteractableAreaInfo>;
