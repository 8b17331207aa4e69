#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "values/ScriptableString.h"

// A display of a ScriptableString, redrawn on every change while enabled.
class ScriptableStringUIBase : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<ScriptableString> scriptableString;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override { OnValueChange(); }

    virtual void OnValueChange() {}

private:
    engine::Ref<ScriptableString> listened_;
};
