#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/motions/ScaleMotion.h"

namespace ZUtilities {

// Shows and hides its object with two scale motions: a pop in, a shrink away.
class ScaleMotionControl : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    bool startVisible = true;
    ScaleMotion showMotion;
    ScaleMotion hideMotion;

    void Awake() override;

    void Show(bool immediate);
    void Hide(bool immediate);
    void SwitchVisibility(bool immediate);
    bool IsVisible() const { return isVisible; }

private:
    bool isVisible = false;
};

}  // namespace ZUtilities
