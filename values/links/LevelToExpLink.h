#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "values/ScriptableFloat.h"

// Spends experience on levels: whenever the experience reaches what the next level needs (the
// level plus one), it is taken and the level rises, as often as the experience allows.
class LevelToExpLink : public engine::Asset {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<ScriptableFloat> level;
    engine::Ref<ScriptableFloat> experience;
    // Keep the experience beyond the requirement on a level-up (true) or drop it.
    bool moveReminderToNextLvl = true;

    // After each level-up.
    engine::Event<> OnLevelUp;

    void OnEnable() override;
    void OnDisable() override;

    void OnExpValueChange(bool hidden);
    // What the next level needs: the whole level plus one.
    int GetRequiredExp() const;
    int GetCertainLevelRequiredExp(int forLevel) const { return forLevel + 1; }
    ScriptableFloat* GetLevelScriptableFloat() const { return level.Get(); }
    ScriptableFloat* GetExperienceScriptableFloat() const { return experience.Get(); }

private:
    engine::Ref<ScriptableFloat> listened_;
};
