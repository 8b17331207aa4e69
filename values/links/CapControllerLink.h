#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "values/ScriptableFloat.h"

// The cap of one value grows with another: start cap + controller × capIncreasePerUnit, set on
// every change of the controller.
class CapControllerLink : public engine::Asset {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<ScriptableFloat> controlledFloat;
    engine::Ref<ScriptableFloat> controllerFloat;
    int capIncreasePerUnit = 1;

    void OnEnable() override;
    void OnDisable() override;

    void OnControllerValueChange(bool hidden);
    float CurrentCap() const;

private:
    engine::Ref<ScriptableFloat> listened_;
};
