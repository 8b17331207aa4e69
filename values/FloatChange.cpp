/*
 * Pairs a value with an amount and checks whether the value covers it.
 */
#include "values/FloatChange.h"

#include "engine/reflect/Reflect.h"

#include <cmath>
#include <utility>

const engine::TypeInfo& FloatChange::typeInfo = engine::Reflect<FloatChange>("FloatChange")
                                                    .Field("type", &FloatChange::type)
                                                    .Field("amount", &FloatChange::amount);

FloatChange::FloatChange(engine::Ref<ScriptableFloat> currencyType, float currencyAmount)
    : type(std::move(currencyType)), amount(currencyAmount) {}

bool FloatChange::IsAffordable() const {
    ScriptableFloat* value = type.Get();
    if (value == nullptr) return false;
    // Costs may be stored as negative amounts: -50 needs a value of at least 50, and exactly 50 is
    // enough.
    return value->GetValue() >= std::fabs(amount);
}
