#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "values/displays/ScriptableFloatUIBase.h"
#include "values/links/LevelToAccumulatedXPLink.h"

#include <string>

// The progress of an accumulated experience total through the current level: the bar from the
// level's start total to the next level's, the level with its prefix, and the three totals. It
// is bound to the link's level value.
class AccumulatedXPUISlider : public ScriptableFloatUIBase {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings (each text and the bar may be absent) ---
    engine::Ref<LevelToAccumulatedXPLink> xpLink;
    std::string levelPrefix;
    bool displayXPAsCompact = true;
    engine::Ref<engine::Slider> amountSlider;
    engine::Ref<engine::Text> levelTXT;
    engine::Ref<engine::Text> startXPTXT;
    engine::Ref<engine::Text> currentXPTXT;
    engine::Ref<engine::Text> endXPTXT;
    // Seconds a gain counts up over; 0 shows it at once.
    float gainCountDuration = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    // The link's OnGainedXP: shows the new totals at once.
    void OnGainedXP();

protected:
    engine::Routine AnimatingToValue(float value, float duration) override;
    void ChangeDisplayedValue(float newValue) override;

private:
    std::string Number(float value) const;
    void RedrawBar();
    engine::Ref<LevelToAccumulatedXPLink> listened_;
};
