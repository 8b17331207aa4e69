/*
 * Keeps a text in memory in step with the settings store: reads come from the copy in memory, and
 * a write updates that copy, then the store, then the listeners.
 */
#include "values/ScriptableString.h"

#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"

const engine::TypeInfo& ScriptableString::typeInfo =
    engine::Reflect<ScriptableString>("ScriptableString")
        .Base<engine::Asset>()
        .Field("id", &ScriptableString::id)
        .Field("defaultValue", &ScriptableString::defaultValue)
        .Hook("OnChange", &ScriptableString::OnChange)
        .Operation("SetValue", &ScriptableString::SetValue);

void ScriptableString::OnEnable() { Load(); }

void ScriptableString::Load() {
    curValue = engine::Settings::GetString(id, defaultValue);
    initialLoadDone = true;
}

const std::string& ScriptableString::GetValue() {
    if (!initialLoadDone) Load();
    return curValue;
}

void ScriptableString::SetValue(const std::string& newValue) {
    curValue = newValue;
    engine::Settings::SetString(id, curValue);
    // Fires even when the new text equals the old one, as nothing compares them.
    OnChange.Invoke();
}
