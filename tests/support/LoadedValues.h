#pragma once

#include "values/ScriptableFloat.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Values made in code for a test, loaded as content would load them, and kept for its length.
class LoadedValues {
public:
    // A loaded value with `id`, starting at `amount` unless a stored amount says otherwise.
    ScriptableFloat* Make(const std::string& id, float amount) {
        auto value = std::make_unique<ScriptableFloat>();
        value->id = id;
        value->startValue = amount;
        value->OnEnable();
        values_.push_back(std::move(value));
        return values_.back().get();
    }

private:
    std::vector<std::unique_ptr<ScriptableFloat>> values_;
};

}  // namespace testsupport
