/*
 * Passes each rise of a feeder on to an accumulated total, then climbs the level while the total
 * has reached the next threshold. prevExpValue is the feeder value that the next rise is measured
 * from, and the two bounds enclose the current level. OnEnable fills all three before it
 * subscribes.
 */
#include "values/links/LevelToAccumulatedXPLink.h"

#include "engine/reflect/Reflect.h"

#include <array>
#include <cmath>

namespace {

// Entry i is the total at which level i + 1 starts: level 1 at 0, level 10 at 5013.
constexpr std::array<float, 10> kThresholds = {0, 100, 200, 400, 700, 1400, 2480, 3176, 4011, 5013};
constexpr float kStepAboveTable = 1.2f;

}  // namespace

const engine::TypeInfo& LevelToAccumulatedXPLink::typeInfo =
    engine::Reflect<LevelToAccumulatedXPLink>("LevelToAccumulatedXPLink")
        .Base<engine::Asset>()
        .Field("level", &LevelToAccumulatedXPLink::level)
        .Field("experienceFeeder", &LevelToAccumulatedXPLink::experienceFeeder)
        .Field("experienceEater", &LevelToAccumulatedXPLink::experienceEater)
        .Hook("OnLevelUp", &LevelToAccumulatedXPLink::OnLevelUp)
        .Hook("OnGainedXP", &LevelToAccumulatedXPLink::OnGainedXP)
        .Operation("SetFreezeState", &LevelToAccumulatedXPLink::SetFreezeState);

float LevelToAccumulatedXPLink::CalculateLevelRequiredXP(float lv) {
    // The negated test also sends NaN to 0.
    if (!(lv >= 1.0f)) return 0.0f;
    const float whole = std::floor(lv);
    // Level 3.7 floors to 3 and reads index 2, which is 200.
    if (whole <= 10.0f) return kThresholds[static_cast<std::size_t>(whole) - 1];
    // Each level past the table adds a little, one single-precision step at a time.
    float total = kThresholds.back();
    // Level 12 takes two steps, to about 5015.4.
    for (float at = 11.0f; at <= whole; at += 1.0f) total += kStepAboveTable;
    return total;
}

float LevelToAccumulatedXPLink::GetCurrentXP() const {
    return experienceEater ? experienceEater->GetValue() : 0.0f;
}

void LevelToAccumulatedXPLink::OnEnable() {
    if (!level || !experienceFeeder || !experienceEater) return;
    // What the feeder already holds at this point is not counted as a gain.
    prevExpValue = experienceFeeder->GetValue();
    curLevelStartXP = CalculateLevelRequiredXP(level->GetValue());
    curLevelEndXP = CalculateLevelRequiredXP(level->GetValue() + 1.0f);
    experienceFeeder->OnChange.AddListener(this, &LevelToAccumulatedXPLink::OnExpValueChange);
    listened_ = experienceFeeder;
}

void LevelToAccumulatedXPLink::OnDisable() {
    if (listened_) listened_->OnChange.RemoveListener(this, &LevelToAccumulatedXPLink::OnExpValueChange);
    listened_ = nullptr;
}

void LevelToAccumulatedXPLink::OnExpValueChange(bool /*hidden*/) {
    // Leaving prevExpValue untouched is what makes gains wait: last seen at 5, then 9 while
    // frozen, then 12 after thawing, adds 7.
    if (freeze || !level || !experienceFeeder || !experienceEater) return;
    const float value = experienceFeeder->GetValue();
    const float diff = value - prevExpValue;
    if (diff > 0.0f) {
        experienceEater->Add(diff, false);
        float lv = level->GetValue();
        // At level 1 with 90, a gain of 350 makes 440, which passes 100, 200 and 400 but not 700,
        // so lv ends at 4.
        while (experienceEater->GetValue() >= curLevelEndXP) {
            lv += 1.0f;
            curLevelStartXP = CalculateLevelRequiredXP(lv);
            curLevelEndXP = CalculateLevelRequiredXP(lv + 1.0f);
            if (curLevelEndXP <= curLevelStartXP) break;  // no threshold left above: stop climbing
        }
        if (lv > level->GetValue()) {
            // The whole climb is one change, made after the bounds are updated, so whoever hears
            // it reads the new bounds.
            level->Add(lv - level->GetValue(), false);
            OnLevelUp.Invoke();
        }
        OnGainedXP.Invoke();
    }
    // Falls move the baseline too: after a drop from 50 to 20, a rise to 30 counts as 10.
    prevExpValue = value;
}
