#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/InputField.h"
#include "values/displays/ScriptableStringUIBase.h"

#include <string>

// A ScriptableString the player edits: the field shows it, and the text at the end of editing is
// stored.
class ScriptableStringUIInputField : public ScriptableStringUIBase {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Ref<engine::InputField> valueIF;

    void OnEnable() override;
    void OnDisable() override;
    void OnValueChange() override;
    void UpdateName(const std::string& newName);

private:
    engine::Ref<engine::InputField> fieldListened_;
};
