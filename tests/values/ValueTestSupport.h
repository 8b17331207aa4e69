#pragma once

#include "values/ScriptableFloat.h"

#include <string>
#include <vector>

namespace valuetests {

// A value as content would configure it.
inline void Configure(ScriptableFloat& value, const std::string& id, float startValue, bool isCapped = false,
                      float startCapValue = 0.0f) {
    value.id = id;
    value.startValue = startValue;
    value.isCapped = isCapped;
    value.startCapValue = startCapValue;
}

// Writes every hook of a value into one journal, in the order they fire.
class HookJournal {
public:
    std::vector<std::string> entries;

    explicit HookJournal(ScriptableFloat& value) {
        value.OnChange.AddListener([this](const bool& hidden) {
            entries.push_back(hidden ? "OnChange(hidden)" : "OnChange(visible)");
        });
        value.OnChangeGeneric.AddListener([this] { entries.push_back("OnChangeGeneric"); });
        value.OnChangeAdded.AddListener([this] { entries.push_back("OnChangeAdded"); });
        value.OnChangeDuducted.AddListener([this] { entries.push_back("OnChangeDuducted"); });
        value.OnCapChange.AddListener(
            [this](const float& cap) { entries.push_back("OnCapChange(" + std::to_string(cap) + ")"); });
    }
};

}  // namespace valuetests
