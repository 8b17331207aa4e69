/*
 * Writes the string's current value into the label each time OnValueChange runs, and does nothing
 * while either of them is unset.
 */
#include "values/displays/ScriptableStringUIText.h"

#include "engine/reflect/Reflect.h"

const engine::TypeInfo& ScriptableStringUIText::typeInfo =
    engine::Reflect<ScriptableStringUIText>("ScriptableStringUIText")
        .Base<ScriptableStringUIBase>()
        .Field("valueTXT", &ScriptableStringUIText::valueTXT);

void ScriptableStringUIText::OnValueChange() {
    if (valueTXT && scriptableString) valueTXT->SetText(scriptableString->GetValue());
}
