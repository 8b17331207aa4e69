#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "values/displays/ScriptableFloatUIBase.h"
#include "values/links/LevelToExpLink.h"

// Experience over what the next level needs, as a bar and as "xp/needed".
class ScriptableFloatUIXPSlider : public ScriptableFloatUIBase {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<LevelToExpLink> xpLink;
    engine::Ref<engine::Slider> amountSlider;
    engine::Ref<engine::Text> amountTXT;

protected:
    engine::Routine AnimatingToValue(float value, float duration) override;
    void ChangeDisplayedValue(float newValue) override;
    void RedrawBar();
    float Required() const;
};
