/*
 * Adds a level-up sequence to an experience bar. The link's event only sets a flag; the next
 * animation request reads it and picks either the inherited count or LevelUpThenCount. Drawing a
 * value directly clears the flag, so a level-up that has already been shown is not played later.
 */
#include "values/displays/LevelExpUISlider.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/routines/Yielders.h"
#include "values/FloatUnitTrailAnimationData.h"
#include "values/displays/SliderText.h"

#include <algorithm>
#include <cmath>
#include <memory>

const engine::TypeInfo& LevelExpUISlider::typeInfo =
    engine::Reflect<LevelExpUISlider>("LevelExpUISlider")
        .Base<ScriptableFloatUIXPSlider>()
        .Operation("OnLevelUp", &LevelExpUISlider::OnLevelUp);

void LevelExpUISlider::Awake() {
    if (LevelToExpLink* link = xpLink.Get()) {
        // Has to come before the base Awake, which subscribes to whatever scriptableFloat holds at
        // that moment.
        scriptableFloat = link->GetExperienceScriptableFloat();
        link->OnLevelUp.AddListener(this, &LevelExpUISlider::OnLevelUp);
        linkListened_ = link;
    }
    ScriptableFloatUIBase::Awake();
}

void LevelExpUISlider::OnDestroy() {
    // Detaches from the link subscribed to in Awake, even if xpLink has been changed since.
    if (linkListened_) linkListened_->OnLevelUp.RemoveListener(this, &LevelExpUISlider::OnLevelUp);
    ScriptableFloatUIBase::OnDestroy();
}

void LevelExpUISlider::ChangeDisplayedValue(float newValue) {
    ScriptableFloatUIXPSlider::ChangeDisplayedValue(newValue);
    justLeveledUp = false;
}

engine::Routine LevelExpUISlider::AnimatingToValue(float value, float duration) {
    if (!justLeveledUp || !amountSlider) return ScriptableFloatUIXPSlider::AnimatingToValue(value, duration);
    return LevelUpThenCount(value, duration);
}

engine::Routine LevelExpUISlider::LevelUpThenCount(float value, float duration) {
    LevelToExpLink* link = xpLink.Get();
    ScriptableFloat* levelValue = link != nullptr ? link->GetLevelScriptableFloat() : nullptr;
    if (levelValue != nullptr) {
        auto flight = std::make_shared<FloatUnitTrailAnimationData>(
            0.5f, 1.0f, GetGameObject()->GetComponent<engine::RectTransform>(), engine::Callback<>{},
            engine::Callback<>{});
        levelValue->Animate(flight);
    }
    // Cleared before the first wait, so a request that interrupts this routine does not repeat the
    // fill unless another level-up has come in.
    justLeveledUp = false;
    const float from = amountSlider ? amountSlider->NormalizedValue() : 0.0f;
    // The level has risen already: the bar fills to the requirement of the level just left.
    const int left = levelValue != nullptr ? static_cast<int>(std::trunc(levelValue->GetValue())) - 1 : 0;
    // With the level value now at 5, this asks for the requirement of level 4.
    const float full = link != nullptr ? static_cast<float>(link->GetCertainLevelRequiredExp(left)) : 0.0f;
    SliderText::SetText(amountTXT.Get(),
                        SliderText::Over(SliderText::FloatText(full), SliderText::FloatText(full)));
    const float start = engine::Time::GameTime();
    // A duration of zero skips the loop, and with it the division by duration. Starting from 0.6,
    // the bar stands at 0.8 halfway through.
    while (engine::Time::GameTime() < start + duration) {
        const float t = std::clamp((engine::Time::GameTime() - start) / duration, 0.0f, 1.0f);
        if (amountSlider) amountSlider->SetNormalizedValue(from + (1.0f - from) * t);
        co_await engine::NextFrame{};
    }
    // The last pass of the loop usually ends just short of full, so the end is set exactly and
    // then held for a quarter of a second.
    if (amountSlider) amountSlider->SetNormalizedValue(1.0f);
    co_await ZUtilities::Yielders::GetWaitForSeconds(0.25f);
    // CountTo begins at displayedValue, so the remaining experience has to be counted from zero.
    displayedValue = 0.0f;
    co_await ScriptableFloatUIXPSlider::AnimatingToValue(value, duration);
}
