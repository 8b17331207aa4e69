#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "values/ScriptableFloat.h"

// An amount of one value: a requirement, a cost or a delivery, set in the editor.
class FloatChange {
public:
    static const engine::TypeInfo& typeInfo;

    // The value the amount is of; none when not set.
    engine::Ref<ScriptableFloat> type;
    // In the value's units; the sign is ignored when checking affordability.
    float amount = 0.0f;

    FloatChange() = default;
    FloatChange(engine::Ref<ScriptableFloat> currencyType, float currencyAmount);

    engine::Ref<ScriptableFloat> GetFloat() const { return type; }
    void SetFloat(engine::Ref<ScriptableFloat> currencyType) { type = currencyType; }
    void SetScriptableFloat(engine::Ref<ScriptableFloat> sf) { type = sf; }
    float GetChangeAmount() const { return amount; }
    void SetAmount(float currencyAmount) { amount = currencyAmount; }

    // Whether the value holds at least |amount|. A change with no value (or a destroyed one)
    // is never affordable.
    bool IsAffordable() const;
};
