#pragma once

#include "engine/reflect/TypeInfo.h"
#include "values/displays/ScriptableFloatUIXPSlider.h"

// The experience bar of a level-up link, which on a level-up first fills to the full requirement
// of the level just left, sends a unit from the bar to the level's display, and then counts the
// rest of the experience from an empty bar.
class LevelExpUISlider : public ScriptableFloatUIXPSlider {
public:
    static const engine::TypeInfo& typeInfo;

    void Awake() override;
    void OnDestroy() override;
    void OnLevelUp() { justLeveledUp = true; }

protected:
    engine::Routine AnimatingToValue(float value, float duration) override;
    void ChangeDisplayedValue(float newValue) override;

private:
    engine::Routine LevelUpThenCount(float value, float duration);

    bool justLeveledUp = false;
    engine::Ref<LevelToExpLink> linkListened_;
};
