#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "values/displays/ScriptableFloatUIBase.h"

// A value over its cap, as a bar and as "value/cap".
class ScriptableFloatUISlider : public ScriptableFloatUIBase {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings (each may be absent) ---
    engine::Ref<engine::Slider> amountSlider;
    engine::Ref<engine::Text> amountTXT;

    void Awake() override;
    void OnDestroy() override;
    // The value's OnCapChange: redraws against the new cap at once.
    void OnCapChanged(float newCap);

protected:
    engine::Routine AnimatingToValue(float value, float duration) override;
    void ChangeDisplayedValue(float newValue) override;

private:
    void RedrawBar();
    engine::Ref<ScriptableFloat> capListened_;
};
