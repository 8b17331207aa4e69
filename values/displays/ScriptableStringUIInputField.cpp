/*
 * Ties a string value and an input field together in both directions: a change of the value
 * rewrites the field, and the end of an edit stores the field's text. Both subscriptions last from
 * OnEnable to OnDisable.
 */
#include "values/displays/ScriptableStringUIInputField.h"

#include "engine/reflect/Reflect.h"

const engine::TypeInfo& ScriptableStringUIInputField::typeInfo =
    engine::Reflect<ScriptableStringUIInputField>("ScriptableStringUIInputField")
        .Base<ScriptableStringUIBase>()
        .Field("valueIF", &ScriptableStringUIInputField::valueIF)
        .Operation("UpdateName", &ScriptableStringUIInputField::UpdateName);

void ScriptableStringUIInputField::OnEnable() {
    // Runs before the early return, so the value is followed even when no field is set.
    ScriptableStringUIBase::OnEnable();
    if (fieldListened_ || !valueIF) return;
    valueIF->OnEndEdit.AddListener(this, &ScriptableStringUIInputField::UpdateName);
    fieldListened_ = valueIF;
}

void ScriptableStringUIInputField::OnDisable() {
    if (fieldListened_)
        fieldListened_->OnEndEdit.RemoveListener(this, &ScriptableStringUIInputField::UpdateName);
    fieldListened_ = nullptr;
    // Without this call the value would go on notifying a disabled display.
    ScriptableStringUIBase::OnDisable();
}

void ScriptableStringUIInputField::OnValueChange() {
    if (valueIF && scriptableString) valueIF->SetText(scriptableString->GetValue());
}

void ScriptableStringUIInputField::UpdateName(const std::string& newName) {
    if (scriptableString) scriptableString->SetValue(newName);
}
