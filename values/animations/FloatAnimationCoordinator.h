#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "values/FloatAnimationData.h"
#include "values/ScriptableFloat.h"
#include "values/animations/FloatAnimator.h"

#include <memory>
#include <vector>

// Listens to the animation requests of a set of values and hands each to the first animator that
// handles exactly its class of data.
class FloatAnimationCoordinator : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    std::vector<engine::Ref<ScriptableFloat>> floatsToListenTo;
    std::vector<engine::Ref<FloatAnimator>> animators;

    void OnEnable() override;
    void OnDisable() override;

    // Listens to `values` from now on instead (the HUD sets them once it knows the level's).
    void SetFloatsToListenTo(std::vector<engine::Ref<ScriptableFloat>> values);

    void OnFloatAnimationRequest(const std::shared_ptr<FloatAnimationData>& data);

private:
    std::vector<engine::Ref<ScriptableFloat>> listened_;
};
