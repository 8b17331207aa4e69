/*
 * Subscribes to a string's change event while enabled and passes each change to the virtual
 * OnValueChange, which derived displays override to draw.
 */
#include "values/displays/ScriptableStringUIBase.h"

#include "engine/reflect/Reflect.h"

const engine::TypeInfo& ScriptableStringUIBase::typeInfo =
    engine::Reflect<ScriptableStringUIBase>("ScriptableStringUIBase")
        .Base<engine::Component>()
        .Field("scriptableString", &ScriptableStringUIBase::scriptableString);

void ScriptableStringUIBase::OnEnable() {
    // A repeated OnEnable adds no second listener, because listened_ stays set until OnDisable.
    if (listened_ || !scriptableString) return;
    scriptableString->OnChange.AddListener(this, &ScriptableStringUIBase::OnValueChange);
    listened_ = scriptableString;
}

void ScriptableStringUIBase::OnDisable() {
    if (listened_) listened_->OnChange.RemoveListener(this, &ScriptableStringUIBase::OnValueChange);
    listened_ = nullptr;
}
