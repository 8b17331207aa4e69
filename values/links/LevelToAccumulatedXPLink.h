#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "values/ScriptableFloat.h"

// Adds every rise of a feeder value to an accumulated experience total, and keeps a level value
// in step with the total through a fixed table of thresholds (level 2 at 100, 3 at 200, 4 at
// 400 and so on).
class LevelToAccumulatedXPLink : public engine::Asset {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<ScriptableFloat> level;
    engine::Ref<ScriptableFloat> experienceFeeder;
    engine::Ref<ScriptableFloat> experienceEater;

    // Once per gain that raised the level, by one or more.
    engine::Event<> OnLevelUp;
    // Once per gain.
    engine::Event<> OnGainedXP;

    void OnEnable() override;
    void OnDisable() override;

    void OnExpValueChange(bool hidden);
    // The total at which level `lv` starts. Levels below 1 start at 0; a level that is not whole
    // starts where its whole part does.
    static float CalculateLevelRequiredXP(float lv);
    // While frozen, gains wait: the next notification after thawing counts them.
    void SetFreezeState(bool frozen) { freeze = frozen; }
    float GetCurrentLevelStartXP() const { return curLevelStartXP; }
    float GetCurrentLevelEndXP() const { return curLevelEndXP; }
    float GetCurrentXP() const;

private:
    float prevExpValue = 0.0f;
    float curLevelStartXP = 0.0f;
    float curLevelEndXP = 0.0f;
    bool freeze = false;
    engine::Ref<ScriptableFloat> listened_;
};
