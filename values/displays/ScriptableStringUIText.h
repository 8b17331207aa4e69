/*
 * Adds a label and its drawing to the string display; the subscription itself stays in the base.
 */
#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Text.h"
#include "values/displays/ScriptableStringUIBase.h"

// A ScriptableString in a text label.
class ScriptableStringUIText : public ScriptableStringUIBase {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Ref<engine::Text> valueTXT;

    void OnValueChange() override;
};
